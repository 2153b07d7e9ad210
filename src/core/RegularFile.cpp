/*
 * Reads a whole file into memory, but only after the opened descriptor proves to be a regular file
 * within the caller's cap. Every way out returns a FileText, with either the bytes or a state and
 * message, and the Descriptor closes the file.
 */
#include "core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

FileText failure(FileState state, std::string error) {
    FileText result;
    result.state = state;
    result.error = std::move(error);
    return result;
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

}  // namespace

FileText readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (file.fd < 0) {
        // Copied at once, because later library calls may overwrite errno.
        const int error = errno;
        if (error == ENOENT)
            return failure(FileState::missing, std::strerror(error));
        return failure(FileState::failed, std::strerror(error));
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the checks hold for the very file read
    // below even if the name is replaced meanwhile.
    if (::fstat(file.fd, &info) != 0)
        return failure(FileState::failed, std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return failure(FileState::notRegular,
                       S_ISDIR(info.st_mode) ? "is a folder" : "is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return failure(FileState::tooLarge, "is larger than " + std::to_string(maxBytes) + " bytes");

    FileText result;
    result.state = FileState::read;
    // The size is only a hint for the allocation; the loop reads until end of file.
    result.text.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return failure(FileState::failed, std::strerror(errno));
        }
        if (got == 0)
            return result;
        // Tested before appending, so text never outgrows the cap: with a cap of 10 and 8 bytes
        // held, a further 3 end in tooLarge.
        if (result.text.size() + static_cast<std::size_t>(got) > maxBytes)
            return failure(FileState::tooLarge, "is larger than " + std::to_string(maxBytes) + " bytes");
        result.text.append(chunk, static_cast<std::size_t>(got));
    }
}
