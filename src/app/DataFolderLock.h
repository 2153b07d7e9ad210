#pragma once

#include <filesystem>
#include <string>

// One game per data folder: two games saving their own copies of one record would lose what the
// other paid for. The lock is an advisory lock on the data folder itself (its own descriptor), held
// for the life of the object (the process's, in the game): whatever is or is not in the folder (a
// lock file replaced by a link or a folder, made unreadable, owned by another user, or deleted), a
// second game on the same folder meets the same lock. The system drops it when the process ends in
// any way, so a lock left by a killed game never blocks the next one. "game.lock" is locked as well
// when it can be opened, read-only if need be, for games of earlier versions that lock only that.
class DataFolderLock {
  public:
    static constexpr const char* kLockFile = "game.lock";

    // Takes the lock of folder (created when missing). takenByAnother() tells whether another game
    // holds it; unlockable() whether the folder can be written but no lock could be had on it. A
    // folder that can neither be locked nor written (read-only) is not refused: its saves fail on
    // their own.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // True when this object holds the folder's lock.
    bool held() const { return folderFd_ >= 0; }
    // True when another running game holds the folder's lock: this one must not play on it.
    bool takenByAnother() const { return takenByAnother_; }
    // True when the folder is writable but could not be locked: this one must not play on it either,
    // as nothing would keep a second game out. problem() says why.
    bool unlockable() const { return !problem_.empty(); }
    // Why the writable folder could not be locked; empty otherwise.
    const std::string& problem() const { return problem_; }

  private:
    void lockFolder(const std::filesystem::path& folder);
    void lockEarlierVersionsFile(const std::filesystem::path& folder);

    int folderFd_ = -1;
    int fileFd_ = -1;
    bool takenByAnother_ = false;
    std::string problem_;
};
