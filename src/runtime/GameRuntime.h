// One test game as the Test window and the command line see it: the output area's model they
// show, starting a game when the window opens, each line the player types, and whether the
// game has closed the window. It owns the turn cycle; the stores, game state, runtime flags
// and budgets that the executor and the actions share are its inner state (RuntimeState.h).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "runtime/GameOutput.h"
#include "runtime/RuntimeObserver.h"
#include "runtime/RuntimeState.h"

namespace vm {

// A test game needs a word, a location, an action table, an internal message and a starting
// location other than 0; whether that location still exists is not checked.
bool CanStartTest(const GameDatabase& db);

class GameRuntime {
  public:
    GameRuntime(GameDatabase& db, OutputLayout& layout, RuntimeSeams seams);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    // The output area's model, for the views that show it.
    GameOutput Output;

    // What the window does each time it is shown: clears GameEnded and PlayAgain and closes
    // the open line.
    void WindowShown();
    // A new game: the start location described, table 2 run and the prompt shown.
    void StartGame();
    // One line the player typed; an empty line is ignored.
    void RunLine(const std::string& line);

    // A line cut into phrases and their words looked up once, to be played many times (a search
    // of the game's states): playing it is RunLine without the parser's work, its trace lines
    // and the observer's WordTyped. The vocabulary must not change in between.
    struct PreparedLine {
        std::string text;
        std::vector<std::array<uint16_t, 7>> phrases;  // flags 16 to 22 for each phrase
    };
    PreparedLine Prepare(const std::string& line);
    void RunPrepared(const PreparedLine& line);

    // Set when the game ended without a new game (the window closes); cleared by StartGame.
    bool Closed = false;
    // Test window hooks: emptying its input line after each line and closing it after END
    // answered No. Either may be left empty.
    std::function<void()> ClearInput;
    std::function<void()> CloseWindow;

    // Told what the game does as it plays (not owned); nullptr for none.
    void SetObserver(RuntimeObserver* observer) { state_.Observer = observer; }

    // The inner state, for tests that drive the executor and the actions directly.
    RuntimeState& State() { return state_; }

  private:
    // The turn of one line: `split` cuts it into phrases and answers how many, `analyse(k)`
    // sets the word flags of phrase k.
    void RunPhrases(const std::string& line, const std::function<size_t()>& split,
                    const std::function<void(size_t)>& analyse);
    // The phrase whose words are in flags 16 to 22.
    int16_t ProcessPhrase();
    void ShowPrompt();
    // The turn cycle's own description of the player's location (the start, a move).
    void Describe();
    // After a line or the start of a game: when END was answered, Yes starts a new game (again
    // while a new game's first description ends it too), No ends the game and closes the window.
    void ActOnEnd();

    RuntimeState state_;
};

}  // namespace vm
