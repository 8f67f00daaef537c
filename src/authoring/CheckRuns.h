// What the Check window shows, without its widgets: the checker's runs, newest first, each
// with its time and its diagnostics, and which editor a diagnostic's element opens in.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "authoring/Checker.h"

namespace vm::spell {
class Dictionary;
}

namespace vm::check {

struct CheckRun {
    std::string time;  // when it ran, as the window shows it ("18:04:10")
    std::vector<Diagnostic> diagnostics;
    Tally tally;
};

// The runs the window keeps, newest first. A game of tens of thousands of elements can give a
// run hundreds of thousands of diagnostics, so only the last few runs are kept.
class CheckRuns {
  public:
    static constexpr size_t MaxRuns = 10;

    // Checks the game and puts the run on top, the load errors first; the oldest goes beyond
    // MaxRuns.
    // With a dictionary, the spelling notes of every text the player reads follow the checks'.
    const CheckRun& Run(const GameDatabase& db, std::string time,
                        const spell::Dictionary* dictionary = nullptr);
    // Puts a run made elsewhere (MakeRun, in the background) on top, as Run does.
    const CheckRun& Add(CheckRun run);
    // A word added to the author's list: its spelling notes leave every run (the word compared
    // in either case). Answers how many went.
    size_t ForgetMisspelling(std::string_view word);
    // The files start-up could not read completely (LoadErrorDiagnostic), which every run
    // lists before the checks' own diagnostics, as vellumark-cli check does: the game in
    // memory lacks what they held.
    void SetLoadErrors(std::vector<Diagnostic> errors) { loadErrors_ = std::move(errors); }
    const std::vector<Diagnostic>& LoadErrors() const { return loadErrors_; }
    const std::deque<CheckRun>& Runs() const { return runs_; }
    void Clear() { runs_.clear(); }

  private:
    std::deque<CheckRun> runs_;
    std::vector<Diagnostic> loadErrors_;
};

// One run of the checks, the load errors first, and with a dictionary the spelling notes of
// every text the player reads after the checks'. Once `cancel` is set it stops soon, with
// what it found so far.
CheckRun MakeRun(const GameDatabase& db, std::string time,
                 const std::vector<Diagnostic>& loadErrors, const spell::Dictionary* dictionary,
                 const std::atomic<bool>* cancel = nullptr);

// The heading of a run's group: "18:04:10: 1 error, no warnings, 1 note".
std::string RunHeading(const CheckRun& run);

// The editor a double click on a diagnostic opens: Modify Entry on an entry, a table in the
// action table editor, Modify Connections on a location's exit problem (an exit to nowhere, a
// one-way exit), Modify Location on any other of a location, the object form on an object.
// A message or an internal message opens its editor's text box; a word of Find's (`number` its
// position in the vocabulary) the word list with its row current. The settings and the files
// open nothing.
enum class OpenEditor : uint8_t {
    None,
    Table,
    Entry,
    Location,
    Connections,
    Object,
    Message,
    IntMessage,
    Word
};
struct OpenTarget {
    OpenEditor editor = OpenEditor::None;
    uint16_t number = 0;
    uint16_t entry = 0;  // Entry: its position in the table, from 0
    bool operator==(const OpenTarget&) const = default;
};
OpenTarget TargetOf(const Diagnostic& diagnostic);

// How many rows of one run the window lists; the rest is summed up in one row that points to
// vellumark-cli check, which lists everything.
inline constexpr size_t MaxRowsPerRun = 2000;
// "... and 1234 more: vellumark-cli check lists them all", or "" when all are listed.
std::string MoreRowsText(const CheckRun& run);

}  // namespace vm::check
