#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

// The largest report merge reads: a merge of a million shards lists them in about 12 MB.
inline constexpr std::size_t kMaxReportBytes = 32 * 1024 * 1024;

// The JSON value of a report's text, or a few words on why it is none: not JSON, or nested deeper
// than any report (a report is three levels deep).
std::variant<nlohmann::json, std::string> parseReport(std::string_view text);

// The JSON value of the report in the regular file path, at most kMaxReportBytes long, or a few words
// on what is wrong with it. Never blocks on a FIFO and never reads past the cap.
std::variant<nlohmann::json, std::string> readReport(const std::string& path);

// A file slots-sim writes (its report or its dump), opened before a run so that a path it cannot
// write is refused at once rather than after the run. Only a regular file (or a new one) is taken:
// a FIFO would block for ever and a device or folder is no place for a report.
class OutputFile {
  public:
    // The file at path, created when missing and left as it is until write; or a few words on why
    // it cannot be one. Opening never blocks.
    static std::variant<OutputFile, std::string> open(const std::string& path);

    OutputFile(OutputFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    OutputFile& operator=(OutputFile&&) = delete;
    OutputFile(const OutputFile&) = delete;
    ~OutputFile();

    // Replaces the file's contents with text and closes it; false when any write or the close fails.
    bool write(std::string_view text);

  private:
    explicit OutputFile(int fd) : fd_(fd) {}
    int fd_;
};
