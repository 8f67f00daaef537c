#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <sstream>
#include <thread>

namespace vm {

namespace {

std::string HostName() {
    char name[256] = {};
    // The last byte is left out of the size and stays zero, so a cut name is still terminated.
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::string ThisProgram() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("vellumark-cli") : exe.filename().string();
}

// The whole file from its start, "" when it cannot be read.
std::string ReadFrom(int fd) {
    std::string text;
    char buffer[512];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || text.size() > 4096) break;  // a lock file is a few dozen bytes
        text.append(buffer, static_cast<size_t>(n));
        at += n;
    }
    return text;
}

}  // namespace

bool ParseLockFile(const std::string& text, LockHolder& holder) {
    std::istringstream in(text);
    std::string pid;
    if (!std::getline(in, pid) || pid.empty()) return false;
    try {
        size_t used = 0;
        holder.pid = std::stoll(pid, &used);
        // The whole line must be a positive number: "12ab" uses 2 of 4 characters and is refused.
        // For kill, zero and negative ids mean process groups.
        if (used != pid.size() || holder.pid <= 0) return false;
    } catch (const std::exception&) {
        return false;
    }
    std::getline(in, holder.program);
    std::getline(in, holder.host);
    return true;
}

std::string HolderText(const LockHolder& holder) {
    if (holder.pid <= 0) return "another program";
    std::string text = holder.program.empty() ? std::string("a program") : holder.program;
    text += " (process " + std::to_string(holder.pid);
    if (!holder.host.empty()) text += " on host " + holder.host;
    return text + ")";
}

FolderLock::FolderLock(std::filesystem::path folder) : file_(std::move(folder) / LockFileName) {}

FolderLock::~FolderLock() {
    Unlock();
}

void FolderLock::Unlock() {
    // Without this test, an object that never got the lock would delete another holder's file.
    if (fd_ < 0) return;
    // Removed while still held: whoever opens the name next finds a new file or none, never
    // this one after it was let go (see TryLock).
    ::unlink(file_.c_str());
    ::close(fd_);
    fd_ = -1;
}

void FolderLock::ReadHolder(int fd) {
    // The holder writes its lines just after taking the lock: give it a moment.
    for (int tries = 0; tries < 5; ++tries) {
        if (ParseLockFile(ReadFrom(fd), holder_)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    holder_ = {};
}

// The lock file cannot be opened for writing (a read-only file, one copied from a read-only
// disk, say): held by another program when it exists and is locked; else, where the folder lets
// it go, it goes, and nullopt asks for another try at a new one; else there is no lock to be
// had here.
std::optional<LockResult> FolderLock::HeldOrUnavailable() {
    const int fd = ::open(file_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return LockResult::Unavailable;
    struct stat st {};
    std::optional<LockResult> result = LockResult::Unavailable;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) {
                ReadHolder(fd);
                result = LockResult::HeldByOther;
            }
        } else if (::unlink(file_.c_str()) == 0) {  // removed while no one can take it
            result = std::nullopt;
        }
    }
    ::close(fd);
    return result;
}

LockResult FolderLock::TryLock() {
    if (fd_ >= 0) return LockResult::Locked;
    holder_ = {};
    // More than one try only when the file was taken away under us by a holder letting go.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Never through a link, and never blocking on a pipe planted at the name.
        const int fd = ::open(
            file_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
        if (fd < 0) {
            // A link at the lock's name is no lock this program made (a game copied with one):
            // it goes, and a real lock file takes its place.
            if (errno == ELOOP && ::unlink(file_.c_str()) == 0) continue;
            if (errno != EACCES && errno != EPERM && errno != EROFS) return LockResult::Unavailable;
            if (const std::optional<LockResult> result = HeldOrUnavailable()) return *result;
            continue;
        }
        struct stat mine {};
        if (::fstat(fd, &mine) != 0 || !S_ISREG(mine.st_mode)) {
            ::close(fd);
            return LockResult::Unavailable;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            if (held) ReadHolder(fd);
            ::close(fd);
            return held ? LockResult::HeldByOther : LockResult::Unavailable;
        }
        // The holder before us may have let go (removing the file) between our open and our
        // lock: then the lock is on a file no one else will see. Only the file that still
        // bears the name counts.
        struct stat named {};
        if (::lstat(file_.c_str(), &named) != 0 || named.st_ino != mine.st_ino ||
            named.st_dev != mine.st_dev) {
            ::close(fd);
            continue;
        }
        // The lines are for the message of whoever finds the folder held; the kernel lock
        // holds even when they cannot be written (a full disk).
        const std::string text =
            std::to_string(::getpid()) + "\n" + ThisProgram() + "\n" + HostName() + "\n";
        if (::ftruncate(fd, 0) == 0) {
            [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
        }
        fd_ = fd;
        return LockResult::Locked;
    }
    return LockResult::HeldByOther;
}

}  // namespace vm
