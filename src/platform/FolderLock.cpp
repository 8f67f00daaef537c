/*
 * Guards a folder with a lock file whose existence is the lock. TryLock creates the file and
 * writes process id, program and host into it; if the file already exists, it is parsed and its
 * holder looked up among the running processes. A stale file is removed and creation tried once
 * more. The open descriptor marks this object as the holder, and Unlock, also run by the
 * destructor, acts only when there is one.
 */
#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <sstream>

namespace vm {

namespace {

std::string HostName() {
    char name[256] = {};
    // The last byte is left out of the size and stays zero, so a cut name is still terminated.
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

// The executable's file name of a running process, "" when it cannot be told.
std::string ProgramOf(long long pid) {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
    return ec ? std::string() : exe.filename().string();
}

std::string ThisProgram() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("vellumark-cli") : exe.filename().string();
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

bool LockHolderRunning(const LockHolder& holder) {
    if (!holder.host.empty() && holder.host != HostName()) return true;  // cannot tell: keep it
    // Signal 0 sends nothing and only tests for the process. Other errors, such as a missing
    // permission, mean that it exists.
    if (::kill(static_cast<pid_t>(holder.pid), 0) != 0 && errno == ESRCH) return false;
    const std::string running = ProgramOf(holder.pid);
    // Compared only when both names are known; otherwise the living process counts as the holder.
    if (!running.empty() && !holder.program.empty() &&
        running != std::filesystem::path(holder.program).filename().string())
        return false;
    return true;
}

FolderLock::FolderLock(std::filesystem::path folder) : file_(std::move(folder) / LockFileName) {}

FolderLock::~FolderLock() {
    Unlock();
}

void FolderLock::Unlock() {
    // Without this test, an object that never got the lock would delete another holder's file.
    if (fd_ < 0) return;
    ::unlink(file_.c_str());
    ::close(fd_);
    fd_ = -1;
}

LockResult FolderLock::TryLock() {
    if (fd_ >= 0) return LockResult::Locked;
    // Two tries: the second after a stale lock was taken away.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // O_EXCL makes creation fail when the file exists, so of two programs starting together
        // only one gets it.
        const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            const std::string text =
                std::to_string(::getpid()) + "\n" + ThisProgram() + "\n" + HostName() + "\n";
            if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
                ::close(fd);
                ::unlink(file_.c_str());
                return LockResult::Unavailable;
            }
            ::flock(fd, LOCK_EX | LOCK_NB);  // as Qt's lock file does; the file is what counts
            fd_ = fd;
            return LockResult::Locked;
        }
        if (errno != EEXIST) return LockResult::Unavailable;
        std::ifstream in(file_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        LockHolder holder;
        // A lock file being written this instant may still be empty: it counts as held.
        if (!ParseLockFile(text.str(), holder) || LockHolderRunning(holder))
            return LockResult::HeldByOther;
        std::error_code ec;
        std::filesystem::remove(file_, ec);
    }
    return LockResult::HeldByOther;
}

}  // namespace vm
