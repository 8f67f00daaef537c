// The Test window following the edits on the sample game: the window open beside the editors
// with 500 lines typed (the first 16 lines of the sample's walkthrough round and round), then
// a change of a message through the editors' history and the replay it starts, up to the new
// replies drawn in the output area. Then the same on the maximal project with 100 and 500 lines
// typed: `ui_ms` is the longest the desktop's thread is held at once from the change to the new
// replies, `ms` the whole of it. Runs offscreen unless a display is chosen.
//   FollowEditsQt [benchmark options]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "MaxProject.h"
#include "QtBenchMain.h"
#include "app/WindowsQt.h"
#include "editor/AppContext.h"
#include "editor/History.h"
#include "editor/MainQt.h"
#include "platform/ProjectDir.h"
#include "platform/qt/MessageBoxQt.h"
#include "runtime/TestQt.h"
#include "runtime/TsmcodeQt.h"

namespace {

namespace fs = std::filesystem;

struct Program {
    vm::MemoryProjectDir dir;
    vm::StdRandom random{1};
    vm::DesktopProgram program{dir, random};
    vm::GameDatabase& db = *program.db;
    vm::AppContext& ctx = program.ctx;
    std::unique_ptr<vm::Windows>& windows = program.windows;
    vm::TTestUnit* w = nullptr;
    int typed = 0;
    std::string original;

    // The sample game with the first 16 lines of its walkthrough round and round; the maximal
    // project with lines of two of its words that no entry takes.
    explicit Program(size_t lines, bool maximal = false) {
        std::vector<std::string> walk;
        if (maximal) {
            dir.files = vm::bench::GenerateMaxProject(1995, true);
            for (uint32_t i = 0; i < 16; ++i)
                walk.push_back(vm::bench::MaxProjectWord(14 + 2 * i) + " " +
                               vm::bench::MaxProjectWord(15 + 2 * i));
        } else {
            for (const auto& f :
                 fs::directory_iterator(fs::path(VM_SOURCE_DIR) / "examples" / "sample-game")) {
                if (!f.is_regular_file()) continue;
                std::ifstream in(f.path(), std::ios::binary);
                dir.files[f.path().filename().string()] =
                    std::string(std::istreambuf_iterator<char>(in), {});
            }
            std::ifstream in(fs::path(VM_SOURCE_DIR) / "examples" / "sample-game.transcript");
            for (std::string line; std::getline(in, line);)
                if (!line.empty() && walk.size() < 16) walk.push_back(line);
        }
        program.Open();
        windows->mainMenu->show();
        w = windows->testUnit.get();
        w->FollowEdits->setChecked(true);
        w->exec();  // beside the editors: returns at once
        for (size_t i = 0; i < lines; ++i) {
            w->Edit1->setText(QString::fromStdString(walk[i % walk.size()]));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(w->Edit1, &release);
            ++typed;
        }
    }
    ~Program() { program.Close(); }

    // A change of the first message, as the message editor makes it: it says one thing or
    // another in turn.
    void Change(int n) {
        vm::GameEdit edit(db);
        vm::MGameMessage m = db.Messages.MessageList[0];
        if (original.empty()) original = m.Text;
        m.Text = n % 2 ? original + " Again." : original;
        edit.RemoveMessageAt(0);
        edit.AppendMessage(m);
        edit.SortMessages();
        ctx.history.Record("Change Message 1", std::move(edit));
    }
};

// How many lines stood in the last replay, as its trace line says; -1 when none was traced.
double LinesThatStood(const Program& p) {
    const auto& trace = p.program.trace.Lines();
    for (auto it = trace.rbegin(); it != trace.rend(); ++it)
        if (it->rfind("Follow edits: the game played again", 0) == 0) {
            const size_t with = it->find("with the ");
            return with == std::string::npos ? -1 : std::stod(it->substr(with + 9));
        }
    return -1;
}

void FollowedReplayOf500Turns(benchmark::State& state) {
    Program p(500);
    int n = 0;
    for (auto _ : state) {
        p.Change(++n);
        p.w->FollowNow();
        p.w->Memo1->viewport()->repaint();
    }
    state.counters["typed"] = p.typed;
    // 1 when the last replay played every line (its trace line says so).
    const auto& trace = p.program.trace.Lines();
    bool whole = false;
    for (auto it = trace.rbegin(); it != trace.rend() && !whole; ++it)
        if (it->rfind("Follow edits:", 0) == 0) whole = it->find("with the 500 lines") != it->npos;
    state.counters["whole"] = whole ? 1 : 0;
    state.counters["shown"] = static_cast<double>(p.w->Memo1->document()->blockCount());
}
BENCHMARK(FollowedReplayOf500Turns)->Unit(benchmark::kMillisecond)->UseRealTime();

// The change as the author makes it, the replay left to the window's own timers: each pass of
// the event loop is timed, and the longest is what the editors wait for at worst.
void FollowedReplayOnTheMaximalProject(benchmark::State& state) {
    const auto lines = static_cast<size_t>(state.range(0));
    Program p(lines, true);
    // What the opening left to do (the first checks of the project) is not the replay's.
    for (QElapsedTimer settle; !settle.isValid() || settle.elapsed() < 1000;) {
        if (!settle.isValid()) settle.start();
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    int n = 0;
    double longest = 0;
    for (auto _ : state) {
        p.Change(++n);
        while (p.w->FollowPending()) {
            const auto start = std::chrono::steady_clock::now();
            QApplication::processEvents(QEventLoop::AllEvents);
            const std::chrono::duration<double, std::milli> held =
                std::chrono::steady_clock::now() - start;
            longest = std::max(longest, held.count());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        p.w->Memo1->viewport()->repaint();
    }
    state.counters["typed"] = p.typed;
    state.counters["ui_ms"] = longest;
    state.counters["stand"] = LinesThatStood(p);
}
BENCHMARK(FollowedReplayOnTheMaximalProject)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    vm::MessageBoxQt::NextAnswers.assign(1000, vm::MsgAnswer::Ok);
    return RunQtBenchmarks(argc, argv);
}
