// vellumark-cli resave [DIR]: loads the project as start-up does and writes it back as
// shutdown does.
#include "app/ProjectSession.h"
#include "cli/Commands.h"
#include "cli/DirArgument.h"
#include "cli/StderrMessageBox.h"
#include "platform/FolderLock.h"
#include "platform/ProjectDir.h"

#include <cstdio>

namespace vm::cli {

int RunResave(const std::vector<std::string>& args) {
    int status = 0;
    const auto path = DirArgument("resave", args, status);
    if (!path) return status;
    // Like the desktop program, resave writes every file: not while another program holds them.
    FolderLock lock(*path);
    if (lock.TryLock() == LockResult::HeldByOther) {
        std::fprintf(stderr,
                     "resave: the game in %s is open in Vellumark (or another vellumark-cli); "
                     "close it first. Nothing was written.\n",
                     path->string().c_str());
        return 1;
    }
    DiskProjectDir dir(*path);
    StderrMessageBox box;
    GameDatabase db;
    ProjectSession session(db, dir, box, SessionUse::Resave);
    const bool loaded = session.LoadAll();
    const bool saved = session.SaveAll();
    return loaded && saved ? 0 : 1;
}

}  // namespace vm::cli
