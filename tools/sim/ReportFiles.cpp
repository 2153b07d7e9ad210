/*
 * Turns report text into JSON under size and nesting limits, and writes output files so that the
 * target changes only by a rename. An OutputFile comes from open, which checks the path and makes
 * nothing; begin, append and finish then run in that order, and write does all three for text that
 * is ready whole. The path, temporary name and descriptor record the stage reached, and the
 * destructor clears up from them whatever was left unfinished.
 */
#include "ReportFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "core/LimitedJson.h"
#include "core/RegularFile.h"

namespace {

// A report nests three deep (report, tally, histogram); a little room above that.
constexpr int kMaxReportDepth = 8;

}  // namespace

std::variant<nlohmann::json, std::string> parseReport(std::string_view text) {
    nlohmann::json report = parseLimitedJson(text, kMaxReportDepth);
    if (report.is_discarded())
        return std::string("is not JSON, or nests deeper than a report");
    return report;
}

std::variant<nlohmann::json, std::string> readReport(const std::string& path) {
    const FileText file = readRegularFile(path, kMaxReportBytes);
    switch (file.state) {
        case FileState::read:
            return parseReport(file.text);
        case FileState::missing:
            return std::string("cannot be read: no such file");
        case FileState::notRegular:
        case FileState::tooLarge:
            return file.error;
        case FileState::failed:
            break;
    }
    return "cannot be read: " + file.error;
}

std::variant<OutputFile, std::string> OutputFile::open(const std::string& path) {
    std::error_code ec;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            return std::string(S_ISDIR(info.st_mode) ? "is a folder" : "is not a regular file");
        if (::access(path.c_str(), W_OK) != 0)
            return std::string("cannot be written: ") + std::strerror(errno);
        // The rename replaces the file a link names, never the link.
        const std::filesystem::path real = std::filesystem::canonical(path, ec);
        return OutputFile(ec ? path : real.string());
    }
    if (errno != ENOENT)
        return std::string("cannot be written: ") + std::strerror(errno);
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare name such as "out.json" has an empty parent path, so the current folder is the one
    // checked.
    const std::string folder = parent.empty() ? "." : parent.string();
    if (::access(folder.c_str(), W_OK) != 0)
        return std::string("cannot be written: ") + std::strerror(errno);
    return OutputFile(path);
}

// The moved-from object is left with no descriptor and no temporary name, so its destructor
// neither closes nor unlinks what now belongs to this one.
OutputFile::OutputFile(OutputFile&& other) noexcept
    : path_(std::move(other.path_)),
      temporary_(std::exchange(other.temporary_, std::string())),
      fd_(std::exchange(other.fd_, -1)) {}

OutputFile::~OutputFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

bool OutputFile::begin() {
    if (path_.empty() || fd_ >= 0)
        return false;
    // The temporary file sits in the target's own folder because rename cannot cross file systems;
    // the process id keeps two processes writing the same target apart.
    temporary_ = path_ + ".tmp." + std::to_string(::getpid());
    struct stat old {};
    const bool existed = ::stat(path_.c_str(), &old) == 0;
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd_ < 0) {
        temporary_.clear();
        return false;
    }
    // A file replaced keeps its permissions.
    return !existed || ::fchmod(fd_, old.st_mode & 07777) == 0;
}

bool OutputFile::append(std::string_view text) {
    if (fd_ < 0)
        return false;
    // One write may take only part of the text, so the loop goes on from the bytes done; an
    // interrupted call is retried.
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = ::write(fd_, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

bool OutputFile::finish() {
    if (fd_ < 0)
        return false;
    // The descriptor is given up before the result is known, so the destructor cannot close it a
    // second time.
    const bool closed = ::close(std::exchange(fd_, -1)) == 0;
    // Emptying the path makes any later begin fail, which keeps the object to one use.
    const std::string target = std::exchange(path_, std::string());
    if (!closed || ::rename(temporary_.c_str(), target.c_str()) != 0)
        return false;  // the destructor removes the temporary file
    temporary_.clear();
    return true;
}

bool OutputFile::write(std::string_view text) {
    return begin() && append(text) && finish();
}
