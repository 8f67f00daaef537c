// The Test window following the edits on the sample game: the window open beside the editors
// with 500 lines typed (the first 16 lines of the sample's walkthrough round and round), then
// a change of a message through the editors' history and the replay it starts, up to the new
// replies drawn in the output area. Runs offscreen unless a display is chosen.
//   FollowEditsQt [benchmark options]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <memory>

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

    explicit Program(size_t lines) {
        for (const auto& f :
             fs::directory_iterator(fs::path(VM_SOURCE_DIR) / "examples" / "sample-game")) {
            if (!f.is_regular_file()) continue;
            std::ifstream in(f.path(), std::ios::binary);
            dir.files[f.path().filename().string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
        program.Open();
        windows->mainMenu->show();
        w = windows->testUnit.get();
        w->FollowEdits->setChecked(true);
        w->exec();  // beside the editors: returns at once
        std::vector<std::string> walk;
        std::ifstream in(fs::path(VM_SOURCE_DIR) / "examples" / "sample-game.transcript");
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && walk.size() < 16) walk.push_back(line);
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

}  // namespace

int main(int argc, char** argv) {
    vm::MessageBoxQt::NextAnswers.assign(1000, vm::MsgAnswer::Ok);
    return RunQtBenchmarks(argc, argv);
}
