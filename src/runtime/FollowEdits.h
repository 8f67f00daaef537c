// Playing a test game again from its start with the lines typed so far, after the game was
// changed (the Test window following the editors) or a line was taken back. The replay keeps to
// what the lines meant: it ends before a line that uses a word the parser no longer knows, and
// at a turn whose boxes are no longer the ones that were answered (a box not asked any more,
// or one asked that has no answer); the lines from there are left out. The replies of each
// turn are kept whole, so that the first turn that now replies differently can be found.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/GameOutput.h"
#include "runtime/Parser.h"
#include "runtime/PlayUndo.h"

namespace vm {

class GameTurns;
struct GameDatabase;

// The words of `line` that the parser knows, in order, each phrase's end as "|": what the line
// says to a game of that vocabulary.
std::vector<std::string> KnownWords(const WordLookup& words, std::string_view line);
// Whether every word known `then` is still known `now`, in the same order and phrases.
bool StillKnown(const std::vector<std::string>& then, const std::vector<std::string>& now);

// Every line a game wrote, turn by turn (its start, then each typed line), kept whole, though
// the output area shows only its last lines. It watches the output as a view and passes every
// change on to the view it wraps.
class TurnTranscript final : public OutputView {
  public:
    explicit TurnTranscript(OutputView* inner = nullptr) : inner_(inner) {}
    void SetInner(OutputView* inner) { inner_ = inner; }

    // A new game: what follows is its start.
    void Restart();
    // A typed line is about to be played: what follows is its turn.
    void TurnBegins();
    // Turns begun: the start and one for each line.
    size_t Turns() const { return starts_.size(); }
    // The lines turn `t` wrote; a clearing of the area (CLS) as "\f".
    std::vector<std::string> Reply(size_t t) const;
    // Which of the `shown` lines now in the output area turn `t` wrote: [first, last), empty
    // when none of them is on screen.
    std::pair<size_t, size_t> ShownLines(size_t t, size_t shown) const;

    void LineAppended(const std::string& line) override;
    void FirstLineRemoved() override;
    void LastLineRemoved() override;
    void Cleared() override;
    void ColoursChanged() override;

  private:
    OutputView* inner_;
    std::vector<std::string> lines_;
    std::vector<size_t> starts_;  // where each turn's lines begin in lines_
};

// The first of the first `turns` turns whose reply differs between two games; nullopt when
// they all reply alike.
std::optional<size_t> FirstChangedTurn(const TurnTranscript& before, const TurnTranscript& now,
                                       size_t turns);

// Where and why a replay ended.
struct PlayedAgain {
    enum class End : uint8_t {
        Whole,       // every line played
        Word,        // the line at `at` uses a word the parser no longer knows
        BoxGone,     // the turn at `at` no longer asks a box that was answered
        BoxNew,      // the turn at `at` asks a box that has no answer
        GameClosed,  // the turn at `at` ends the game
    };
    End end = End::Whole;
    size_t at = 0;     // the turn where it ended: 0 the start, k the k-th line
    size_t stand = 0;  // lines that stand
    size_t typed = 0;  // lines the script had
    std::string word;  // End::Word: the word no longer known
    // The game waits for a box of its start that has no answer: the window shows it.
    bool startWaits = false;
};

// What the player's side hears of the replay, as it would of a game played live.
struct PlayAgainHooks {
    // A game is about to start from nothing (again, when the replay ends early and the lines
    // that stand are played once more).
    std::function<void()> restart;
    // A line about to be played, with its known words.
    std::function<void(const std::string& line, std::vector<std::string> known)> typed;
    // A box answered from the script.
    std::function<void(MsgButtons buttons, MsgAnswer answer, const std::string& caption)> answered;
};

// Starts `game` and plays `script` on it, its boxes answered from the script in order, its
// pauses not waited. A turn that breaks the script ends it (see PlayedAgain): a line with a
// word the game no longer knows is not played; any other turn that breaks it is taken back by
// playing the lines before it once more. The game's start always stands; when it asks a box
// that has no answer the game is left waiting for it.
PlayedAgain PlayAgain(GameTurns& game, const PlayUndo::Script& script, const PlayAgainHooks& hooks);

// The same replay a few turns at a time, so that a long one on a large game leaves the
// program's thread between its slices. Nothing else may play or change the game before it ends:
// a replay whose game changed is dropped and begun again.
class PlayingAgain {
  public:
    PlayingAgain(GameTurns& game, PlayUndo::Script script, PlayAgainHooks hooks);
    // Plays on, turn by turn, until `enough` says so after a turn or the replay has ended;
    // true once it has ended.
    bool PlayOn(const std::function<bool()>& enough);
    bool Ended() const { return ended_; }
    const PlayedAgain& Result() const { return result_; }
    // Turns played in this attempt so far, and the lines it plays in all.
    size_t At() const { return next_; }
    size_t Of() const { return attempt_.lines.size(); }

  private:
    // One turn: the start, or the next line; true when the attempt has ended.
    bool Turn();
    void Begin(const PlayUndo::Script& script);

    GameTurns& game_;
    const PlayUndo::Script script_;
    const PlayAgainHooks hooks_;
    PlayUndo::Script attempt_;  // the whole script, then the lines before a turn that broke it
    bool again_ = false;        // playing the lines before the turn that broke the script
    bool started_ = false;      // the attempt's start is played
    size_t next_ = 0;           // the attempt's next line
    size_t answer_ = 0;         // its next answer
    std::optional<WordLookup> words_;
    PlayedAgain played_;  // the attempt's
    PlayedAgain result_;
    bool ended_ = false;
};

// The note that tells the author where a replay ended and how many lines it left out; empty
// for a replay that played every line.
std::string PlayedAgainNote(const PlayedAgain& played, const PlayUndo::Script& script);

}  // namespace vm
