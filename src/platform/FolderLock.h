// One program per project folder. Two programs on one game would each write all seven files,
// the last to close silently overwriting the other's work, so whoever writes the game first
// takes the folder's lock. The desktop program (through FolderLockQt) and vellumark-cli take it
// the same way, through this class: a kernel lock (flock) on the hidden lock file, which the
// system lets go when its holder ends however it ends (a crash, SIGKILL), so a lock can never
// outlive its program and two programs can never both hold it. The file's lines name the
// holder (process id, program name, host name) for the message of whoever finds it held; they
// decide nothing. A lock file that nobody holds (a crashed program's, an empty one left by a
// crash while it was being written, one that came with a game copied from elsewhere) is simply
// taken.
#pragma once

#include <filesystem>
#include <optional>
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
// "vellumark-cli (process 4711 on host studio)"; "another program" when the lock file did not
// say (still being written, or damaged).
std::string HolderText(const LockHolder& holder);

class FolderLock {
  public:
    explicit FolderLock(std::filesystem::path folder);
    ~FolderLock();  // lets the lock go
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Never waits: answers at once whether this program holds the folder now.
    LockResult TryLock();
    void Unlock();
    // After HeldByOther: who holds the folder, as its lock file says.
    const LockHolder& Holder() const { return holder_; }

  private:
    std::optional<LockResult> HeldOrUnavailable();
    void ReadHolder(int fd);

    std::filesystem::path file_;
    int fd_ = -1;
    LockHolder holder_;
};

}  // namespace vm
