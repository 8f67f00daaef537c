// The inside of a test game, shared by the executor, the conditions and the actions: the stores
// it plays (by reference), the output model it writes to, the desktop seams, the game state
// (flags and bulbs), the runtime flags that tell the table scan to stop, and the budgets that
// bound one turn's table runs. The turn cycle (GameRuntime) owns one and is all that the Test
// window and the command line see of it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/GameDatabase.h"
#include "runtime/GameOutput.h"
#include "runtime/GameState.h"
#include "runtime/RuntimeObserver.h"

namespace vm {

class Beep;
class MessageBox;
class Pause;
class Random;
class RuntimeObserver;
class Title;
class Trace;
class WordLookup;

// A table run nested deeper than this (through TABLE and DESC) does not start.
inline constexpr int MaxTableDepth = 256;
// Table runs allowed for one typed line (or one start of a game). Nesting is bounded, but
// tables that run each other several times each can still grow exponentially within that
// depth; past this many runs the rest of the turn's runs do not start, so no game can hang
// the program. A real game needs a handful of runs a turn.
inline constexpr long MaxTableRunsPerTurn = 10000;

struct RuntimeSeams {
    MessageBox& Box;
    Trace& Tracer;
    Title& AppTitle;
    Beep& Beeper;
    Random& Rng;
};

class RuntimeState {
  public:
    RuntimeState(GameDatabase& db, GameOutput& output, RuntimeSeams seams);
    ~RuntimeState();
    RuntimeState(const RuntimeState&) = delete;
    RuntimeState& operator=(const RuntimeState&) = delete;

    GameDatabase& Db;
    GameOutput& Output;
    RuntimeSeams Seams;
    // Told what the game does as it plays (not owned); nullptr for none.
    RuntimeObserver* Observer = nullptr;
    // Whether the trace keeps its lines: when it does not, the busy paths do not make them.
    const bool Traces;

    // --- Game state ---
    // Replaced by every InitGameState; cleared stores exist from construction on.
    std::unique_ptr<MGameFlags> Flags;
    std::unique_ptr<MGameBulbs> Bulbs;
    uint16_t GetFlag(uint16_t n) const { return Flags->GetFlag(n); }
    void SetFlag(uint16_t n, uint16_t value) {
        const bool heard = Observer && Observer->hearsWrites;
        const uint16_t before = heard ? Flags->GetFlag(n) : 0;
        Flags->SetFlag(n, value);
        if (Written) Written->flags.push_back(n);
        if (heard) Observer->FlagWritten(n, before, Flags->GetFlag(n));
    }
    bool GetBulb(uint16_t n) const { return Bulbs->GetBulb(n); }
    void TurnOnBulb(uint16_t n) {
        const bool heard = Observer && Observer->hearsWrites;
        const bool before = heard && Bulbs->GetBulb(n);
        Bulbs->TurnOnBulb(n);
        if (Written) Written->bulbs.push_back(n);
        if (heard) Observer->BulbWritten(n, before, Bulbs->GetBulb(n));
    }
    void TurnOffBulb(uint16_t n) {
        const bool heard = Observer && Observer->hearsWrites;
        const bool before = heard && Bulbs->GetBulb(n);
        Bulbs->TurnOffBulb(n);
        if (Written) Written->bulbs.push_back(n);
        if (heard) Observer->BulbWritten(n, before, Bulbs->GetBulb(n));
    }
    // The numbers of the flags and bulbs written since it was last emptied, while one is set
    // (not owned): a search that returns to a saved state undoes only what a line wrote.
    struct WriteLog {
        std::vector<uint16_t> flags, bulbs;
    };
    WriteLog* Written = nullptr;
    // Fresh flags and bulbs, the player at the start location, the output area cleared and
    // every object at its start location (flags 2 and 3 counting the carried and worn ones).
    void InitGameState();

    // --- Runtime flags shared by the executor, the actions and the turn cycle ---
    bool Done = false;
    bool NewText = false;
    bool GameEnded = false;
    bool PlayAgain = false;
    // Set by END. GameEnded is cleared by every table run that follows, but once the player has
    // answered END's box the game is over: the turn cycle runs nothing more of the line and
    // acts on the answer (PlayAgain) at once.
    bool EndAnswered = false;
    // PAUSE waits only while this is set; a search that plays turns no one watches clears it.
    bool Waits = true;
    // What waits for PAUSE (not owned); nullptr: PAUSE does not wait.
    Pause* Pauser = nullptr;

    // --- Budgets of one turn: counted from zero at every typed line and every start of a game ---
    void StartTurnBudget() {
        TableRuns = 0;
        BudgetTraced = false;
    }
    long TableRunBudget = MaxTableRunsPerTurn;  // tests lower it
    int TableDepth = 0;                         // table runs under way, one inside the other
    long TableRuns = 0;                         // table runs started this turn
    bool BudgetTraced = false;                  // the trace has said that the budget ran out

    // --- Output helpers ---
    void AddText(const std::string& text, bool lineEnd) { Output.AddText(text, lineEnd); }
    void CLS() { Output.CLS(); }
    // Internal message n with "_" and "&" replaced by the names of the objects the input
    // names (none when the noun flag is 0: the character stays); ends the line.
    void DoIntMess(uint16_t n);
    // The text DoIntMess would write, without writing it.
    std::string IntMessText(uint16_t n) const;
    // One line to the debug trace.
    void TraceLine(const std::string& line);

    // --- Parser (over this game's vocabulary, flags and trace) ---
    // The vocabulary does not change while a game runs, so the start of a game indexes it;
    // before the first game the parser asks the store itself.
    void IndexWords();
    std::vector<std::string> SplitLine(std::string_view line);
    void AnalysePhrase(std::string_view phrase);
    // The word flags 16 to 22 that AnalysePhrase would set, without setting them or tracing.
    std::array<uint16_t, 7> PhraseWords(std::string_view phrase);

  private:
    const WordLookup& Words();
    void ReportWords(const std::vector<std::string>& phrases);
    std::unique_ptr<WordLookup> words_;
};

}  // namespace vm
