// vellumark-cli resave [DIR]: loads the project as start-up does and writes it back as
// shutdown does.
#include <cstdio>
#include <filesystem>

#include "app/ProjectSession.h"
#include "cli/Commands.h"
#include "cli/StderrMessageBox.h"
#include "platform/ProjectDir.h"

namespace vm::cli {

int RunResave(const std::vector<std::string>& args) {
    if (args.size() > 1) {
        std::fprintf(stderr, "usage: vellumark-cli resave [DIR]\n");
        return 2;
    }
    const std::filesystem::path path = args.empty() ? "." : args[0];
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) {
        std::fprintf(stderr, "resave: %s is not a directory\n", path.string().c_str());
        return 1;
    }
    DiskProjectDir dir(path);
    StderrMessageBox box;
    GameDatabase db;
    ProjectSession session(db, dir, box);
    const bool loaded = session.LoadAll();
    const bool saved = session.SaveAll();
    return loaded && saved ? 0 : 1;
}

}  // namespace vm::cli
