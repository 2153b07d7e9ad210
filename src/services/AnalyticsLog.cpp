/*
 * Turns attribution and analytics events into JSON lines appended to one file. Both services write
 * through an AnalyticsLog, which stamps the event with the runtime's clock, dumps it to text and
 * passes it to writeLine; openFor picks the file first. The stream stays open between events, and
 * bytes_ follows the file's size to tell when it is full.
 */
#include "services/AnalyticsLog.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/Runtime.h"

namespace {

nlohmann::ordered_json stamp(const Runtime& runtime, std::string_view service) {
    nlohmann::ordered_json line;
    line["time"] = runtime.wallSeconds();
    line["ms"] = static_cast<std::int64_t>(runtime.msSinceStart());
    line["service"] = service;
    return line;
}

nlohmann::ordered_json toJson(const EventParameters& parameters) {
    // Starting from an object makes an event without parameters print {} rather than null. When a
    // key comes twice, the later value wins.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const EventParameter& p : parameters) {
        std::visit([&](const auto& value) { object[p.key] = value; }, p.value);
    }
    return object;
}

// Texts come from the game, but a stray byte must not make the whole line unreadable.
std::string dumpLine(const nlohmann::ordered_json& line) {
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

AnalyticsLog::AnalyticsLog(const Runtime& runtime, std::filesystem::path folder, std::ostream& errors,
                           std::uintmax_t maxBytes)
    : runtime_(runtime), path_(std::move(folder) / kFileName), maxBytes_(maxBytes), errors_(errors) {}

void AnalyticsLog::writeAttribution(std::string_view service, std::string_view type,
                                    const EventParameters& parameters) {
    nlohmann::ordered_json line = stamp(runtime_, service);
    line["type"] = type;
    line["parameters"] = toJson(parameters);
    writeLine(dumpLine(line));
}

void AnalyticsLog::writeAnalytics(std::string_view service, std::string_view name) {
    nlohmann::ordered_json line = stamp(runtime_, service);
    line["name"] = name;
    writeLine(dumpLine(line));
}

void AnalyticsLog::openFor(std::size_t textBytes) {
    std::error_code ec;
    if (!out_.is_open()) {
        std::filesystem::create_directories(path_.parent_path(), ec);
        // Measured whenever the stream is closed, so a log left by an earlier run counts; a
        // missing file counts as 0.
        const std::uintmax_t size = std::filesystem::file_size(path_, ec);
        bytes_ = ec ? 0 : size;
    }
    // An empty log is not moved aside, so a line longer than the cap is still written. With
    // maxBytes_ 100 and 80 bytes held, 20 more fit and 21 rotate.
    if (bytes_ > 0 && bytes_ + textBytes > maxBytes_) {
        out_.close();
        std::filesystem::path older = path_.parent_path() / kOlderFileName;
        std::filesystem::rename(path_, older, ec);
        if (!ec)
            bytes_ = 0;
    }
    if (!out_.is_open())
        out_.open(path_, std::ios::binary | std::ios::app);
}

void AnalyticsLog::writeLine(const std::string& line) {
    openFor(line.size() + 1);
    if (out_.is_open()) {
        out_ << line << '\n';
        out_.flush();
        bytes_ += line.size() + 1;
    }
    const bool ok = out_.is_open() && out_.good();
    if (!ok) {
        if (!failing_) {
            errors_ << "slots: could not write " << path_.string() << "; analytics events are dropped\n";
        }
        // Closing makes the next event open and measure the file afresh, so writing resumes once
        // the trouble is gone.
        out_.close();
        out_.clear();
    }
    failing_ = !ok;
}

void LocalAttribution::init(std::string_view /*appId: identifies the game to the vendor only*/,
                            bool debugLogging) {
    debugLogging_ = debugLogging;
}

void LocalAttribution::logEvent(std::string_view type, const EventParameters& parameters) {
    log_.writeAttribution("attribution", type, parameters);
}

void LocalAnalytics::init(std::string_view /*apiKey: never written anywhere*/,
                          std::function<void(std::string_view provider)> onInitialised) {
    // Runs before init returns, so whatever the callback uses must be ready by then.
    if (onInitialised) {
        onInitialised(kProvider);
    }
}

void LocalAnalytics::logEvent(std::string_view name) {
    log_.writeAnalytics("analytics", name);
}
