#pragma once

#include <cstdint>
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
//
// The log never grows past kMaxBytes: a line that would take it past is written to a fresh file, the
// full one kept as "analytics.jsonl.1" (replacing the one before), so the two hold at most twice that.
class AnalyticsLog {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kOlderFileName = "analytics.jsonl.1";
    static constexpr std::uintmax_t kMaxBytes = 1024 * 1024;

    // Appends to folder/analytics.jsonl (created on the first event), stamping lines from runtime's
    // clock, and rotates it at maxBytes.
    AnalyticsLog(const Runtime& runtime, std::filesystem::path folder, std::ostream& errors,
                 std::uintmax_t maxBytes = kMaxBytes);

    // One line for an event of service: its type and parameters (attribution) or its name (analytics).
    void writeAttribution(std::string_view service, std::string_view type, const EventParameters& parameters);
    void writeAnalytics(std::string_view service, std::string_view name);

    const std::filesystem::path& path() const { return path_; }

  private:
    void writeLine(const std::string& line);
    // Opens the log for appending, first moving a full one aside when text would take it past the cap.
    void openFor(std::size_t textBytes);

    const Runtime& runtime_;
    std::filesystem::path path_;
    std::uintmax_t maxBytes_;
    std::uintmax_t bytes_ = 0;  // the open file's size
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
