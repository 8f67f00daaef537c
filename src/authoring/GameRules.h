// The rules every element of a game keeps when the editors and the entry compiler make it,
// as the text form of a game checks them: export to say what a text cannot carry, import to
// refuse a text that would give the game what the program could not have made. Each check
// answers an empty text when the value keeps the rule, else why it does not, as a phrase that
// follows the element's name ("word NORTHWARDLY is 11 characters long; ...").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/GameDatabase.h"

namespace vm::rules {

inline constexpr uint8_t VerbType = 1;
inline constexpr uint8_t NounType = 2;
inline constexpr uint8_t AdjectiveType = 4;

// Location, object, message, internal message and table numbers run from 1 to 65,500.
std::string NumberProblem(uint32_t number);
// The starting location of the settings: the options' number box runs from 0 to 65,500; the
// location need not exist (a new game starts at 0, and deleting a location leaves it).
std::string StartLocationProblem(uint16_t start);

// A word as the new-word dialog takes it: 1 to 10 characters, no space or control character,
// no small letter that the word box turns into a capital; a type of the seven; a value from
// 1 to 65,500.
std::string WordTextProblem(std::string_view word);
std::string WordTypeProblem(uint8_t type);
std::string WordValueProblem(uint16_t value);

// A text of a binary file (`file`: "location", "object", "message") holds at most `limit`
// characters and no byte 26, which ends a text there. `what` names the text ("text", "short
// name", ...).
std::string StoredTextProblem(std::string_view text, size_t limit, const char* what,
                              const char* file);
// An internal message is one line of Project.Int of at most 250 characters.
std::string IntMessageTextProblem(std::string_view text);
// A weight or value as the object form's number boxes take it: 0 to 65,500.
std::string AmountProblem(uint16_t amount);

// Which elements the game holds, by number, and the words by value and type: the lookups of
// the checks below, made once for a whole game (the stores' own lookups scan their lists).
class GameIndex {
  public:
    explicit GameIndex(const GameDatabase& db);
    bool HasLocation(uint16_t n) const { return locations_[n]; }
    bool HasMessage(uint16_t n) const { return messages_[n]; }
    bool HasIntMessage(uint16_t n) const { return intMessages_[n]; }
    bool HasObject(uint16_t n) const { return objects_[n]; }
    bool HasTable(uint16_t n) const { return tables_[n]; }
    // The last word in list order with this value and type, as WordOfValue finds it; nullptr
    // when there is none.
    const MGameVocab* WordOf(uint16_t value, uint8_t type) const;
    // Whether a noun, adverb, adjective or preposition, the words data items name, has it.
    bool HasOperandWord(uint16_t value) const { return operandWords_[value]; }

  private:
    const GameDatabase& db_;
    std::vector<bool> locations_, messages_, intMessages_, objects_, tables_, operandWords_;
    std::vector<int32_t> words_;  // word position by type * 65536 + value; -1 none
};

// References that the editors only ever store when the element exists.
std::string ExitProblem(uint16_t destination, const GameIndex& index);
std::string ObjectStartProblem(uint16_t start, const GameIndex& index);
std::string ObjectWordProblem(uint16_t value, uint8_t type, const GameIndex& index);
std::string EntryKeyProblem(uint16_t key, uint8_t type, const GameIndex& index);

// An entry checked and compiled as the action table editor's Add Entry compiles it, with one
// allowance: a data item naming a location, message, internal message, object or table that
// the game does not hold passes when its number is one such an element can have, because the
// editors keep an entry when the element it names is deleted later.
//
// The compiler checks a data item by looking its number up in the stores. It is given a view
// of the game that holds, of every number written in the entry, the elements of that number
// (and the words of that value): the same answers the whole game gives, without the compiler
// scanning tens of thousands of elements for each data item.
class EntryChecker {
  public:
    explicit EntryChecker(const GameIndex& index);

    // Whether the condact can be written as entry text that compiles back to it: a keyword of
    // the catalogue, no data beyond what the keyword takes, data items the compiler accepts.
    std::string CondActProblem(const MGameCondAct& condact);

    // Compiles one line of entry text. On failure `why` holds the compiler's own trace lines
    // of the condact it refused. `namesMissing` is set when the entry names an element that
    // the game does not hold.
    std::optional<MGameTableEntry> Compile(std::string_view text, uint16_t verb, uint16_t noun,
                                           std::string& why, bool& namesMissing);

  private:
    // Fills view_ with what the game holds of `numbers`; with `anyElement`, with an element
    // of each number from 1 to 65,500 in the stores whose elements can be deleted.
    void MakeView(const std::vector<uint16_t>& numbers, bool anyElement);
    // The compiler's test of the data items, answered from the index.
    bool ValidInIndex(int opcode, int count, uint16_t first, uint16_t second) const;

    const GameIndex& index_;
    GameDatabase view_;
    std::vector<uint16_t> numbers_, distinct_;  // kept to save allocations
};

}  // namespace vm::rules
