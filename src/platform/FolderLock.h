// One program per project folder. Two programs on one game would each write all seven files,
// the last to close silently overwriting the other's work, so whoever writes the game first
// takes the folder's lock file. The desktop program takes it through Qt's lock file
// (FolderLockQt); vellumark-cli, which has no Qt, through this class, which writes and reads
// the same file the same way: the holder's process id, program name and host name, one per
// line. A lock whose holder is no longer running on this host is stale (a crashed program's)
// and is taken over.
#pragma once

#include <filesystem>
#include <string>

namespace vm {

// The lock file in the project folder; hidden, so that it does not clutter the game's files.
inline constexpr const char* LockFileName = ".vellumark.lock";

enum class LockResult {
    Locked,       // this program holds the folder now
    HeldByOther,  // another running program holds it
    Unavailable,  // no lock file can be made here (a read-only folder, say)
};

// What a lock file says about its holder, read back from its lines.
struct LockHolder {
    long long pid = 0;
    std::string program;  // the holder's executable name
    std::string host;
};
bool ParseLockFile(const std::string& text, LockHolder& holder);
// Whether `holder` still runs: same host (or none given), its process alive and still the
// same program (a process id taken over by another program does not count).
bool LockHolderRunning(const LockHolder& holder);

class FolderLock {
  public:
    explicit FolderLock(std::filesystem::path folder);
    ~FolderLock();  // lets the lock go
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    LockResult TryLock();
    void Unlock();

  private:
    std::filesystem::path file_;
    int fd_ = -1;
};

}  // namespace vm
