#pragma once

#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <string_view>

#include "services/AnalyticsServices.h"

class Runtime;

// The local stand-in for both outside services: each event becomes one JSON line in "analytics.jsonl"
// in the documents folder, {"time", "service", "type" or "name", "parameters"}. Writing never blocks on
// anything but the file and never fails the game: a failed write drops the event, with one stderr line
// per run of failures.
class AnalyticsLog {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // Appends to folder/analytics.jsonl (created on the first event), stamping lines from runtime's clock.
    AnalyticsLog(const Runtime& runtime, std::filesystem::path folder, std::ostream& errors);

    // One line for an event of service: its type and parameters (attribution) or its name (analytics).
    void writeAttribution(std::string_view service, std::string_view type, const EventParameters& parameters);
    void writeAnalytics(std::string_view service, std::string_view name);

    const std::filesystem::path& path() const { return path_; }

  private:
    void writeLine(const std::string& line);

    const Runtime& runtime_;
    std::filesystem::path path_;
    std::ostream& errors_;
    std::ofstream out_;
    bool failing_ = false;
};

// Attribution events written to the log under the service name "attribution".
class LocalAttribution : public AttributionService {
  public:
    explicit LocalAttribution(AnalyticsLog& log) : log_(log) {}
    void init(std::string_view appId, bool debugLogging) override;
    void logEvent(std::string_view type, const EventParameters& parameters) override;
    bool debugLogging() const { return debugLogging_; }

  private:
    AnalyticsLog& log_;
    bool debugLogging_ = false;
};

// Analytics events written to the log under the service name "analytics"; its provider is "local".
class LocalAnalytics : public AnalyticsService {
  public:
    static constexpr const char* kProvider = "local";

    explicit LocalAnalytics(AnalyticsLog& log) : log_(log) {}
    void init(std::string_view apiKey, std::function<void(std::string_view provider)> onInitialised) override;
    void logEvent(std::string_view name) override;

  private:
    AnalyticsLog& log_;
};
