// Finding across the whole game: a text (plain, whole word, either case, or a regular
// expression) in every text the game holds, in its entries' keys and condacts, and in its
// words with every place that uses them; and the entries that name one element ("every entry
// that uses message 12", "every entry that sets flag 40"). The Find window and `vellumark-cli
// find` both ask here. Texts and patterns are the game's own bytes (Windows-1252).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/CheckRuns.h"
#include "database/GameDatabase.h"

namespace vm::find {

// Where a hit stands. The order is the order of the results.
enum class Where : uint8_t {
    Word,
    Location,
    ObjectName,
    ObjectPresent,
    ObjectDescription,
    Message,
    IntMessage,
    Entry,
    Exit,    // an exit that leads to a location (a reference only)
    Object,  // an object that names a word or starts at a location (a reference only)
};

// The parts of the game a search looks in; every part by default.
struct Scope {
    bool words = true;
    bool locations = true;
    bool objects = true;  // short names, present strings and descriptions
    bool messages = true;
    bool intMessages = true;
    bool entries = true;  // keys and condacts, as "OPEN DOOR" and "MES 12"
};

struct Query {
    std::string pattern;  // game bytes
    bool wholeWord = false;
    bool matchCase = false;
    bool regex = false;  // ECMAScript syntax, without back-references
    Scope scope;
};

struct Hit {
    Where where = Where::Message;
    uint16_t number = 0;  // the element's number; an entry's or an exit's table or location
    uint16_t entry = 0;   // an entry's position in its table from 1; an exit's number 1..14
    uint32_t line = 0;    // the line of a text from 1, or an entry's condact from 1 (0: its keys)
    std::string text;     // that line, or what refers to the element searched for
    size_t column = 0;    // where the match starts in `text` (bytes)
    size_t length = 0;    // its length; 0 for a place that uses a found word
    uint16_t word = NoneIndex;  // for a use of a word: the word's position in the vocabulary
    std::string use;            // for a reference: how the element is used ("verb", "MES")
};

// Why a pattern cannot be used ("" when it can): an empty one, a regular expression that does
// not parse or that uses back-references.
std::string PatternProblem(const Query& query);

// Hands every match of the query to `sink`, in the order of Where and then of each store's
// list; a word that matches brings every entry and object that uses it right after it. Stops
// when `sink` answers false or `cancel` (looked at between lines) is set. Answers
// PatternProblem's text, and finds nothing, for a pattern that cannot be used.
using Sink = std::function<bool(Hit&&)>;
std::string Search(const GameDatabase& db, const Query& query, const Sink& sink,
                   const std::atomic<bool>* cancel = nullptr);

// The hits of a search kept for a window: at most `maxHits`, and how many there were in all.
struct Result {
    std::vector<Hit> hits;
    size_t total = 0;   // hits found, kept or not
    std::string error;  // the pattern's problem; then there are no hits
};
inline constexpr size_t MaxKeptHits = 20000;
Result Collect(const GameDatabase& db, const Query& query, size_t maxHits = MaxKeptHits,
               const std::atomic<bool>* cancel = nullptr);

// An element that condacts and other elements name by number.
enum class Kind : uint8_t { Location, Message, IntMessage, Object, Table, Flag, Bulb, Word };
// How a condact uses a flag or a bulb: sets it, reads it, or both (PLUS reads what it adds to).
enum class Access : uint8_t { Any, Reads, Writes };

struct Reference {
    Kind kind = Kind::Message;
    uint16_t value = 0;  // for a word, the word's position in the vocabulary
    Access access = Access::Any;
};

// Parses "message 12", "flag 40", "object 3", "location 5", "table 2", "bulb 7",
// "intmess 4", "word OPEN" (the words' types and cases as the vocabulary holds them). nullopt
// with `error` set for anything else.
std::optional<Reference> ParseReference(const GameDatabase& db, std::string_view text,
                                        std::string& error);

// Every entry's condact that names the element (for a flag or bulb, as `access` says), and,
// for a location, the exits that lead there and the objects that start there; for a word, the
// entries keyed on it or naming it and the objects it names.
std::vector<Hit> References(const GameDatabase& db, const Reference& reference);

// Whether a condact's data item `item` (1 or 2) is a flag or bulb that the condact writes,
// and whether it reads it. Items of other kinds are only read.
bool WritesItem(int opcode, int item);
bool ReadsItem(int opcode, int item);

// The editor a double click on a hit opens, as the Check window's rows do: the table of an
// entry, the location of a text or an exit, the object of a name, a present string, a
// description or a use, a message's or an internal message's text box, a word's row in the
// word list.
check::OpenTarget TargetOf(const Hit& hit);

// A condact as Find reads it: "MES 12", "LET 40 3", "?77 1 2" for an opcode outside the
// language.
std::string CondactLine(const MGameCondAct& condact);

// How one hit is named in the results: "message 12", "table 1, entry 3 (OPEN DOOR)",
// "word OPEN (verb 20)", "object 5, description".
std::string ElementName(const GameDatabase& db, const Hit& hit);
// One line of results: "message 12, line 2: You see a lantern." or, for a use of a word,
// "  table 1, entry 3 (OPEN DOOR): verb". Game bytes.
std::string FormatHit(const GameDatabase& db, const Hit& hit);

}  // namespace vm::find
