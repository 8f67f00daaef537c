// The game checker: reads a whole game and reports what is wrong with it before it is played,
// one diagnostic per problem, in the form compilers use ("FILE: ELEMENT: SEVERITY: TEXT
// [check-name]"). Errors are references that lead nowhere (a message, object, location or
// table that the game does not hold, a flag beyond the usable range, a key that is no word);
// warnings are parts of the game that can never come into play; notes are things an author
// may have meant, but often did not (a one-way exit, a message nothing writes).
//
// The checks only read the game; each is one function in the table of checks, which also
// fixes the order of the report: errors first, then warnings, then notes.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/GameDatabase.h"

namespace vm::check {

enum class Severity : uint8_t { Error, Warning, Note };

// "error", "warning", "note".
const char* SeverityName(Severity severity);

// What a diagnostic is about, so that the desktop can open the element in its editor.
enum class ElementKind : uint8_t {
    File,      // a project file as a whole (a load error)
    Settings,  // PROJECT.MSC: the start location
    Word,      // `number` is the value, `wordType` its type
    Location,  // `number`
    Object,    // `number`
    Message,   // `number`
    Table,     // `number`
    Entry,     // table `number`, the entry at position `entry` (from 0) in that table
};

struct Diagnostic {
    std::string file;     // the project file the element is stored in, e.g. "Project.Tab"
    std::string element;  // e.g. "table 3, entry 12 (GET LAMP)"
    Severity severity = Severity::Error;
    std::string text;   // e.g. "MES 40: there is no message 40"
    std::string check;  // e.g. "missing-message"
    ElementKind kind = ElementKind::File;
    uint16_t number = 0;
    uint16_t entry = 0;
    // An entry's finding about one of its condacts: that condact's index, from 0; 65535 when
    // the finding is about the entry as a whole.
    uint16_t condact = 0xFFFF;
    WordType wordType = WordType::None;
    // A spelling note: the misspelt word and the spellings suggested (game bytes).
    std::string word;
    std::vector<std::string> suggestions;
    bool operator==(const Diagnostic&) const = default;
};

struct CheckContext;

struct Check {
    const char* name;  // the check-name of its diagnostics
    Severity severity;
    const char* summary;  // one line for the help and the README
    void (*run)(const CheckContext& context, std::vector<Diagnostic>& out);
};

// Every check, in the order the report lists their diagnostics.
std::span<const Check> AllChecks();

// Runs every check on the game. Texts hold the game's own 8-bit characters, as the stores do.
// A run in the background stops between two checks once `cancel` is set (what it found is
// then incomplete).
std::vector<Diagnostic> CheckGame(const GameDatabase& db,
                                  const std::atomic<bool>* cancel = nullptr);
// The same, handing each check's diagnostics to `each` as soon as the check has run (in report
// order; `each` may take them away), so that a large report need not be held whole.
void CheckGame(const GameDatabase& db,
               const std::function<void(std::vector<Diagnostic>& found)>& each,
               const std::atomic<bool>* cancel = nullptr);

// The locations the player can reach from the start, by number (65,536 slots): through the
// exits of directions 1 to 13 and through GOTO (and LET 4), a GOTO in an entry that tests AT x
// leading on from x and any other from anywhere. Empty when the start location does not exist.
// The checker's warnings and the map's shading both come from this.
std::vector<bool> ReachableLocations(const GameDatabase& db);

// Counts by severity.
struct Tally {
    size_t errors = 0, warnings = 0, notes = 0;
};
Tally Count(const std::vector<Diagnostic>& diagnostics);
// "1 error, 2 warnings, no notes".
std::string TallyText(const Tally& tally);

// The text form of one diagnostic, "FILE: ELEMENT: SEVERITY: TEXT [check-name]", as UTF-8 on
// one line: the game's bytes become their characters, and control characters (a line break
// inside a name) are written \r, \n, \t or \xHH. `fileDir` is put before the file's name,
// e.g. "games/keeper/" (empty for the working directory).
std::string FormatDiagnostic(const Diagnostic& diagnostic, std::string_view fileDir = {});
// The game's bytes as FormatDiagnostic writes an element or a text: UTF-8 on one line,
// appended to `out`.
void AppendPrintableText(std::string& out, std::string_view gameBytes);

// A project file that could not be read completely, as the report lists it before the checks'
// own diagnostics: an error of the file (check "load-error") whose text is the load error box
// `box` on one line, without its first paragraph (that the file could not be read completely,
// which the text begins with) and its last (what is done with the file).
Diagnostic LoadErrorDiagnostic(const std::string& fileName, const std::string& box);

// The whole report as one JSON document (UTF-8):
//   {"diagnostics": [{"file": ..., "element": ..., "severity": ..., "text": ..., "check": ...,
//     "kind": ..., "number": ..., "entry": ..., "wordType": ..., "word": ...,
//     "suggestions": [...]}, ...],
//    "errors": N, "warnings": N, "notes": N}
std::string FormatJson(const std::vector<Diagnostic>& diagnostics, std::string_view fileDir = {});
// One diagnostic of that list: {"file": ..., "element": ..., ...}. `file` replaces the
// diagnostic's own file name when it is given (the name the disk spells).
std::string FormatJsonDiagnostic(const Diagnostic& diagnostic, std::string_view fileDir = {},
                                 std::string_view file = {});
// What ends that list: "],\n" and the counts.
std::string FormatJsonEnd(const Tally& tally, bool empty);

// A JSON string literal of the game's bytes (quotes included).
std::string JsonString(std::string_view gameBytes);

}  // namespace vm::check
