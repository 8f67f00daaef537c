// Opening the World Map on the sample game as the author does: the window made, shown (the
// map laid out by Graphviz and drawn as items, fitted to the window) and painted once, then
// closed. Each round makes a new window, so every round lays the map out afresh. Runs
// offscreen unless a display is chosen.
//   MapWindowQt [benchmark options]
#include "editor/MapWindowQt.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "QtBenchMain.h"
#include "app/WindowsQt.h"
#include "editor/AppContext.h"
#include "platform/ProjectDir.h"

namespace {

struct Program {
    vm::MemoryProjectDir dir;
    vm::StdRandom random{1};
    vm::DesktopProgram program{dir, random};

    Program() {
        for (const auto& e :
             std::filesystem::directory_iterator(VM_SOURCE_DIR "/examples/sample-game")) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            std::string error;
            dir.Write(e.path().filename().string(), bytes.str(), error);
        }
        program.Open();
    }
};

void BM_OpenMapWindow_SampleGame_Qt(benchmark::State& state) {
    static Program p;
    for (auto _ : state) {
        auto w = std::make_unique<vm::TMapWindow>(p.program.ctx, p.program.windows->jump, nullptr);
        w->show();
        QApplication::processEvents();  // the first paint
        w->close();
    }
}
BENCHMARK(BM_OpenMapWindow_SampleGame_Qt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv);
}
