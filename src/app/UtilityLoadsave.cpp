#include "app/UtilityLoadsave.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "core/LimitedJson.h"
#include "core/RegularFile.h"

namespace fs = std::filesystem;

namespace {

// Set-aside copies are numbered; past this many the file is left where it is.
constexpr int kMaxSetAsideCopies = 1000;
// Attempts at a free temporary name before a save gives up.
constexpr int kMaxTemporaryNames = 100;

// Moves from to to unless to exists. False with errno set when it cannot.
bool renameWithoutReplacing(const fs::path& from, const fs::path& to) {
#ifdef __EMSCRIPTEN__
    // The browser's in-memory folder has neither call below, and only this game writes into it.
    std::error_code ec;
    if (fs::symlink_status(to, ec).type() != fs::file_type::not_found) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
#else
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace rename: a hard link fails on an existing name as well.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    if (::unlink(from.c_str()) != 0) {
        const int error = errno;
        ::unlink(to.c_str());
        errno = error;
        return false;
    }
    return true;
#endif
}

// Moves path to the first free set-aside name. The name it took, or an error text.
bool setAside(const fs::path& path, fs::path& keptAs, std::string& error) {
    for (int number = 1; number <= kMaxSetAsideCopies; ++number) {
        keptAs = path;
        keptAs += number == 1 ? std::string(".corrupt") : ".corrupt." + std::to_string(number);
        if (renameWithoutReplacing(path, keptAs))
            return true;
        if (errno != EEXIST)
            break;
    }
    error = errno == EEXIST ? "every set-aside name is taken" : std::strerror(errno);
    return false;
}

// Makes a finished rename in folder survive a power cut. Folders that cannot be synced (EINVAL) have
// nothing to sync.
bool syncFolder(const fs::path& folder, std::string& error) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    if (!synced)
        error = std::strerror(errno);
    ::close(fd);
    return synced;
}

}  // namespace

UtilityLoadsave::UtilityLoadsave(fs::path documentsFolder) : folder_(std::move(documentsFolder)) {}

LoadResult UtilityLoadsave::load(std::string_view fileName) {
    using Outcome = LoadResult::Outcome;
    const fs::path path = folder_ / fs::path(fileName);
    JsonObjectFile file = readJsonObject(path, kJsonFileLimits);
    LoadResult result;
    result.problem = file.problem;
    switch (file.outcome) {
        case JsonObjectFile::Outcome::object:
            good_.emplace(fileName);
            result.outcome = Outcome::loaded;
            result.table = std::move(file.object);
            return result;
        case JsonObjectFile::Outcome::missing:
            result.outcome = Outcome::missing;
            return result;
        case JsonObjectFile::Outcome::unreadable:
            break;
        case JsonObjectFile::Outcome::undecodable: {
            std::string error;
            if (setAside(path, result.keptAs, error)) {
                result.outcome = Outcome::setAside;
                return result;
            }
            result.problem += " and could not be set aside: " + error;
            break;
        }
    }
    result.outcome = Outcome::untouchable;
    untouchable_.emplace(fileName);
    return result;
}

bool UtilityLoadsave::saveTable(const nlohmann::json& table, std::string_view fileName) {
    if (untouchable_.count(fileName) != 0)
        return false;
    std::string error;
    if (!keepPrevious(fileName, error)) {
        std::cerr << "slots: could not keep the previous copy of " << (folder_ / fs::path(fileName)).string()
                  << ": " << error << "\n";
        error.clear();
    }
    const bool ok = writeAtomically(folder_ / fs::path(fileName), table.dump(2), error);
    if (ok)
        good_.emplace(fileName);
    if (!ok && !lastSaveFailed_) {
        std::cerr << "slots: could not save " << (folder_ / fs::path(fileName)).string() << ": " << error
                  << "; the game goes on with the record in memory\n";
    }
    lastSaveFailed_ = !ok;
    savesWritten_ += ok ? 1 : 0;
    if (ok && afterSave)
        afterSave(fileName);
    return ok;
}

std::string UtilityLoadsave::previousCopyName(std::string_view fileName) {
    return std::string(fileName) + ".previous";
}

int UtilityLoadsave::openTemporary(const fs::path& target, fs::path& temporary) {
    // A name of this process alone: another game sharing the folder never truncates or renames it.
    int fd = -1;
    for (int attempt = 0; attempt < kMaxTemporaryNames && fd < 0; ++attempt) {
        temporary = target;
        temporary += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++temporaryNames_);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    return fd;
}

bool UtilityLoadsave::keepPrevious(std::string_view fileName, std::string& error) {
    const std::string previousName = previousCopyName(fileName);
    if (keptPrevious_.count(fileName) == 0 || good_.count(fileName) == 0 ||
        untouchable_.count(previousName) != 0)
        return true;
    const fs::path target = folder_ / fs::path(fileName);
    const fs::path previous = folder_ / previousName;
    std::error_code ec;
#ifdef __EMSCRIPTEN__
    // The browser's in-memory folder has no hard links: the file is copied, the same atomic way.
    FileText old = readRegularFile(target, kJsonFileLimits.maxBytes);
    if (old.state != FileState::read) {
        error = old.error;
        return old.state == FileState::missing;
    }
    return writeAtomically(previous, old.text, error);
#else
    // A second name for the file as it stands, then moved over the old copy: the copy is always a
    // whole good record, and it costs no write. The folder is synced with the save that follows.
    fs::path temporary;
    const int fd = openTemporary(previous, temporary);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    ::close(fd);
    fs::remove(temporary, ec);
    if (::link(target.c_str(), temporary.c_str()) != 0) {
        const int linkError = errno;
        error = std::strerror(linkError);
        return linkError == ENOENT;  // nothing to keep yet
    }
    fs::rename(temporary, previous, ec);
    if (ec) {
        error = ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
#endif
}

bool UtilityLoadsave::writeAtomically(const fs::path& target, const std::string& text, std::string& error) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);

    fs::path temporary;
    int fd = openTemporary(target, temporary);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    auto fail = [&](std::string why) {
        ::close(fd);
        fs::remove(temporary, ec);
        error = std::move(why);
        return false;
    };
    auto writeAll = [&](const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t written = ::write(fd, data, size);
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            data += written;
            size -= static_cast<std::size_t>(written);
        }
        return true;
    };

    const std::size_t half = text.size() / 2;
    if (!writeAll(text.data(), half))
        return fail(std::strerror(errno));
    if (interruptWrite && !interruptWrite())
        return fail("write interrupted");
    if (!writeAll(text.data() + half, text.size() - half))
        return fail(std::strerror(errno));
    ++fsyncCalls_;
    if (::fsync(fd) != 0)
        return fail(std::strerror(errno));
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        fs::remove(temporary, ec);
        return false;
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        error = ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    ++fsyncCalls_;
    return syncFolder(target.parent_path(), error);
}

int UtilityLoadsave::removeStaleTemporaries() {
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        // "<name>.tmp.<pid>.<n>": the writer's process id is the second number from the end.
        const std::string name = it->path().filename().string();
        const auto tmp = name.rfind(".tmp.");
        if (tmp == std::string::npos)
            continue;
        const std::string rest = name.substr(tmp + 5);
        const auto dot = rest.find('.');
        if (dot == std::string::npos || dot == 0 || dot > 10 || dot + 1 == rest.size() ||
            rest.find_first_not_of("0123456789.") != std::string::npos ||
            rest.find('.', dot + 1) != std::string::npos)
            continue;
        const long pid = std::strtol(rest.substr(0, dot).c_str(), nullptr, 10);
        if (pid <= 0 || pid == ::getpid())
            continue;
        // A process that still runs (or that we may not signal) may still rename its file.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        std::error_code removeError;
        if (it->is_regular_file(removeError) && fs::remove(it->path(), removeError))
            ++removed;
    }
    return removed;
}

fs::path defaultDocumentsFolder() {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        base = fs::path(home) / ".local" / "share";
    } else {
        return fs::current_path() / "slots-canyon-casino-data";
    }
    return base / "slots-canyon-casino";
}
