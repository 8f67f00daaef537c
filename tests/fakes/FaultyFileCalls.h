// The system calls of a save, with faults to order: a failing write, a disk that fills up, a
// failing open, fsync, close, chmod, rename or folder sync, a hook that runs before each
// temporary file is created (to plant something at its name), and a program that stops dead at
// its n-th call, as one killed at that moment. Everything not made to fail is the real call, so
// the folder on disk shows what a save left behind.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/ProjectDir.h"

namespace vm::testing {

class FaultyFileCalls final : public FileCalls {
  public:
    // Creating a temporary file fails with this error number; 0: it does not.
    int failOpen = 0;
    // The n-th write call (counting from 1) fails with EIO; 0: none.
    int failWriteCall = 0;
    // Writes fail with ENOSPC once this many bytes have been written in all; -1: never.
    int64_t diskFullAfter = -1;
    bool failFsync = false;       // of the temporary, EIO
    bool failFchmod = false;      // EPERM
    bool failClose = false;       // EIO, the descriptor is closed all the same
    bool failRename = false;      // EXDEV
    bool failFolderSync = false;  // EIO, after the rename
    // Only renames onto these names fail (when not empty; by file name, exact spelling).
    std::set<std::string> failRenameOnto;
    // Runs before each open of a temporary file, with its path.
    std::function<void(const std::string&)> beforeOpen;

    // From the n-th call on (counting every call but Close, from 1) nothing reaches the disk
    // any more and every call fails, as if the program had been killed just before it; 0: never.
    int stopAtCall = 0;
    // The same at the n-th rename (counting from 1); 0: never.
    int stopAtRename = 0;
    int callCount = 0;
    int renameCalls = 0;

    int writeCalls = 0;
    int64_t bytesWritten = 0;
    std::vector<std::string> opened;  // every temporary path asked for

    int Open(const char* path, int flags, mode_t mode) override {
        if (Stopped()) return Fail(EIO);
        opened.push_back(path);
        if (beforeOpen) beforeOpen(path);
        if (failOpen) return Fail(failOpen);
        return FileCalls::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const void* data, size_t size) override {
        if (Stopped()) return Fail(EIO);
        if (++writeCalls == failWriteCall) return Fail(EIO);
        if (diskFullAfter >= 0) {
            const int64_t room = diskFullAfter - bytesWritten;
            if (room <= 0) return Fail(ENOSPC);
            size = std::min(size, static_cast<size_t>(room));
        }
        const ssize_t n = FileCalls::Write(fd, data, size);
        if (n > 0) bytesWritten += n;
        return n;
    }
    int StartWriteback(int fd) override {
        return Stopped() ? Fail(EIO) : FileCalls::StartWriteback(fd);
    }
    int Fsync(int fd) override { return Stopped() || failFsync ? Fail(EIO) : FileCalls::Fsync(fd); }
    int Fchown(int fd, uid_t owner, gid_t group) override {
        return Stopped() ? Fail(EIO) : FileCalls::Fchown(fd, owner, group);
    }
    int Fchmod(int fd, mode_t mode) override {
        if (Stopped()) return Fail(EIO);
        return failFchmod ? Fail(EPERM) : FileCalls::Fchmod(fd, mode);
    }
    // The descriptor goes even after a stop (a killed program's are closed too).
    int Close(int fd) override {
        const int closed = FileCalls::Close(fd);
        return failClose || stopped_ ? Fail(EIO) : closed;
    }
    int Unlink(const char* path) override {
        return Stopped() ? Fail(EIO) : FileCalls::Unlink(path);
    }
    int Link(const char* from, const char* to) override {
        return Stopped() ? Fail(EIO) : FileCalls::Link(from, to);
    }
    int Rename(const char* from, const char* to) override {
        if (stopAtRename > 0 && renameCalls + 1 >= stopAtRename) stopped_ = true;
        if (Stopped()) return Fail(EIO);
        ++renameCalls;
        const bool onto = failRenameOnto.empty() ||
                          failRenameOnto.count(std::filesystem::path(to).filename().string());
        return failRename && onto ? Fail(EXDEV) : FileCalls::Rename(from, to);
    }
    int RenameNoReplace(const char* from, const char* to) override {
        if (Stopped()) return Fail(EIO);
        const bool onto = failRenameOnto.empty() ||
                          failRenameOnto.count(std::filesystem::path(to).filename().string());
        return failRename && onto ? Fail(EXDEV) : FileCalls::RenameNoReplace(from, to);
    }
    int SyncFolder(const char* folder) override {
        return Stopped() || failFolderSync ? Fail(EIO) : FileCalls::SyncFolder(folder);
    }

    bool stopped() const { return stopped_; }

  private:
    bool Stopped() {
        ++callCount;
        if (stopAtCall > 0 && callCount >= stopAtCall) stopped_ = true;
        return stopped_;
    }
    bool stopped_ = false;

    static int Fail(int err) {
        errno = err;
        return -1;
    }
};

}  // namespace vm::testing
