/*
 * Reads JSON reports under limits on size and nesting, and writes results through a descriptor
 * that is opened early and filled later. An OutputFile owns its descriptor from open until its
 * single write, which closes it; one that is never written closes it on destruction.
 */
#include "ReportFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
    // O_NONBLOCK: opening a FIFO for writing would otherwise wait for a reader for ever. No O_TRUNC:
    // what is there stays until the new contents are ready, and a device is never truncated.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) {
        // Saved first, as stat may overwrite errno. The second look at the path names its kind:
        // opening a folder for writing fails, and so does a FIFO with no reader under O_NONBLOCK.
        const int error = errno;
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            return std::string(S_ISDIR(info.st_mode) ? "is a folder" : "is not a regular file");
        return std::string("cannot be written: ") + std::strerror(error);
    }
    // Owns fd from here on, so the early returns below close it.
    OutputFile file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return std::string("cannot be written: ") + std::strerror(errno);
    if (!S_ISREG(info.st_mode))
        return std::string("is not a regular file");
    return file;
}

OutputFile::~OutputFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool OutputFile::write(std::string_view text) {
    if (fd_ < 0)
        return false;
    bool ok = ::ftruncate(fd_, 0) == 0 && ::lseek(fd_, 0, SEEK_SET) == 0;
    for (std::size_t done = 0; ok && done < text.size();) {
        // A write may take just part of the text, so done moves on by what was taken. An
        // interrupted call is tried again; a result of 0 counts as failure, or the loop would
        // never end.
        const ssize_t wrote = ::write(fd_, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        ok = wrote > 0;
        if (ok)
            done += static_cast<std::size_t>(wrote);
    }
    const int fd = fd_;
    // Cleared so that the destructor does not close the same number again and a second write
    // returns false. The close comes before ok in the test, so it runs even after a failed write.
    fd_ = -1;
    return ::close(fd) == 0 && ok;
}
