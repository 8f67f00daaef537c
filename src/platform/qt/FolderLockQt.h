// The desktop program's hold on its project folder: the same lock, taken the same way, as
// vellumark-cli's (FolderLock), so that the two exclude each other; this only takes the folder
// as Qt names it.
#pragma once

#include <QString>

#include "platform/FolderLock.h"

namespace vm {

class FolderLockQt {
  public:
    explicit FolderLockQt(const QString& folder);
    LockResult TryLock() { return lock_.TryLock(); }
    // After HeldByOther: who holds the folder.
    const LockHolder& Holder() const { return lock_.Holder(); }

  private:
    FolderLock lock_;
};

}  // namespace vm
