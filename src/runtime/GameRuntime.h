// One test game: the stores it plays (by reference), its flags and bulbs, the output area's
// model, the runtime flags shared by the executor and the turn cycle, and the desktop seams
// (message boxes, trace, title, beep, random). The turn cycle (StartGame, RunLine), the table
// scan and the executor are members; the object and other actions are free functions over it
// (ObjectActions.h, OtherActions.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/GameDatabase.h"
#include "runtime/GameOutput.h"
#include "runtime/GameState.h"

namespace vm {

class Beep;
class MessageBox;
class Random;
class Title;
class Trace;
class WordLookup;

// Result codes of the turn cycle's routines.
inline constexpr int16_t ConnectMoved = 30000;
inline constexpr int16_t ConnectNoExit = -4;
inline constexpr int16_t ConnectFailed = 0;
inline constexpr int16_t TablesNewText = -4;
inline constexpr int16_t TablesNormal = 0;
inline constexpr int16_t PhraseMoved = 30000;
inline constexpr int16_t PhraseNormal = 0;
// Results of ExecuteEntry.
inline constexpr int16_t EntryGameEnded = -1;
inline constexpr int16_t EntryNewText = -2;
inline constexpr int16_t EntryNormal = 0;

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

class GameRuntime {
  public:
    GameRuntime(GameDatabase& db, OutputLayout& layout, RuntimeSeams seams);
    ~GameRuntime();

    GameDatabase& Db;
    RuntimeSeams Seams;
    GameOutput Output;

    // Replaced by every InitGameState; cleared stores exist from construction on.
    std::unique_ptr<MGameFlags> Flags;
    std::unique_ptr<MGameBulbs> Bulbs;

    // Runtime flags shared by the executor and the turn cycle.
    bool Done = false;
    bool NewText = false;
    bool GameEnded = false;
    bool PlayAgain = false;
    // Set by END. GameEnded is cleared by every table run that follows, but once the player has
    // answered END's box the game is over: the turn cycle runs nothing more of the line and
    // acts on the answer (PlayAgain) at once.
    bool EndAnswered = false;

    // Test window hooks: emptying its input line and closing it after END answered No.
    // Either may be left empty.
    std::function<void()> ClearInput;
    std::function<void()> CloseWindow;
    // Set when the game ended without a new game (the window closes); cleared by StartGame.
    bool Closed = false;

    // --- Game state ---
    uint16_t GetFlag(uint16_t n) const { return Flags->GetFlag(n); }
    void SetFlag(uint16_t n, uint16_t value) { Flags->SetFlag(n, value); }
    bool GetBulb(uint16_t n) const { return Bulbs->GetBulb(n); }
    void TurnOnBulb(uint16_t n) { Bulbs->TurnOnBulb(n); }
    void TurnOffBulb(uint16_t n) { Bulbs->TurnOffBulb(n); }
    void InitGameState();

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

    // --- Test window ---
    // What the window does each time it is shown: clears GameEnded and PlayAgain and closes
    // the open line.
    void WindowShown();

    // --- Turn cycle ---
    void StartGame();
    void RunLine(const std::string& line);  // an empty line is ignored
    int16_t ProcessPhrase(const std::string& phrase);
    int16_t ProcessActionTables(uint16_t table, bool matchWords);
    void DescribeLocation();
    int16_t DoConnect(uint16_t flag, uint16_t direction);
    void ShowPrompt();

    // --- Parser (over this game's vocabulary, flags and trace) ---
    // The vocabulary does not change while a game runs, so StartGame indexes it; before the
    // first game the parser asks the store itself.
    std::vector<std::string> SplitLine(std::string_view line);
    void AnalysePhrase(std::string_view phrase);

    // --- Executor ---
    int16_t ExecuteEntry(const MGameTableEntry& entry, bool matchWords);

  private:
    bool ExecuteCondition(const MGameCondAct& c);
    // Runs one action; answers false when it failed the entry (fail is set).
    bool ExecuteAction(const MGameCondAct& c, bool matchWords, bool& leave);

    const WordLookup& Words();
    // After a line or the start of a game: when END was answered, Yes starts a new game (again
    // while a new game's first description ends it too), No ends the game and closes the window.
    void ActOnEnd();

    // Counted from zero at every typed line and every start of a game.
    void StartTurnBudget() {
        tableRuns_ = 0;
        budgetTraced_ = false;
    }

    int tableDepth_ = 0;
    long tableRuns_ = 0;
    bool budgetTraced_ = false;

public:
    long TableRunBudget = MaxTableRunsPerTurn;  // tests lower it
    std::unique_ptr<WordLookup> words_;
};

}  // namespace vm
