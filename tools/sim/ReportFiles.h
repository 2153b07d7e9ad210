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

// A file slots-sim writes (its report or its dump), checked before a run so that a path it cannot
// write is refused at once rather than after the run. Only a regular file (or a new one) is taken:
// a FIFO would block for ever and a device or folder is no place for a report. Nothing is made
// until write: the text goes to a temporary file beside it, renamed over it once whole, so a run
// that ends early (a crash, a kill) leaves neither an empty file nor a torn one.
class OutputFile {
  public:
    // The file at path (a link is followed to the file it names), which this process may write or
    // create; or a few words on why it cannot be one. Makes nothing and never blocks.
    static std::variant<OutputFile, std::string> open(const std::string& path);

    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&&) = delete;
    OutputFile(const OutputFile&) = delete;
    ~OutputFile();

    // Replaces the file's contents with text, through a temporary file and a rename; false when any
    // write, the close or the rename fails (the file is then as it was). Once only.
    bool write(std::string_view text);

    // The file written as a run goes: begin makes the temporary file, append adds to it, finish
    // renames it over the file. Each false when it fails; a file begun and never finished is removed
    // when this goes, so the file stays as it was.
    bool begin();
    bool append(std::string_view text);
    bool finish();

  private:
    explicit OutputFile(std::string path) : path_(std::move(path)) {}
    std::string path_;
    std::string temporary_;  // begun and not finished: the temporary file
    int fd_ = -1;
};
