#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

void closeIfOpen(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
#ifdef __EMSCRIPTEN__
    // The browser's folder lives in this page's memory alone; the page keeps other tabs out.
    (void)folder;
#else
    lockFolder(folder);
    if (held())
        lockEarlierVersionsFile(folder);
#endif
}

void DataFolderLock::lockFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = errno;
    if (fd >= 0) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            folderFd_ = fd;
            return;
        }
        error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            takenByAnother_ = true;
            return;
        }
    }
    // No lock: refused only where a second game could save beside this one.
    if (::access(folder.c_str(), W_OK) == 0)
        problem_ = std::strerror(error);
}

void DataFolderLock::lockEarlierVersionsFile(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / kLockFile;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0 && errno == ELOOP) {
        // A link in its place: replaced by a file of its own (the link's target is not touched).
        if (::unlink(path.c_str()) == 0)
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    }
    if (fd < 0 && (errno == EACCES || errno == EPERM))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return;  // a folder, or a file no one may open: the folder's own lock keeps games out
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            // A game of an earlier version, which knows only this file, is running on the folder.
            takenByAnother_ = true;
            closeIfOpen(folderFd_);
        }
        ::close(fd);
        return;
    }
    fileFd_ = fd;
}

DataFolderLock::~DataFolderLock() {
    closeIfOpen(fileFd_);
    closeIfOpen(folderFd_);
}
