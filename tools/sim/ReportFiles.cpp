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
    const std::string folder = parent.empty() ? "." : parent.string();
    if (::access(folder.c_str(), W_OK) != 0)
        return std::string("cannot be written: ") + std::strerror(errno);
    return OutputFile(path);
}

bool OutputFile::write(std::string_view text) {
    if (path_.empty())
        return false;
    const std::string target = std::exchange(path_, std::string());
    const std::string temporary = target + ".tmp." + std::to_string(::getpid());
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return false;
    // A file replaced keeps its permissions.
    bool ok = !existed || ::fchmod(fd, old.st_mode & 07777) == 0;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        ok = wrote > 0;
        if (ok)
            done += static_cast<std::size_t>(wrote);
    }
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}
