// The folder the desktop program works in, and moving the game to another one. A folder that
// cannot be written (its lock cannot be made there) is told once at start-up, with the offer
// of Save a Copy As...: the whole game is written into a folder the author chooses, that
// folder's lock is taken, and the session, the background save and the tools go on working
// there. The same offer comes with a save that fails while the author works, and with the
// one box that lists the files the shutdown could not write.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ProjectSession.h"
#include "platform/FolderLock.h"
#include "platform/ProjectDir.h"

namespace vm {

class FolderDialog;
class MessageBox;
struct GameDatabase;

// A ProjectDir that passes every call on to the folder the program works in now, so that
// whoever holds it (the session, the background save, the tools' test files) follows a move.
class MovableProjectDir final : public ProjectDir {
  public:
    explicit MovableProjectDir(ProjectDir& first) : current_(&first) {}
    // Only while no write of the background save is under way (it is drained first). The
    // folders moved away from live on until the end: a tool's thread may still read one.
    void MoveTo(std::unique_ptr<ProjectDir> dir);
    ProjectDir& Current() const { return *current_.load(); }

    bool Exists(const std::string& name) const override { return Current().Exists(name); }
    std::optional<std::string> Read(const std::string& name, std::string& error) const override {
        return Current().Read(name, error);
    }
    bool Write(const std::string& name, const std::string& bytes, std::string& error) override {
        return Current().Write(name, bytes, error);
    }
    std::unique_ptr<PendingWrite> BeginWrite(const std::string& name, const std::string& bytes,
                                             std::string& error) override {
        return Current().BeginWrite(name, bytes, error);
    }
    bool Copy(const std::string& name, const std::string& backupName, std::string& error) override {
        return Current().Copy(name, backupName, error);
    }
    std::vector<NameVariant> Variants(const std::string& name) const override {
        return Current().Variants(name);
    }
    std::vector<std::string> FolderFiles(const std::string& folder,
                                         const std::string& extension) const override {
        return Current().FolderFiles(folder, extension);
    }
    bool WriteInFolder(const std::string& folder, const std::string& name, const std::string& bytes,
                       std::string& error) override {
        return Current().WriteInFolder(folder, name, bytes, error);
    }

  private:
    std::atomic<ProjectDir*> current_;
    std::vector<std::unique_ptr<ProjectDir>> owned_;
};

// Holds a folder's lock for as long as it lives.
class HeldLock {
  public:
    virtual ~HeldLock() = default;
};

// What moving needs from the desktop: a folder's lock, its files, and making it the working
// directory. The desktop's are Qt's lock file and the disk; tests give their own.
struct FolderAccess {
    // Takes the folder's lock; on Locked, `held` keeps it; on HeldByOther, `holder` says who.
    std::function<LockResult(const std::string& folder, std::unique_ptr<HeldLock>& held,
                             LockHolder& holder)>
        lock;
    std::function<std::unique_ptr<ProjectDir>(const std::string& folder)> open;
    std::function<void(const std::string& folder)> enter;  // may be empty
};

class ProjectFolder {
  public:
    // `first` is the folder the program was started in, `path` its path (for messages).
    ProjectFolder(ProjectDir& first, std::string path);

    // The folder the session works in, whichever it is now.
    ProjectDir& Dir() { return dir_; }
    const std::string& Path() const { return path_; }
    // Whether changes reach the folder: false after its lock could not be made.
    bool Writable() const { return writable_; }
    void SetWritable(bool writable) { writable_ = writable; }
    // Keeps the lock on the current folder until the game moves or the program ends.
    void Hold(std::unique_ptr<HeldLock> lock) { held_ = std::move(lock); }

    // Called before the game moves (drain the background save) and after (its new baseline,
    // the main window's note).
    std::function<void()> beforeMove, afterMove;

    // Save a Copy As...: asks for a folder, takes its lock, writes the whole game there (the
    // transcript tests of its "tests" folder too) and goes on working there. True when the
    // game now lives in the chosen folder; every refusal and failure is told in a box, and
    // then nothing has changed.
    bool SaveCopyAs(GameDatabase& db, ProjectSession& session, MessageBox& box,
                    FolderDialog& dialog, FolderAccess& access);

    // The one box at start-up in a folder that cannot be written; Yes is Save a Copy As...
    void TellUnwritable(GameDatabase& db, ProjectSession& session, MessageBox& box,
                        FolderDialog& dialog, FolderAccess& access);

    // A save that failed while the author works: its text, then the offer of a copy.
    void TellFailedSave(const std::string& text, GameDatabase& db, ProjectSession& session,
                        MessageBox& box, FolderDialog& dialog, FolderAccess& access);

    // After the shutdown: the files it could not write, in one box, with the offer of a copy
    // elsewhere, asked again after a copy that did not happen, until one is made or the author
    // answers No. True when the game was saved somewhere in the end.
    bool TellFailedShutdown(const std::vector<SaveFailure>& failures, GameDatabase& db,
                            ProjectSession& session, MessageBox& box, FolderDialog& dialog,
                            FolderAccess& access);

  private:
    MovableProjectDir dir_;
    std::string path_;
    bool writable_ = true;
    std::unique_ptr<HeldLock> held_;
};

}  // namespace vm
