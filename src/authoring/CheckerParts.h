// The parts the checks of the game checker share: what they know of the game beyond its
// stores (made once per run), and the names and diagnostics of its elements.
#pragma once

#include <string>
#include <vector>

#include "authoring/Checker.h"
#include "authoring/GameRules.h"
#include "language/Catalogue.h"

namespace vm::check {

// A way the player's location changes besides an exit: a GOTO (or LET 4) in an entry. An entry
// that tests AT x before it moves the player only from x; any other moves from wherever the
// entry runs.
struct Move {
    uint16_t to = 0;
    bool fromAnywhere = true;
    uint16_t from = 0;
};

struct CheckContext {
    explicit CheckContext(const GameDatabase& game);

    const GameDatabase& db;
    rules::GameIndex index;
    std::vector<int32_t> locationAt;    // position by number, the last match as lookups find it
    std::vector<Move> moves;            // in table and entry order
    std::vector<bool> reached;          // by location number; empty when there is no start
    std::vector<bool> containerObject;  // by object number
    std::vector<bool> tableNamed;       // by table number: a TABLE condact names it
};

namespace parts {

using rules::GameIndex;

constexpr uint8_t TypeCode(WordType t) {
    return static_cast<uint8_t>(t);
}

inline std::string N(uint32_t n) {
    return std::to_string(n);
}

// "verb", "noun", ...: a word type's name in a sentence.
inline std::string TypeName(WordType t) {
    std::string name = WTypeToString(t);
    for (char& ch : name)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return name;
}

inline bool IsSpecialLocation(uint16_t v) {
    return v == LocWorn || v == LocCarried || v == LocNotCreated;
}

constexpr uint16_t UsableFlags = 256;  // flags and bulbs 0 to 256 inclusive

// Calls f(table, position, entry) for every entry and g for every condact of it.
template <class F>
void ForEachEntry(const GameDatabase& db, F f) {
    for (const MGameTable& t : db.Tables.ActionTables)
        for (size_t e = 0; e < t.Table.size(); ++e) f(t, static_cast<uint16_t>(e), t.Table[e]);
}

inline int ItemCount(int opcode) {
    return DataItemCount(OperandCodeOf(opcode));
}

inline int ItemKind(int opcode, int item) {
    return OperandKindOf(OperandCodeOf(opcode), item);
}

inline uint16_t ItemValue(const MGameCondAct& c, int item) {
    return item == 1 ? c.Data1 : c.Data2;
}

// "MES 40", "ISAT 3 99", "?77" for an opcode outside the language.
inline std::string CondactText(const MGameCondAct& c) {
    if (!IsKnownOpcode(c.Opcode)) return "?" + std::to_string(c.Opcode);
    std::string text(KeywordOf(c.Opcode));
    const int count = ItemCount(c.Opcode);
    if (count >= 1) text += " " + N(c.Data1);
    if (count == 2) text += " " + N(c.Data2);
    return text;
}

// An entry key as the editor shows it: "*", "#", the word, or the bare number of a key that
// names no word.
inline std::string KeyText(uint16_t key, WordType type, const GameIndex& index) {
    if (key == AnyWordStar) return "*";
    if (key == AnyWordHash) return "#";
    const MGameVocab* w = index.WordOf(key, TypeCode(type));
    return w ? w->Word : N(key);
}

// "entry 12 (GET LAMP)", counted from 1 as the action table editor lists them.
inline std::string EntryInTable(uint16_t position, const MGameTableEntry& e,
                                const GameIndex& index) {
    return "entry " + N(position + 1u) + " (" + KeyText(e.Verb, WordType::Verb, index) + " " +
           KeyText(e.Noun, WordType::Noun, index) + ")";
}

inline std::string EntryName(const MGameTable& t, uint16_t position, const MGameTableEntry& e,
                             const GameIndex& index) {
    return "table " + N(t.Number) + ", " + EntryInTable(position, e, index);
}

inline Diagnostic EntryDiagnostic(const CheckContext& c, const MGameTable& t, uint16_t position,
                                  const MGameTableEntry& e, std::string text) {
    Diagnostic d;
    d.file = TablesFileName;
    d.element = EntryName(t, position, e, c.index);
    d.text = std::move(text);
    d.kind = ElementKind::Entry;
    d.number = t.Number;
    d.entry = position;
    return d;
}

// The same about one condact of the entry (its index, from 0).
inline Diagnostic CondactDiagnostic(const CheckContext& c, const MGameTable& t, uint16_t position,
                                    const MGameTableEntry& e, size_t condact, std::string text) {
    Diagnostic d = EntryDiagnostic(c, t, position, e, std::move(text));
    d.condact = static_cast<uint16_t>(condact);
    return d;
}

inline Diagnostic Element(const char* file, ElementKind kind, uint16_t number, std::string element,
                          std::string text) {
    Diagnostic d;
    d.file = file;
    d.element = std::move(element);
    d.text = std::move(text);
    d.kind = kind;
    d.number = number;
    return d;
}

inline Diagnostic LocationDiagnostic(uint16_t number, std::string text) {
    return Element(LocationsFileName, ElementKind::Location, number, "location " + N(number),
                   std::move(text));
}

inline Diagnostic ObjectDiagnostic(const GameObject& o, std::string text) {
    std::string name = "object " + N(o.Number);
    if (!o.ShortName.empty()) name += " (" + o.ShortName + ")";
    return Element(ObjectsFileName, ElementKind::Object, o.Number, std::move(name),
                   std::move(text));
}

// "exit 2 (SOUTH)": the exit by its number and the direction word that follows it.
inline std::string ExitName(int exit, const GameIndex& index) {
    std::string name = "exit " + N(static_cast<uint32_t>(exit));
    if (const MGameVocab* w = index.WordOf(static_cast<uint16_t>(exit), TypeCode(WordType::Noun)))
        name += " (" + w->Word + ")";
    return name;
}

inline bool LocationItemValid(const CheckContext& c, uint16_t v) {
    return c.index.HasLocation(v) || IsSpecialLocation(v);
}

inline bool IsContainerRoom(const CheckContext& c, uint16_t number) {
    return number < c.containerObject.size() && c.containerObject[number];
}

// The notes (CheckerNotes.cpp).
void CheckContainerRooms(const CheckContext& c, std::vector<Diagnostic>& out);
void CheckOneWayExits(const CheckContext& c, std::vector<Diagnostic>& out);
void CheckUnusedMessages(const CheckContext& c, std::vector<Diagnostic>& out);
void CheckUnusedWords(const CheckContext& c, std::vector<Diagnostic>& out);
void CheckUnnamedObjects(const CheckContext& c, std::vector<Diagnostic>& out);

}  // namespace parts

}  // namespace vm::check
