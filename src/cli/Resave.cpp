// vellumark-cli resave [DIR]: loads the project as start-up does and writes it back as
// shutdown does.
#include <cstdio>

#include "app/ProjectSession.h"
#include "cli/Commands.h"
#include "cli/DirArgument.h"
#include "cli/StderrMessageBox.h"
#include "platform/FolderLock.h"
#include "platform/ProjectDir.h"

namespace vm::cli {

int RunResave(const std::vector<std::string>& args) {
    const auto path = DirArgument("resave", args);
    if (!path) return ExitUsage;
    // Like the desktop program, resave writes every file: not while another program holds them.
    FolderLock lock(*path);
    if (lock.TryLock() == LockResult::HeldByOther) {
        std::fprintf(stderr,
                     "vellumark-cli resave: the game in %s is open in Vellumark (or another "
                     "vellumark-cli): held by %s; close it first. Nothing was written.\n",
                     path->string().c_str(), HolderText(lock.Holder()).c_str());
        return ExitProblem;
    }
    DiskProjectDir dir(*path);
    StderrMessageBox box;
    GameDatabase db;
    ProjectSession session(db, dir, box, SessionUse::Resave);
    const bool loaded = session.LoadAll();
    const bool saved = session.SaveAll();
    return loaded && saved ? ExitOk : ExitProblem;
}

}  // namespace vm::cli
