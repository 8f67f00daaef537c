/*
 * Builds the folder lock from a Qt string, encoded for the file system.
 */
#include "platform/qt/FolderLockQt.h"

#include <QFile>

namespace vm {

FolderLockQt::FolderLockQt(const QString& folder)
    : lock_(QFile::encodeName(folder).toStdString()) {}

}  // namespace vm
