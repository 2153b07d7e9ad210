/*
 * Checks that DataFolderLock lets one holder at a time into a data folder, whatever state its lock
 * file is in. The tests create two lock objects on the same folder within one process, so the
 * second must be refused although both share a process id. Each lock lasts as long as its object,
 * which is why scopes and declaration order decide who holds the folder at each check.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include "app/DataFolderLock.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// What a lock file can have become: by hand, by a sync tool, or by a game run with sudo. Returns
// false when this machine cannot make it (the test row is skipped then).
struct LockFileCase {
    const char* name;
    // Puts the odd lock file into folder. Link targets go to elsewhere, outside the locked folder,
    // so a write that followed the link would show there.
    std::function<bool(const fs::path& folder, const fs::path& elsewhere)> make;
};

bool chownToAnotherUser(const fs::path& file) {
    // Root gives the file to user 65534, and any other user tries to give it to root. Without the
    // privilege chown fails, and the row is skipped.
    const uid_t other = ::getuid() == 0 ? 65534 : 0;
    return ::chown(file.c_str(), other, other) == 0;
}

const LockFileCase kLockFileCases[] = {
    {"a symlink",
     [](const fs::path& folder, const fs::path& elsewhere) {
         std::ofstream(elsewhere / "target") << "not a lock";
         fs::create_symlink(elsewhere / "target", folder / DataFolderLock::kLockFile);
         return true;
     }},
    {"a dangling symlink",
     [](const fs::path& folder, const fs::path& elsewhere) {
         fs::create_symlink(elsewhere / "nowhere", folder / DataFolderLock::kLockFile);
         return true;
     }},
    {"a directory",
     [](const fs::path& folder, const fs::path&) {
         fs::create_directory(folder / DataFolderLock::kLockFile);
         // The file inside makes the directory non-empty, so a plain remove of the lock path would
         // fail.
         std::ofstream(folder / DataFolderLock::kLockFile / "inside") << "x";
         return true;
     }},
    {"mode 000",
     [](const fs::path& folder, const fs::path&) {
         std::ofstream(folder / DataFolderLock::kLockFile) << "";
         return ::chmod((folder / DataFolderLock::kLockFile).c_str(), 0) == 0;
     }},
    {"another owner's",
     [](const fs::path& folder, const fs::path&) {
         std::ofstream(folder / DataFolderLock::kLockFile) << "";
         return chownToAnotherUser(folder / DataFolderLock::kLockFile);
     }},
};

}  // namespace

TEST(DataFolderLock, ALockFileOfAnyKindNeitherLetsASecondGameInNorBlocksAFirst) {
    for (const LockFileCase& c : kLockFileCases) {
        SCOPED_TRACE(c.name);
        TempDir work;
        // The data folder is one level down, which leaves the parent free to serve as elsewhere.
        const fs::path folder = work.path() / "data";
        fs::create_directories(folder);
        if (!c.make(folder, work.path())) {
            std::cout << "[  SKIPPED ] lock file " << c.name << ": cannot be made here\n";
            continue;
        }
        // A stale lock file of any kind never blocks the game that comes first...
        const DataFolderLock first(folder);
        EXPECT_TRUE(first.held());
        EXPECT_FALSE(first.takenByAnother());
        EXPECT_FALSE(first.unlockable());
        // ...and never lets a second one in.
        const DataFolderLock second(folder);
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.takenByAnother());
        if (fs::exists(work.path() / "target"))
            EXPECT_EQ(work.read("target"), "not a lock") << "a link's target is never written";
    }
}

TEST(DataFolderLock, TheLockHoldsWhenItsFileIsDeletedWhileTheGameRuns) {
    TempDir work;
    const DataFolderLock first(work.path());
    ASSERT_TRUE(first.held());
    // A lock resting on this file alone would fail here: the second object would create a new file
    // under the same name and lock that without conflict.
    fs::remove(work.path() / DataFolderLock::kLockFile);
    const DataFolderLock second(work.path());
    EXPECT_TRUE(second.takenByAnother());
}

TEST(DataFolderLock, AGameOfAnEarlierVersionHoldingOnlyTheFileKeepsTheNextOut) {
    TempDir work;
    const fs::path file = work.path() / DataFolderLock::kLockFile;
    // Plays the other game with a bare flock on the file and nothing else. A flock belongs to the
    // open file description, so it conflicts with a second open even in the same process.
    const int earlier = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(earlier, 0);
    ASSERT_EQ(::flock(earlier, LOCK_EX | LOCK_NB), 0);
    {
        const DataFolderLock next(work.path());
        EXPECT_TRUE(next.takenByAnother());
        EXPECT_FALSE(next.held());
    }
    ::close(earlier);
    // Closing the only descriptor released the flock. The file itself is still there, and its
    // presence alone must not count as a lock.
    const DataFolderLock after(work.path());
    EXPECT_TRUE(after.held()) << "the lock of a game that ended never blocks";
}

TEST(DataFolderLock, TheLockEndsWithItsObject) {
    TempDir work;
    { const DataFolderLock first(work.path()); }
    // The first object was destroyed at its closing brace, so the folder must be free again by
    // now.
    const DataFolderLock second(work.path());
    EXPECT_TRUE(second.held());
}
