// The editors on the maximal project: View Entries of a large table and View Vocabulary of
// 65,535 words (the commands, with the dialogs that show them left out), one Undo and Redo of
// heavy steps, the memory the history holds after 100 small edits, and a small edit of the
// sample game undone and redone.
//   EditorBench [benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "MaxProject.h"
#include "app/ProjectSession.h"
#include "editor/Actions.h"
#include "editor/AppContext.h"
#include "editor/Delword.h"
#include "editor/Later.h"
#include "editor/Undo.h"
#include "editor/Vocabmnu.h"
#include "language/Catalogue.h"
#include "language/EntryListing.h"
#include "platform/ProjectDir.h"

namespace {

class QuietBox final : public vm::MessageBox {
  public:
    // Questions are answered Yes and OK; nothing is shown.
    vm::MsgAnswer Show(const std::string&, const std::string&, vm::MsgIcon,
                       vm::MsgButtons buttons) override {
        return buttons == vm::MsgButtons::YesNo ? vm::MsgAnswer::Yes : vm::MsgAnswer::Ok;
    }
};
class NoBeep final : public vm::Beep {
  public:
    void Sound() override {}
};
class NoTitle final : public vm::Title {
  public:
    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return {}; }
};

// A dialog that closes with OK at once, as if the author had looked and pressed Enter.
template <class State>
class OkDialog final : public vm::DialogSeam<State> {
  public:
    vm::DialogResult Execute(State&) override { return vm::DialogResult::Ok; }
};

// A dialog the measured command never opens: using it would stop the benchmark.
template <class State>
vm::Later<vm::DialogSeam<State>> Unused() {
    static const std::unique_ptr<vm::DialogSeam<State>> none;
    return vm::Later(none);
}

// One program's worth of stores and seams, loaded from project files in memory.
struct Game {
    vm::GameDatabase db;
    QuietBox box;
    vm::NullTrace trace;
    NoBeep beep;
    NoTitle title;
    vm::StdRandom random{1};
    vm::AppContext ctx{db, box, trace, beep, title, random};

    explicit Game(const std::map<std::string, std::string>& files) {
        vm::MemoryProjectDir dir;
        dir.files = files;
        vm::ProjectSession session(db, dir, box);
        if (!session.LoadAll()) std::fprintf(stderr, "the project did not load\n");
    }
};

const std::map<std::string, std::string>& MaxFiles() {
    static const auto files = vm::bench::GenerateMaxProject();
    return files;
}

// The maximal project's vocabulary holds 65,500 words; View Vocabulary is measured on the
// 65,535 a vocabulary can hold.
void FillVocabulary(vm::GameDatabase& db) {
    for (uint32_t i = vm::bench::MaxCount; db.Vocabulary.Count() < vm::MaxListLength; ++i)
        db.Vocabulary.AddWord(vm::bench::MaxProjectWord(i), "Verb", std::to_string(1 + i % 9000));
}

// A table of 16,375 entries keyed and built as the maximal project's are.
void AddLargeTable(vm::GameDatabase& db, uint16_t number) {
    std::mt19937 rng(7);
    vm::MGameTable table;
    table.Number = number;
    for (int e = 0; e < 16375; ++e) {
        vm::MGameTableEntry entry;
        entry.Verb = static_cast<uint16_t>(rng() % 9 == 0 ? 0 : 1 + rng() % 9362);
        entry.Noun = static_cast<uint16_t>(rng() % 9 == 0 ? 0 : 1 + rng() % 9362);
        for (int c = 0; c < 3; ++c)
            entry.TableEntry.push_back(
                {vm::op::PRESENT, static_cast<uint16_t>(1 + rng() % 65500), 0});
        entry.TableEntry.push_back({vm::op::DONE, 0, 0});
        table.Table.push_back(std::move(entry));
    }
    db.Tables.AppendTable(std::move(table));
}

// A change of the vocabulary, so that each View Entries also pays for the word lookup's index.
void TouchVocabulary(vm::GameDatabase& db) {
    db.Vocabulary.InsertWordAt(0, vm::MGameVocab{"ZZTOUCH", vm::WordType::Other, 1});
    db.Vocabulary.RemoveWordAt(0);
}

void ViewEntriesOf(benchmark::State& state, Game& game, uint16_t table) {
    OkDialog<vm::ViewInfoState> view;
    vm::ActionTableEditor editor(
        game.ctx, {Unused<vm::EnterNumberState>(), Unused<vm::NewEntryState>(),
                   Unused<vm::EnterEntryState>(), Unused<vm::MatchState>(), vm::Later(view)});
    game.db.Tables.CurrentTable = table;
    for (auto _ : state) {
        TouchVocabulary(game.db);
        editor.ViewEntriesClick();
    }
    state.counters["entries"] =
        game.db.Tables.TableAt(game.db.Tables.FindTable(table)).EntryCount();
}

void BM_ViewEntries_LargestTableOfTheMaximalProject(benchmark::State& state) {
    Game game(MaxFiles());
    uint16_t largest = 0, most = 0;
    for (const auto& t : game.db.Tables.ActionTables)
        if (t.EntryCount() > most) {
            most = t.EntryCount();
            largest = t.Number;
        }
    ViewEntriesOf(state, game, largest);
}

void BM_ViewEntries_TableOf16375Entries(benchmark::State& state) {
    Game game(MaxFiles());
    AddLargeTable(game.db, 101);
    ViewEntriesOf(state, game, 101);
}

// The same listing with the word looked up by a scan of the whole vocabulary for each key,
// as it was before the lookup had its index: the figure the index is measured against.
void BM_ListEntries_TableOf16375Entries_ScanningTheVocabulary(benchmark::State& state) {
    Game game(MaxFiles());
    AddLargeTable(game.db, 101);
    const auto& vocab = game.db.Vocabulary;
    const auto scan = [&](uint16_t value, vm::WordType type) {
        for (size_t i = vocab.Count(); i-- > 0;)
            if (vocab.WordAt(static_cast<uint16_t>(i)).Value == value &&
                vocab.WordAt(static_cast<uint16_t>(i)).WType == type)
                return vocab.WordAt(static_cast<uint16_t>(i)).Word;
        return std::string();
    };
    const auto& table = game.db.Tables.TableAt(game.db.Tables.FindTable(101));
    for (auto _ : state) {
        size_t chars = 0;
        for (const auto& e : table.Table)
            chars +=
                scan(e.Verb, vm::WordType::Verb).size() + scan(e.Noun, vm::WordType::Noun).size();
        benchmark::DoNotOptimize(chars);
    }
}

void BM_ViewVocabulary_65535Words(benchmark::State& state) {
    Game game(MaxFiles());
    FillVocabulary(game.db);
    OkDialog<vm::ViewVocabState> view;
    vm::VocabularyEditor editor(game.ctx, {Unused<vm::AddWordState>(), Unused<vm::DelWordState>(),
                                           Unused<vm::ClashState>(), vm::Later(view)});
    for (auto _ : state) editor.ViewVocabBtnClick();
    state.counters["words"] = game.db.Vocabulary.Count();
}

// One Undo and one Redo of a step made by a command on the maximal project.
void UndoRedo(benchmark::State& state, Game& game) {
    if (!game.ctx.history.CanUndo()) {
        state.SkipWithError("the command made no step");
        return;
    }
    const std::string before = game.db.Locations.Save() + game.db.Tables.Save();
    for (auto _ : state) {
        vm::UndoLastChange(game.ctx);
        vm::RedoLastChange(game.ctx);
    }
    state.counters["step_KB"] = static_cast<double>(game.ctx.history.Bytes()) / 1024.0;
    benchmark::DoNotOptimize(before);
}

// The first entry added to the file's unsorted tables sorts every table and every entry.
void BM_UndoRedo_FirstAddEntrySortingEveryTable(benchmark::State& state) {
    Game game(MaxFiles());
    OkDialog<vm::NewEntryState> words;
    class Text final : public vm::DialogSeam<vm::EnterEntryState> {
      public:
        vm::DialogResult Execute(vm::EnterEntryState& s) override {
            s.Edit1 = "DONE";
            return MayClose(s) ? vm::DialogResult::Ok : vm::DialogResult::Cancel;
        }
    } text;
    vm::ActionTableEditor editor(game.ctx,
                                 {Unused<vm::EnterNumberState>(), vm::Later(words), vm::Later(text),
                                  Unused<vm::MatchState>(), Unused<vm::ViewInfoState>()});
    editor.newEntry.VerbBox = editor.newEntry.NounBox = "*";
    editor.AddEntryClick();
    UndoRedo(state, game);
}

// Deleting the only word of movement value 1 resets exit 1 of half of the 65,500 locations and
// sorts the file's unsorted locations.
void BM_UndoRedo_DeleteWordOfAMovementNoun(benchmark::State& state) {
    Game game(MaxFiles());
    OkDialog<vm::ClashState> clash;
    vm::ClashState clashState;
    vm::DeleteWord(game.ctx, clash, clashState, vm::bench::MaxProjectWord(0));
    UndoRedo(state, game);
}

// 100 small edits of the maximal project by the commands' own edits, and the memory the
// history then holds (the bound is 256 MB).
void BM_History_100SmallEditsOfTheMaximalProject(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Game game(MaxFiles());
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) {
            vm::GameEdit edit(game.db);
            std::string name;
            switch (i % 5) {
                case 0:
                    edit.AddWord("ZZ" + std::to_string(i), "Noun", "7");
                    name = "New Word";
                    break;
                case 1:
                    edit.SetLocationText(static_cast<uint16_t>(i), "A changed room.");
                    edit.SortLocations();
                    name = "Modify Location";
                    break;
                case 2: {
                    vm::GameObject o = *game.db.Objects.ObjectAt(static_cast<uint16_t>(i));
                    o.Weight = static_cast<uint16_t>(o.Weight + 1);
                    edit.DeleteObject(o.Number);
                    edit.AddObject(o);
                    name = "Modify Object";
                    break;
                }
                case 3:
                    edit.AppendMessage({static_cast<uint16_t>(i), "A new message."});
                    edit.SortMessages();
                    name = "New Message";
                    break;
                default: {
                    vm::MGameTableEntry e;
                    e.TableEntry = {{vm::op::DONE, 0, 0}};
                    edit.AppendEntry(0, std::move(e));
                    edit.SortTables();
                    name = "Add Entry";
                    break;
                }
            }
            game.ctx.history.Record(name, std::move(edit));
        }
        state.counters["history_MB"] =
            static_cast<double>(game.ctx.history.Bytes()) / (1024.0 * 1024.0);
        state.counters["steps"] = static_cast<double>(game.ctx.history.UndoSteps());
        benchmark::DoNotOptimize(game);
    }
}

std::map<std::string, std::string> SampleFiles() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VM_SOURCE_DIR) +
                                                                 "/examples/sample-game")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

void BM_UndoRedo_SmallEditOfTheSampleGame(benchmark::State& state) {
    Game game(SampleFiles());
    vm::GameEdit edit(game.db);
    edit.SetLocationText(0, "You are on a shingle beach.");
    edit.SortLocations();
    game.ctx.history.Record("Modify Location 1", std::move(edit));
    UndoRedo(state, game);
}

BENCHMARK(BM_ViewEntries_LargestTableOfTheMaximalProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewEntries_TableOf16375Entries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListEntries_TableOf16375Entries_ScanningTheVocabulary)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ViewVocabulary_65535Words)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedo_FirstAddEntrySortingEveryTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedo_DeleteWordOfAMovementNoun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_History_100SmallEditsOfTheMaximalProject)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_UndoRedo_SmallEditOfTheSampleGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
