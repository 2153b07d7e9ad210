#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// How a read of a file ended.
enum class FileState {
    read,        // text holds the whole file
    missing,     // nothing of that name exists
    notRegular,  // a folder, a FIFO, a device or a socket: never read, so it can neither hang nor flood
    tooLarge,    // a regular file longer than the cap
    failed,      // it exists but cannot be opened or read (permissions, I/O error)
};

// The outcome of readRegularFile.
struct FileText {
    FileState state = FileState::failed;
    std::string text;   // the file's bytes when state is read
    std::string error;  // what went wrong, for a message, when state is not read
};

// The bytes of path when it is a regular file (symbolic links followed) of at most maxBytes. Opening
// never blocks (a FIFO is refused, not waited on) and at most maxBytes + 1 bytes are ever read, so a
// file that grows while it is read is tooLarge rather than a memory flood.
FileText readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);
