// The folder lock: a kernel lock on the lock file, so that no two programs ever hold a folder
// together and no lock outlives its program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "fakes/TestFiles.h"
#include "platform/FolderLock.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempFolder;

std::string HostName() {
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return host;
}

// A lock file that no running program holds is taken, whatever it says: the kernel lock, not
// the file's lines, tells whether a program holds the folder.
TEST(FolderLock, TakesOverALockFileNoProgramHolds) {
    const std::string me = std::to_string(::getpid());
    const std::vector<std::string> leftovers = {
        "4194304\nvellumark\n" + HostName() + "\n",  // a process that cannot exist
        me + "\nvellumark\n" + HostName() + "\n",    // a live process that holds nothing
        "",                                          // a crash while it was being written
        "417",                                       // cut short
        "\xff\xfe garbage\n\n",
        "1\nvellumark\nanother-host\n",  // another host's: copied along with the game
    };
    for (const std::string& text : leftovers) {
        TempFolder t;
        std::ofstream(t.path / LockFileName, std::ios::binary) << text;
        FolderLock lock(t.path);
        ASSERT_EQ(lock.TryLock(), LockResult::Locked) << text;
        LockHolder holder;
        ASSERT_TRUE(ParseLockFile(ReadFile(t.path / LockFileName), holder)) << text;
        EXPECT_EQ(holder.pid, ::getpid());
        EXPECT_EQ(holder.host, HostName());
        lock.Unlock();
        EXPECT_FALSE(fs::exists(t.path / LockFileName));
    }
}

// A held lock is refused, naming its holder; it goes with its holder however that ends.
TEST(FolderLock, HeldUntilItsHolderEndsAndNamesIt) {
    TempFolder t;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock lock(t.path);
        const char result = lock.TryLock() == LockResult::Locked ? 'L' : 'x';
        [[maybe_unused]] ssize_t n = ::write(ready[1], &result, 1);
        ::pause();  // until killed: its lock is never let go by the program itself
        ::_exit(0);
    }
    char result = 0;
    ASSERT_EQ(::read(ready[0], &result, 1), 1);
    ASSERT_EQ(result, 'L');

    FolderLock second(t.path);
    EXPECT_EQ(second.TryLock(), LockResult::HeldByOther);
    EXPECT_EQ(second.Holder().pid, child);
    EXPECT_EQ(second.Holder().host, HostName());
    EXPECT_EQ(HolderText(second.Holder()), second.Holder().program + " (process " +
                                               std::to_string(child) + " on host " + HostName() +
                                               ")");
    // Another lock in this same process is another holder as well.
    FolderLock mine(t.path);
    EXPECT_EQ(mine.TryLock(), LockResult::HeldByOther);

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(fs::exists(t.path / LockFileName));  // left behind, as a crash leaves it
    EXPECT_EQ(second.TryLock(), LockResult::Locked);
    EXPECT_EQ(mine.TryLock(), LockResult::HeldByOther);
    EXPECT_EQ(mine.Holder().pid, ::getpid());
    ::close(ready[0]);
    ::close(ready[1]);
}

// A lock file this program may not write (one copied from a read-only disk) is replaced when
// no program holds it. Run by a user whom the permissions bind (not root).
TEST(FolderLock, AReadOnlyLockFileNoProgramHoldsIsReplaced) {
    TempFolder t;
    fs::permissions(t.path, fs::perms::all);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(2);
        const fs::path lock = t.path / LockFileName;
        const int fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0444);
        if (fd < 0 || ::write(fd, "1\nvellumark\n", 12) != 12) ::_exit(3);
        ::close(fd);
        FolderLock taken(t.path);
        if (taken.TryLock() != LockResult::Locked) ::_exit(4);
        LockHolder holder;
        if (!ParseLockFile(ReadFile(lock), holder) || holder.pid != ::getpid()) ::_exit(5);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(FolderLock, WhatStandsAtTheLocksName) {
    TempFolder t;
    const fs::path outside = t.path / "outside";
    std::ofstream(outside) << "keep";
    fs::create_directories(t.path / "game");
    fs::create_symlink(outside, t.path / "game" / LockFileName);
    {
        // A link is no lock: it goes, the file it led to is left alone.
        FolderLock lock(t.path / "game");
        EXPECT_EQ(lock.TryLock(), LockResult::Locked);
        EXPECT_FALSE(fs::is_symlink(t.path / "game" / LockFileName));
        EXPECT_EQ(ReadFile(outside), "keep");
    }
    fs::create_directories(t.path / "folder" / LockFileName);
    FolderLock folder(t.path / "folder");
    EXPECT_EQ(folder.TryLock(), LockResult::Unavailable);
    FolderLock missing(t.path / "no such folder");
    EXPECT_EQ(missing.TryLock(), LockResult::Unavailable);
}

// Many programs started at once against a lock left by a crashed one, the desktop program's way
// and vellumark-cli's mixed: each holder logs "+pid" when it has the lock and "-pid" before it
// lets go, so any two holders at once show as two "+" in a row.
void StartHundredAtOnce(const fs::path& game, const fs::path& log) {
    std::ofstream(game / LockFileName) << "4194304\nvellumark\n" << HostName() << "\n";
    fs::remove(log);
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < 100; ++i) {
#ifdef VM_CONTENDER_DESKTOP
        const char* mode = i % 2 ? "desktop" : "cli";
#else
        const char* mode = "cli";
#endif
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(gate[1]);
            char c;
            [[maybe_unused]] ssize_t n = ::read(gate[0], &c, 1);  // until the gate opens
            ::execl(VM_LOCK_CONTENDER, VM_LOCK_CONTENDER, mode, game.c_str(), log.c_str(), nullptr);
            ::_exit(7);
        }
        children.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]);  // every child starts now
    int held = 0;
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const int code = WEXITSTATUS(status);
        ASSERT_TRUE(code == 0 || code == 3) << "exit status " << code;
        held += code == 0;
    }
    std::istringstream lines(ReadFile(log));
    std::string line, holder;
    int entries = 0;
    while (std::getline(lines, line)) {
        ASSERT_FALSE(line.empty());
        if (line[0] == '+') {
            ASSERT_TRUE(holder.empty())
                << "two holders at once: " << holder << " and " << line.substr(1);
            holder = line.substr(1);
            ++entries;
        } else {
            ASSERT_EQ(line.substr(1), holder);
            holder.clear();
        }
    }
    EXPECT_TRUE(holder.empty());
    EXPECT_GE(entries, 1);
    EXPECT_EQ(entries, held);
    EXPECT_FALSE(fs::exists(game / LockFileName));  // the last holder took it away
}

TEST(FolderLock, HundredSimultaneousStartsNeverShareTheLock) {
    TempFolder t;
    fs::create_directories(t.path / "game");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        StartHundredAtOnce(t.path / "game", t.path / "holders.log");
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace vm
