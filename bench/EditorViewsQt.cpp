// View Vocabulary and View Entries on the maximal project as the author opens them: the
// program's windows over the project, the command run from its button, the dialog filled and
// shown, and closed as soon as it is up. Runs offscreen unless a display is chosen.
//   EditorViewsQt [benchmark options]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "MaxProject.h"
#include "QtBenchMain.h"
#include "app/ProjectSession.h"
#include "app/WindowsQt.h"
#include "editor/ActionsQt.h"
#include "editor/AppContext.h"
#include "editor/ViewvcbQt.h"
#include "editor/VocabmnuQt.h"
#include "platform/ProjectDir.h"
#include "platform/TraceLog.h"
#include "platform/qt/MessageBoxQt.h"

namespace {

struct Program {
    vm::MemoryProjectDir dir;
    vm::StdRandom random{1};
    vm::DesktopProgram program{dir, random};
    vm::GameDatabase& db = *program.db;
    vm::AppContext& ctx = program.ctx;
    std::unique_ptr<vm::Windows>& windows = program.windows;

    Program() {
        dir.files = vm::bench::GenerateMaxProject();
        program.Open();
        // The vocabulary holds the 65,535 words it can.
        for (uint32_t i = vm::bench::MaxCount; db.Vocabulary.Count() < vm::MaxListLength; ++i)
            db.Vocabulary.AddWord(vm::bench::MaxProjectWord(i), "Verb", "1");
    }
};

Program& TheProgram() {
    static Program program;
    return program;
}

// Runs `open`, which shows `dlg` modally, and closes the dialog once it is up.
void OpenAndClose(QDialog* dlg, const std::function<void()>& open) {
    QTimer::singleShot(0, dlg, [dlg] { dlg->accept(); });
    open();
}

void BM_ViewVocabulary_65535Words_Qt(benchmark::State& state) {
    Program& p = TheProgram();
    for (auto _ : state) {
        OpenAndClose(p.windows->viewVcbDlg.get(),
                     [&] { p.windows->vocabDlg->Editor().ViewVocabBtnClick(); });
    }
    state.counters["words"] = p.db.Vocabulary.Count();
}

// View Entries of `table`, each time after a change of the vocabulary, so that the word
// lookup builds its index again.
void ViewEntries(benchmark::State& state, Program& p, uint16_t table) {
    p.db.Tables.CurrentTable = table;
    vm::ActionTableEditor& editor = p.windows->actDlg->Editor();
    for (auto _ : state) {
        p.db.Vocabulary.InsertWordAt(0, vm::MGameVocab{"ZZTOUCH", vm::WordType::Other, 1});
        p.db.Vocabulary.RemoveWordAt(0);
        OpenAndClose(p.windows->viewInfoDlg.get(), [&] { editor.ViewEntriesClick(); });
    }
    state.counters["entries"] = p.db.Tables.TableAt(p.db.Tables.FindTable(table)).EntryCount();
}

void BM_ViewEntries_LargestTable_Qt(benchmark::State& state) {
    Program& p = TheProgram();
    uint16_t largest = 0, most = 0;
    for (const auto& t : p.db.Tables.ActionTables)
        if (t.EntryCount() > most) {
            most = t.EntryCount();
            largest = t.Number;
        }
    ViewEntries(state, p, largest);
}

// A table of 16,375 entries of four condacts, keyed as the maximal project's are.
void BM_ViewEntries_TableOf16375Entries_Qt(benchmark::State& state) {
    Program& p = TheProgram();
    if (p.db.Tables.FindTable(101) == vm::NoneIndex) {
        std::mt19937 rng(7);
        vm::MGameTable table;
        table.Number = 101;
        for (int e = 0; e < 16375; ++e) {
            vm::MGameTableEntry entry;
            entry.Verb = static_cast<uint16_t>(rng() % 9 == 0 ? 0 : 1 + rng() % 9362);
            entry.Noun = static_cast<uint16_t>(rng() % 9 == 0 ? 0 : 1 + rng() % 9362);
            entry.TableEntry = {{6, 1, 0}, {6, 2, 0}, {6, 3, 0}, {114, 0, 0}};
            table.Table.push_back(std::move(entry));
        }
        p.db.Tables.AppendTable(std::move(table));
    }
    ViewEntries(state, p, 101);
}

BENCHMARK(BM_ViewVocabulary_65535Words_Qt)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ViewEntries_LargestTable_Qt)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ViewEntries_TableOf16375Entries_Qt)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv);
}
