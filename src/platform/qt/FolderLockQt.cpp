#include "platform/qt/FolderLockQt.h"

#include <QDir>

namespace vm {

FolderLockQt::FolderLockQt(const QString& folder)
    : lock_(QDir(folder).filePath(QString::fromLatin1(LockFileName))) {
    // The program holds its folder for hours: only a holder that no longer runs makes a lock
    // stale, never its age.
    lock_.setStaleLockTime(0);
}

LockResult FolderLockQt::TryLock() {
    if (lock_.tryLock(0)) return LockResult::Locked;
    return lock_.error() == QLockFile::LockFailedError ? LockResult::HeldByOther
                                                       : LockResult::Unavailable;
}

}  // namespace vm
