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
    std::string source;   // the line as written, to name the check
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
        Role role;
        int turn;  // -1: the start; otherwise the index in turns
    };
    std::vector<SourceLine> source;
    bool crlf = false;  // the file ends its lines with CR LF
    bool bom = false;   // the file begins with a byte order mark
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

// The file again, with `replies` (one per turn, the start first, in the game's characters) in
// place of the reply lines it had; headers, comments, checks and the blank lines that end each
// turn stay where they were.
std::string BlessedTranscript(const Transcript& t,
                              const std::vector<std::vector<std::string>>& replies);

// Between the game's 8-bit characters (Windows-1252 over Latin-1) and UTF-8. A character with
// no 8-bit form answers nullopt and `bad` its code point.
std::optional<std::string> Utf8ToGame(std::string_view utf8, uint32_t& bad);
std::string GameToUtf8(std::string_view game);

// `line` without its trailing spaces.
std::string_view TrimRight(std::string_view line);

}  // namespace vm
