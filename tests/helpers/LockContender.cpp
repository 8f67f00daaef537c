// lock-contender desktop|cli DIR LOG: takes the folder lock of DIR the way the desktop program
// (FolderLockQt) or vellumark-cli (FolderLock) takes it and, while it holds it, appends
// "+PID" and, a moment later, "-PID" to LOG. Exit status 0: it held the lock; 3: held by
// another; 4: unavailable. Many of them started at once show in LOG whether two ever held the
// lock together.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/FolderLock.h"
#ifdef VM_WITH_QT
#include <QString>

#include "platform/qt/FolderLockQt.h"
#endif

namespace {

void Append(const char* log, char sign) {
    const int fd = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    const std::string line = sign + std::to_string(::getpid()) + "\n";
    if (fd < 0 || ::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        ::_exit(5);
    ::close(fd);
}

template <class Lock>
int Contend(Lock& lock, const char* log) {
    switch (lock.TryLock()) {
        case vm::LockResult::Locked:
            Append(log, '+');
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            Append(log, '-');
            return 0;
        case vm::LockResult::HeldByOther:
            return 3;
        case vm::LockResult::Unavailable:
            return 4;
    }
    return 6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    if (std::strcmp(argv[1], "cli") == 0) {
        vm::FolderLock lock(argv[2]);
        return Contend(lock, argv[3]);
    }
#ifdef VM_WITH_QT
    if (std::strcmp(argv[1], "desktop") == 0) {
        vm::FolderLockQt lock(QString::fromLocal8Bit(argv[2]));
        return Contend(lock, argv[3]);
    }
#endif
    return 2;
}
