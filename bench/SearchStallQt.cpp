// How long the Find and Check windows hold up the user-interface thread while they search and
// check in the background: each round starts a search (a regular expression over every text)
// or a spelling check, as the buttons do, and turns the event loop until its result is shown.
// A stall is the longest the event loop went without a turn in a round: the copy of the game
// the request takes (once per change), and the rows put in the window at the end. The time is
// from the request to the rows shown. On the sample game and the maximal project (65,500 of
// every element, some 40 MB of text). Runs offscreen unless a display is chosen.
//   SearchStallQt [benchmark options]
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <functional>

#include "LoadedGame.h"
#include "QtBenchMain.h"
#include "app/WindowsQt.h"
#include "editor/AppContext.h"
#include "editor/CheckWindowQt.h"
#include "editor/FindWindowQt.h"
#include "platform/ProjectDir.h"

namespace {

using vm::GameDatabase;

struct Program {
    vm::MemoryProjectDir dir;
    vm::StdRandom random{1};
    vm::DesktopProgram program{dir, random};

    explicit Program(const GameDatabase& game) {
        program.Open();
        *program.db = game;
    }
};

// Starts the request and turns the event loop until `busy` no longer holds and the result has
// been shown; answers the longest time between two turns (the request's own time counts).
double LongestStall(const std::function<void()>& request, const std::function<bool()>& busy) {
    QElapsedTimer clock;
    clock.start();
    request();
    double longest = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    bool done = false;
    while (!done) {
        done = !busy();  // a result posted before the work ended arrives in this turn
        clock.restart();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        longest = std::max(longest, static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    return longest;
}

// The first round makes the copy of the game, as the first request after an edit does
// ("first_stall_ms"); the later ones share it, as a request does once the tests and checks
// that run after each change have taken it ("longest_stall_ms").
void Report(benchmark::State& state, const std::function<void()>& request,
            const std::function<bool()>& busy) {
    double first = -1, longest = 0;
    for (auto _ : state) {
        const double stall = LongestStall(request, busy);
        if (first < 0)
            first = stall;
        else
            longest = std::max(longest, stall);
    }
    state.counters["first_stall_ms"] = first;
    state.counters["longest_stall_ms"] = longest;
}

void Find(benchmark::State& state, const GameDatabase& game) {
    Program p(game);
    vm::TFindWindow* w = p.program.windows->findWindow.get();
    w->show();
    w->Regex->setChecked(true);
    w->Pattern->setText("drip[a-z]* fro");
    p.program.ctx.gameCopy.Reset();
    Report(
        state, [w] { w->FindBtn->click(); }, [w] { return w->Searching(); });
}

void Spelling(benchmark::State& state, const GameDatabase& game) {
    Program p(game);
    vm::TCheckWindow* w = p.program.windows->checkWindow.get();
    w->SpellingBox->blockSignals(true);
    w->SpellingBox->setChecked(true);
    w->SpellingBox->blockSignals(false);
    w->show();
    while (w->Checking()) QCoreApplication::processEvents();  // the first show's run
    p.program.ctx.gameCopy.Reset();
    Report(
        state, [w] { w->RunCheck(); }, [w] { return w->Checking(); });
}

void FindSampleQt(benchmark::State& s) {
    Find(s, vm::bench::SampleGame());
}
void FindMaxQt(benchmark::State& s) {
    Find(s, vm::bench::MaxGame());
}
void SpellingSampleQt(benchmark::State& s) {
    Spelling(s, vm::bench::SampleGame());
}
void SpellingMaxQt(benchmark::State& s) {
    Spelling(s, vm::bench::MaxGame());
}

BENCHMARK(FindSampleQt)->Unit(benchmark::kMillisecond);
BENCHMARK(FindMaxQt)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(SpellingSampleQt)->Unit(benchmark::kMillisecond);
BENCHMARK(SpellingMaxQt)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv);
}
