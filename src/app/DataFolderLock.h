#pragma once

#include <filesystem>

// One game per data folder: two games saving their own copies of one record would lose what the
// other paid for. The lock is an advisory lock on "<folder>/game.lock", held for the life of the
// object (the process's, in the game); the system drops it when the process ends in any way, so a
// lock left by a killed game never blocks the next one.
class DataFolderLock {
  public:
    static constexpr const char* kLockFile = "game.lock";

    // Takes the lock of folder (created when missing). taken() tells whether another game holds it;
    // a folder where no lock can be made (read-only, a file system without locks) is not refused:
    // its saves fail or succeed on their own, as without a lock.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // True when this object holds the folder's lock.
    bool held() const { return fd_ >= 0; }
    // True when another running game holds the folder's lock: this one must not play on it.
    bool takenByAnother() const { return takenByAnother_; }

  private:
    int fd_ = -1;
    bool takenByAnother_ = false;
};
