// The game played in the Test window kept as a transcript test: the lines typed and the
// answers given to the game's boxes, written as tests/last-game.vmt with the replies the game
// gives them, so that the author can rename the file to keep it as a test.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/MessageBox.h"

namespace vm {

struct GameDatabase;
class ProjectDir;

inline constexpr const char* TestsFolder = "tests";
inline constexpr const char* LastGameFile = "last-game.vmt";

// One opening of the Test window, as the player played it.
struct PlayLog {
    std::optional<uint32_t> seed;    // the random seed every draw repeats with, when one does
    std::vector<std::string> lines;  // typed lines and box answers in order, game characters
    size_t typed = 0;                // of them, lines the player typed
    // What the debugger changed while lines stood at stops ("turn 3: flag 11 set to 5"): a test
    // played from the recording does not make those changes.
    std::vector<std::string> changes;
    void Typed(const std::string& line);
    void BoxAnswered(MsgButtons buttons, MsgAnswer answer);
};

// The transcript of the game: a comment, the seed when one is known, and each line with the
// replies that `db` gives it as vellumark-cli test plays it (they are the replies the player
// saw, unless the game drew random numbers from a generator that reseeds from the clock).
// nullopt when nothing was typed.
std::optional<std::string> RecordedTranscript(const GameDatabase& db, const PlayLog& log);

// Writes the recording into the project's tests folder (made when missing). Answers "" when it
// was written or there was nothing to record, else the message for the author.
std::string SaveLastGame(ProjectDir& dir, const GameDatabase& db, const PlayLog& log);

}  // namespace vm
