// Transcript test files: a game's walkthrough as plain UTF-8 text, read into the lines to type,
// the replies expected and the checks to make, and written back with new replies (bless).
//
//   @seed N / @width N   at the top: the random seed (default 0) and the wrap width (0: none)
//   # TEXT               a comment
//   > LINE               a line the player types (or the answer to a box the reply showed)
//   ~ TEXT / !~ TEXT     some line of the reply contains TEXT / none does
//   ? flag N = V         also !=, < and >; ? at N; ? object N at L; ? carrying N
//   any other line       a line of the reply to the last typed line (before the first: the
//                        start of the game); "\" in front keeps a line that would read as a
//                        directive, or an empty first line of the start, a reply line
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameCharset.h"  // GameToUtf8, Utf8ToGame

namespace vm {

// The extension of a transcript test file.
inline constexpr const char* TranscriptExtension = ".vmt";

struct TranscriptCheck {
    enum class Kind { Contains, Lacks, Flag, At, ObjectAt, Carrying };
    Kind kind = Kind::Contains;
    std::string text;     // Contains and Lacks, in the game's characters
    uint16_t number = 0;  // the flag, location or object
    uint16_t value = 0;   // the flag's value or the object's location
    char op = '=';        // of a flag: '=', '!' (!=), '<' or '>'
    int line = 0;         // in the file
    std::string source;   // the line as written (in the game's characters), to name the check
};

// The start of the game (typed empty, line 0) or one typed line, with what follows it.
struct TranscriptTurn {
    int line = 0;
    std::string typed;               // in the game's characters
    std::vector<std::string> reply;  // expected lines, trailing spaces and empty lines dropped
    bool hasReply = false;           // the file gives reply lines for this turn
    std::vector<TranscriptCheck> checks;
};

struct Transcript {
    uint32_t seed = 0;
    size_t width = 0;
    TranscriptTurn start;
    std::vector<TranscriptTurn> turns;

    // The file as read, for writing it back with other replies.
    enum class Role { Header, Comment, Blank, Typed, Reply, Check };
    struct SourceLine {
        std::string text;  // as written, without its line end
        std::string end;   // its line end as written: LF, CR LF, CR, or none at the end
        Role role;
        int turn;  // -1: the start; otherwise the index in turns
    };
    std::vector<SourceLine> source;
    std::string newline;  // the file's first line end (LF when it has none)
    bool bom = false;     // the file begins with a byte order mark
};

struct TranscriptError {
    int line = 0;  // 0: the file as a whole
    std::string what;
};

// Reads a transcript from the bytes of its file: the transcript, or the first error.
struct TranscriptParse {
    std::optional<Transcript> transcript;
    TranscriptError error;
};
TranscriptParse ParseTranscript(std::string_view bytes);

// Whether the reply of a turn is compared: when the file gives reply lines for it, and for a
// typed line (not the start) that has no checks either, which then expects no reply.
bool ReplyCompared(const TranscriptTurn& turn, bool start);

// Which turns bless writes anew: only those whose compared reply the game no longer gives
// (test --bless, the Tests window's Accept Replies); or every turn whose lines differ, the
// start and turns of checks alone included (a recording or a walkthrough made from bare
// typed lines).
enum class BlessScope { FailingTurns, EveryTurn };

// The file again with `replies` (one per turn played, the start first, in the game's
// characters) in the turns that `scope` names. Within such a turn the lines the old and the new
// reply share stay as written, the others are dropped or added in their place, so comments and
// checks among the reply keep their place; every other line, and the line ends, stay byte for
// byte: a file with no turn to write comes back as it was read.
std::string BlessedTranscript(const Transcript& t,
                              const std::vector<std::vector<std::string>>& replies,
                              BlessScope scope);

// `line` without its trailing spaces.
std::string_view TrimRight(std::string_view line);

}  // namespace vm
