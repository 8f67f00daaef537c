// A copy of a project in a scratch folder of its own, loaded as start-up loads it, for the
// benchmarks that save or check a game on disk. Boxes go to standard error.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/ProjectSession.h"
#include "platform/MessageBox.h"
#include "platform/ProjectDir.h"

namespace vm::bench {

class QuietBox final : public MessageBox {
  public:
    MsgAnswer Show(const std::string& text, const std::string&, MsgIcon, MsgButtons) override {
        std::fprintf(stderr, "box: %s\n", text.c_str());
        return MsgAnswer::Ok;
    }
};

struct LoadedProject {
    std::filesystem::path dir;
    DiskProjectDir disk;
    QuietBox box;
    GameDatabase db;
    ProjectSession session{db, disk, box};
    explicit LoadedProject(const std::filesystem::path& d) : dir(d), disk(d) { session.LoadAll(); }
    ~LoadedProject() { std::filesystem::remove_all(dir); }
};

// An empty folder `name` under the temporary folder's `group`.
inline std::filesystem::path Scratch(const char* group, const char* name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / group / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace vm::bench
