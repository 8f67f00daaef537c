// The desktop program's hold on its project folder, through Qt's lock file (the same file and
// format that FolderLock of vellumark-cli uses).
#pragma once

#include <QLockFile>
#include <QString>

#include "platform/FolderLock.h"

namespace vm {

class FolderLockQt {
  public:
    explicit FolderLockQt(const QString& folder);
    LockResult TryLock();

  private:
    QLockFile lock_;
};

}  // namespace vm
