// The checks of the game checker, one function each, and the table that runs them.
#include "authoring/Checker.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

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

namespace {

using rules::GameIndex;

constexpr uint8_t TypeCode(WordType t) {
    return static_cast<uint8_t>(t);
}

std::string N(uint32_t n) {
    return std::to_string(n);
}

bool IsSpecialLocation(uint16_t v) {
    return v == LocWorn || v == LocCarried || v == LocNotCreated;
}

constexpr uint16_t UsableFlags = 256;  // flags and bulbs 0 to 256 inclusive

// Calls f(table, position, entry) for every entry and g for every condact of it.
template <class F>
void ForEachEntry(const GameDatabase& db, F f) {
    for (const MGameTable& t : db.Tables.ActionTables)
        for (size_t e = 0; e < t.Table.size(); ++e) f(t, static_cast<uint16_t>(e), t.Table[e]);
}

int ItemCount(int opcode) {
    return DataItemCount(OperandCodeOf(opcode));
}

int ItemKind(int opcode, int item) {
    return OperandKindOf(OperandCodeOf(opcode), item);
}

uint16_t ItemValue(const MGameCondAct& c, int item) {
    return item == 1 ? c.Data1 : c.Data2;
}

// "MES 40", "ISAT 3 99", "?77" for an opcode outside the language.
std::string CondactText(const MGameCondAct& c) {
    if (!IsKnownOpcode(c.Opcode)) return "?" + std::to_string(c.Opcode);
    std::string text(KeywordOf(c.Opcode));
    const int count = ItemCount(c.Opcode);
    if (count >= 1) text += " " + N(c.Data1);
    if (count == 2) text += " " + N(c.Data2);
    return text;
}

// An entry key as the editor shows it: "*", "#", the word, or the bare number of a key that
// names no word.
std::string KeyText(uint16_t key, WordType type, const GameIndex& index) {
    if (key == AnyWordStar) return "*";
    if (key == AnyWordHash) return "#";
    const MGameVocab* w = index.WordOf(key, TypeCode(type));
    return w ? w->Word : N(key);
}

// "entry 12 (GET LAMP)", counted from 1 as the action table editor lists them.
std::string EntryInTable(uint16_t position, const MGameTableEntry& e, const GameIndex& index) {
    return "entry " + N(position + 1u) + " (" + KeyText(e.Verb, WordType::Verb, index) + " " +
           KeyText(e.Noun, WordType::Noun, index) + ")";
}

std::string EntryName(const MGameTable& t, uint16_t position, const MGameTableEntry& e,
                      const GameIndex& index) {
    return "table " + N(t.Number) + ", " + EntryInTable(position, e, index);
}

Diagnostic EntryDiagnostic(const CheckContext& c, const MGameTable& t, uint16_t position,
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

Diagnostic Element(const char* file, ElementKind kind, uint16_t number, std::string element,
                   std::string text) {
    Diagnostic d;
    d.file = file;
    d.element = std::move(element);
    d.text = std::move(text);
    d.kind = kind;
    d.number = number;
    return d;
}

Diagnostic LocationDiagnostic(uint16_t number, std::string text) {
    return Element(LocationsFileName, ElementKind::Location, number, "location " + N(number),
                   std::move(text));
}

Diagnostic ObjectDiagnostic(const GameObject& o, std::string text) {
    std::string name = "object " + N(o.Number);
    if (!o.ShortName.empty()) name += " (" + o.ShortName + ")";
    return Element(ObjectsFileName, ElementKind::Object, o.Number, std::move(name),
                   std::move(text));
}

// "exit 2 (SOUTH)": the exit by its number and the direction word that follows it.
std::string ExitName(int exit, const GameIndex& index) {
    std::string name = "exit " + N(static_cast<uint32_t>(exit));
    if (const MGameVocab* w = index.WordOf(static_cast<uint16_t>(exit), TypeCode(WordType::Noun)))
        name += " (" + w->Word + ")";
    return name;
}

bool LocationItemValid(const CheckContext& c, uint16_t v) {
    return c.index.HasLocation(v) || IsSpecialLocation(v);
}

// --- Errors ---------------------------------------------------------------------------------

void CheckStart(const CheckContext& c, std::vector<Diagnostic>& out) {
    const uint16_t start = c.db.Settings.StartLocation;
    if (c.index.HasLocation(start)) return;
    Diagnostic d = Element(SettingsFileName, ElementKind::Settings, start, "start location",
                           start == 0 ? "the game has no start location (it is 0)"
                                      : "the start location is " + N(start) +
                                            ", and there is no location " + N(start));
    out.push_back(std::move(d));
}

void CheckExitTargets(const CheckContext& c, std::vector<Diagnostic>& out) {
    const LocationsStore& locations = c.db.Locations;
    for (uint16_t i = 0; i < locations.Count(); ++i) {
        const GameLocation& loc = locations.LocationAt(i);
        for (int k = 0; k < ExitCount; ++k) {
            const uint16_t to = loc.Exits[k];
            if (to == 0 || c.index.HasLocation(to)) continue;
            out.push_back(LocationDiagnostic(loc.Number, ExitName(k + 1, c.index) +
                                                             " leads to location " + N(to) +
                                                             ", which does not exist"));
        }
    }
}

// What is wrong with a data item of this kind, or "" when nothing is.
std::string ItemProblem(const CheckContext& c, int opcode, int kind, uint16_t v) {
    switch (kind) {
        case KindLocation:
            if (LocationItemValid(c, v)) return {};
            if (v < c.containerObject.size() && c.containerObject[v])
                return "there is no location " + N(v) + " (object " + N(v) +
                       " is a container; what it holds is at the location of its number)";
            return "there is no location " + N(v);
        case KindMessage:
            return c.index.HasMessage(v) ? "" : "there is no message " + N(v);
        case KindIntMess:
            return c.index.HasIntMessage(v) ? "" : "there is no internal message " + N(v);
        case KindObject:
            return c.index.HasObject(v) ? "" : "there is no object " + N(v);
        case KindTable:
            return c.index.HasTable(v) ? "" : "there is no table " + N(v);
        case KindFlag:
            return v <= UsableFlags ? "" : "flag " + N(v) + " is beyond the flags 0 to 256";
        case KindBulb:
            return v <= UsableFlags ? "" : "bulb " + N(v) + " is beyond the bulbs 0 to 256";
        case KindWord: {
            const WordType type = WordTypeOfOperand(opcode);
            if (c.index.WordOf(v, TypeCode(type))) return {};
            std::string name = WTypeToString(type);
            std::transform(name.begin(), name.end(), name.begin(),
                           [](char ch) { return static_cast<char>(std::tolower(ch)); });
            return "there is no " + name + " of value " + N(v);
        }
        default:
            return {};
    }
}

// The check of every data item of one kind: one diagnostic per condact at fault.
template <int Kind>
void CheckItems(const CheckContext& c, std::vector<Diagnostic>& out) {
    ForEachEntry(c.db, [&](const MGameTable& t, uint16_t position, const MGameTableEntry& e) {
        for (const MGameCondAct& ca : e.TableEntry) {
            const int count = ItemCount(ca.Opcode);
            std::string problems;
            for (int item = 1; item <= count; ++item) {
                if (ItemKind(ca.Opcode, item) != Kind) continue;
                const std::string p = ItemProblem(c, ca.Opcode, Kind, ItemValue(ca, item));
                if (p.empty()) continue;
                problems += (problems.empty() ? "" : "; ") + p;
            }
            if (!problems.empty())
                out.push_back(
                    EntryDiagnostic(c, t, position, e, CondactText(ca) + ": " + problems));
        }
    });
}

void CheckUnknownCondacts(const CheckContext& c, std::vector<Diagnostic>& out) {
    ForEachEntry(c.db, [&](const MGameTable& t, uint16_t position, const MGameTableEntry& e) {
        for (const MGameCondAct& ca : e.TableEntry)
            if (!IsKnownOpcode(ca.Opcode))
                out.push_back(EntryDiagnostic(c, t, position, e,
                                              "no condact has the opcode " +
                                                  std::to_string(ca.Opcode) + "; it does nothing"));
    });
}

template <WordType Type>
void CheckKeys(const CheckContext& c, std::vector<Diagnostic>& out) {
    const char* name = Type == WordType::Verb ? "verb" : "noun";
    ForEachEntry(c.db, [&](const MGameTable& t, uint16_t position, const MGameTableEntry& e) {
        const uint16_t key = Type == WordType::Verb ? e.Verb : e.Noun;
        if (IsAnyWordKey(key) || c.index.WordOf(key, TypeCode(Type))) return;
        out.push_back(EntryDiagnostic(c, t, position, e,
                                      std::string("the ") + name + " key " + N(key) + " is no " +
                                          name + " of the vocabulary, so no phrase matches it"));
    });
}

// --- Warnings -------------------------------------------------------------------------------

bool IsContainerRoom(const CheckContext& c, uint16_t number) {
    return number < c.containerObject.size() && c.containerObject[number];
}

void CheckUnreachable(const CheckContext& c, std::vector<Diagnostic>& out) {
    if (c.reached.empty()) return;  // no start: the start location's error says it all
    const LocationsStore& locations = c.db.Locations;
    for (uint16_t i = 0; i < locations.Count(); ++i) {
        const uint16_t n = locations.LocationAt(i).Number;
        if (c.reached[n] || IsContainerRoom(c, n)) continue;
        out.push_back(LocationDiagnostic(n, "no exit or GOTO leads here from the start location " +
                                                N(c.db.Settings.StartLocation)));
    }
}

void CheckObjectStarts(const CheckContext& c, std::vector<Diagnostic>& out) {
    for (uint16_t i = 0; i < c.db.Objects.Count(); ++i) {
        const GameObject& o = *c.db.Objects.ObjectAt(i);
        const uint16_t s = o.StartLocation;
        if (s == LocNowhere || IsSpecialLocation(s) || c.index.HasLocation(s)) continue;
        out.push_back(ObjectDiagnostic(
            o,
            "starts at location " + N(s) + ", which does not exist, so the player never meets it"));
    }
}

// Whether running the entry always ends the scan of its table, whatever the game's state: it
// tests nothing, and either reaches an action that ends the scan (DONE, NOTDONE, DESC, END, a
// last NEWTEXT) or stops earlier at an action whose failure ends it too. Done and NewText
// describe only the last condact that ran, so a NEWTEXT before other actions does not count,
// and AUTOE may fail without ending the scan.
bool AlwaysEndsScan(const MGameTableEntry& e) {
    for (size_t i = 0; i < e.TableEntry.size(); ++i) {
        const int opcode = e.TableEntry[i].Opcode;
        if (IsCondition(opcode)) return false;
        switch (opcode) {
            case op::DONE:
            case op::NOTDONE:
            case op::DESC:
            case op::END:
                return true;
            case op::NEWTEXT:
                if (i + 1 == e.TableEntry.size()) return true;
                break;
            default:
                if (const FailingAction* f = FindFailingAction(opcode); f && !f->FailSetsDone)
                    return false;
        }
    }
    return false;
}

// Whether running the entry may change the words a later entry is matched against (flags 16
// and 17, read afresh for every entry): an action naming either flag, or a TABLE, whose
// entries may.
bool MayChangeWords(const MGameTableEntry& e) {
    for (const MGameCondAct& ca : e.TableEntry) {
        if (ca.Opcode == op::TABLE) return true;
        if (!IsAction(ca.Opcode)) continue;
        for (int item = 1; item <= ItemCount(ca.Opcode); ++item) {
            const uint16_t v = ItemValue(ca, item);
            if (ItemKind(ca.Opcode, item) == KindFlag && (v == 16 || v == 17)) return true;
        }
    }
    return false;
}

void CheckShadowedEntries(const CheckContext& c, std::vector<Diagnostic>& out) {
    for (const MGameTable& t : c.db.Tables.ActionTables) {
        // The entries seen so far that end the scan whenever their keys match, by keys; each
        // maps to the first such entry.
        int32_t anyAny = -1;
        // Tables 1 and 2 run every entry in turn, whatever the words, unless a TABLE runs them
        // from an entry that compares words too.
        const bool wordsUnread = (t.Number == 1 || t.Number == 2) && !c.tableNamed[t.Number];
        const std::string why =
            wordsUnread ? " comes first, tests nothing and always ends the scan, and table " +
                              N(t.Number) + " runs its entries whatever the words"
                        : " comes first with the same or catch-all keys, tests nothing and "
                          "always ends the scan";
        std::unordered_map<uint16_t, uint16_t> byVerb, byNoun;  // verb with any noun, and so on
        std::unordered_map<uint32_t, uint16_t> byBoth;
        for (size_t p = 0; p < t.Table.size(); ++p) {
            const MGameTableEntry& e = t.Table[p];
            const bool anyVerb = IsAnyWordKey(e.Verb), anyNoun = IsAnyWordKey(e.Noun);
            int32_t first = anyAny;
            const auto earliest = [&](const auto& map, auto key) {
                const auto it = map.find(key);
                if (it != map.end() && (first < 0 || it->second < first)) first = it->second;
            };
            if (!anyVerb) earliest(byVerb, e.Verb);
            if (!anyNoun) earliest(byNoun, e.Noun);
            if (!anyVerb && !anyNoun) earliest(byBoth, uint32_t{e.Verb} << 16 | e.Noun);
            if (first >= 0) {
                const auto f = static_cast<uint16_t>(first);
                out.push_back(EntryDiagnostic(
                    c, t, static_cast<uint16_t>(p), e,
                    "can never run: " + EntryInTable(f, t.Table[f], c.index) + why));
                continue;  // it never runs, so it changes nothing for the entries after it
            }
            if (!wordsUnread && MayChangeWords(e)) {
                anyAny = -1;
                byVerb.clear();
                byNoun.clear();
                byBoth.clear();
            }
            if (!AlwaysEndsScan(e)) continue;
            const auto pos = static_cast<uint16_t>(p);
            if (wordsUnread || (anyVerb && anyNoun))
                anyAny = pos;
            else if (anyNoun)
                byVerb.emplace(e.Verb, pos);
            else if (anyVerb)
                byNoun.emplace(e.Noun, pos);
            else
                byBoth.emplace(uint32_t{e.Verb} << 16 | e.Noun, pos);
        }
    }
}

void CheckUnusedTables(const CheckContext& c, std::vector<Diagnostic>& out) {
    for (const MGameTable& t : c.db.Tables.ActionTables) {
        if ((t.Number >= 1 && t.Number <= 3) || c.tableNamed[t.Number]) continue;
        out.push_back(Element(TablesFileName, ElementKind::Table, t.Number, "table " + N(t.Number),
                              "nothing runs this table: it is not table 1, 2 or 3, and no TABLE "
                              "names it"));
    }
}

// --- Notes ----------------------------------------------------------------------------------

void CheckContainerRooms(const CheckContext& c, std::vector<Diagnostic>& out) {
    if (c.reached.empty()) return;
    const LocationsStore& locations = c.db.Locations;
    for (uint16_t i = 0; i < locations.Count(); ++i) {
        const uint16_t n = locations.LocationAt(i).Number;
        if (c.reached[n] || !IsContainerRoom(c, n)) continue;
        const GameObject* o = c.db.Objects.FindByNumber(n);
        std::string name = "object " + N(n);
        if (o && !o->ShortName.empty()) name += " (" + o->ShortName + ")";
        out.push_back(LocationDiagnostic(
            n, "no exit or GOTO leads here; it stands for the inside of " + name +
                   ", a container, which keeps what it holds at this location"));
    }
}

void CheckOneWayExits(const CheckContext& c, std::vector<Diagnostic>& out) {
    // The ways back that are not exits: a move from one location to another.
    std::vector<uint32_t> movesBack;
    for (const Move& m : c.moves)
        if (!m.fromAnywhere) movesBack.push_back(uint32_t{m.from} << 16 | m.to);
    std::sort(movesBack.begin(), movesBack.end());
    const LocationsStore& locations = c.db.Locations;
    for (uint16_t i = 0; i < locations.Count(); ++i) {
        const GameLocation& from = locations.LocationAt(i);
        for (int k = 0; k < LastDirection; ++k) {
            const uint16_t to = from.Exits[k];
            if (to == 0 || to == from.Number || !c.index.HasLocation(to)) continue;
            const GameLocation& there =
                locations.LocationAt(static_cast<uint16_t>(c.locationAt[to]));
            const bool exitBack =
                std::find(there.Exits.begin(), there.Exits.begin() + LastDirection, from.Number) !=
                there.Exits.begin() + LastDirection;
            if (exitBack || std::binary_search(movesBack.begin(), movesBack.end(),
                                               uint32_t{to} << 16 | from.Number))
                continue;
            out.push_back(LocationDiagnostic(
                from.Number, ExitName(k + 1, c.index) + " leads to location " + N(to) +
                                 ", and no exit or GOTO there leads back"));
        }
    }
}

void CheckUnusedMessages(const CheckContext& c, std::vector<Diagnostic>& out) {
    std::vector<bool> written(65536, false);
    ForEachEntry(c.db, [&](const MGameTable&, uint16_t, const MGameTableEntry& e) {
        for (const MGameCondAct& ca : e.TableEntry)
            if (ca.Opcode == op::MES || ca.Opcode == op::MESSAGE) written[ca.Data1] = true;
    });
    for (const MGameMessage& m : c.db.Messages.MessageList) {
        if (written[m.Number]) continue;
        out.push_back(Element(MessagesFileName, ElementKind::Message, m.Number,
                              "message " + N(m.Number), "no MES or MESSAGE writes it"));
    }
}

// The word type that the value kept in a word flag (16 to 22) has.
WordType TypeOfWordFlag(uint16_t flag) {
    switch (flag) {
        case 16:
            return WordType::Verb;
        case 17:
        case 21:
            return WordType::Noun;
        case 18:
        case 22:
            return WordType::Adjective;
        case 19:
            return WordType::Adverb;
        case 20:
            return WordType::Preposition;
        default:
            return WordType::None;
    }
}

void CheckUnusedWords(const CheckContext& c, std::vector<Diagnostic>& out) {
    std::vector<bool> used(8 * 65536, false);
    const auto use = [&](WordType type, uint16_t value) {
        used[TypeCode(type) * 65536u + value] = true;
    };
    ForEachEntry(c.db, [&](const MGameTable&, uint16_t, const MGameTableEntry& e) {
        use(WordType::Verb, e.Verb);
        use(WordType::Noun, e.Noun);
        for (const MGameCondAct& ca : e.TableEntry) {
            if (const WordType t = WordTypeOfOperand(ca.Opcode); t != WordType::None)
                use(t, ca.Data1);
            // EQ 16 20, LET 17 50 and the like name a word by its value.
            if (OperandCodeOf(ca.Opcode) == "76")
                if (const WordType t = TypeOfWordFlag(ca.Data1); t != WordType::None)
                    use(t, ca.Data2);
        }
    });
    for (uint16_t i = 0; i < c.db.Objects.Count(); ++i) {
        const GameObject& o = *c.db.Objects.ObjectAt(i);
        use(WordType::Noun, o.Noun);
        use(WordType::Adjective, o.Adjective);
    }
    // A direction word is used where a location has an exit of its number.
    for (uint16_t i = 0; i < c.db.Locations.Count(); ++i) {
        const ExitArray& exits = c.db.Locations.LocationAt(i).Exits;
        for (int k = 0; k < LastDirection; ++k)
            if (exits[k] != 0) use(WordType::Noun, static_cast<uint16_t>(k + 1));
    }
    // One note per meaning: the synonyms of an unused value together, in vocabulary order.
    std::unordered_map<uint32_t, size_t> reported;
    for (uint16_t i = 0; i < c.db.Vocabulary.Count(); ++i) {
        const MGameVocab& w = c.db.Vocabulary.WordAt(i);
        // Conjunctions split phrases and the other words are the parser's to skip: both are
        // used by being known.
        if (w.WType < WordType::Verb || w.WType > WordType::Preposition) continue;
        const uint32_t key = TypeCode(w.WType) * 65536u + w.Value;
        if (used[key]) continue;
        if (const auto it = reported.find(key); it != reported.end()) {
            Diagnostic& d = out[it->second];
            d.element.insert(d.element.size() - 1, ", " + w.Word);
            continue;
        }
        std::string type = WTypeToString(w.WType);
        std::transform(type.begin(), type.end(), type.begin(),
                       [](char ch) { return static_cast<char>(std::tolower(ch)); });
        Diagnostic d = Element(VocabularyFileName, ElementKind::Word, w.Value,
                               type + " " + N(w.Value) + " (" + w.Word + ")",
                               "nothing uses this word: no entry, object, exit or condact names " +
                                   type + " " + N(w.Value));
        d.wordType = w.WType;
        reported.emplace(key, out.size());
        out.push_back(std::move(d));
    }
}

void CheckUnnamedObjects(const CheckContext& c, std::vector<Diagnostic>& out) {
    for (uint16_t i = 0; i < c.db.Objects.Count(); ++i) {
        const GameObject& o = *c.db.Objects.ObjectAt(i);
        if (o.Noun == 0)
            out.push_back(ObjectDiagnostic(o, "has no noun, so the player cannot name it"));
        else if (!c.index.WordOf(o.Noun, TypeCode(WordType::Noun)))
            out.push_back(ObjectDiagnostic(o, "its noun " + N(o.Noun) +
                                                  " is no noun of the vocabulary, so the player "
                                                  "cannot name it"));
    }
}

constexpr Check Checks[] = {
    {"missing-start", Severity::Error, "the start location is 0 or does not exist", CheckStart},
    {"missing-exit-target", Severity::Error, "an exit leads to a location that does not exist",
     CheckExitTargets},
    {"missing-location", Severity::Error,
     "a condact (GOTO, AT, PUTO, ...) names a location that does not exist",
     CheckItems<KindLocation>},
    {"missing-message", Severity::Error, "MES or MESSAGE names a message that does not exist",
     CheckItems<KindMessage>},
    {"missing-intmess", Severity::Error, "INTMESS names an internal message that does not exist",
     CheckItems<KindIntMess>},
    {"missing-object", Severity::Error,
     "a condact (GET, PRESENT, ...) names an object that does not exist", CheckItems<KindObject>},
    {"missing-table", Severity::Error, "TABLE names a table that does not exist",
     CheckItems<KindTable>},
    {"missing-word", Severity::Error,
     "ADJECT1, ADVERB, PREPOSITION, NOUN2 or ADJECT2 names a word that does not exist",
     CheckItems<KindWord>},
    {"flag-range", Severity::Error, "a condact names a flag beyond 256", CheckItems<KindFlag>},
    {"bulb-range", Severity::Error, "a condact names a bulb beyond 256", CheckItems<KindBulb>},
    {"unknown-condact", Severity::Error, "an entry holds an opcode that is no condact",
     CheckUnknownCondacts},
    {"unknown-verb-key", Severity::Error, "an entry's verb key is neither * nor # nor a verb",
     CheckKeys<WordType::Verb>},
    {"unknown-noun-key", Severity::Error, "an entry's noun key is neither * nor # nor a noun",
     CheckKeys<WordType::Noun>},
    {"unreachable-location", Severity::Warning,
     "no exit or GOTO leads to the location from the start", CheckUnreachable},
    {"missing-object-start", Severity::Warning,
     "an object starts at a location that does not exist", CheckObjectStarts},
    {"shadowed-entry", Severity::Warning,
     "an earlier entry with the same or catch-all keys tests nothing and always ends the scan",
     CheckShadowedEntries},
    {"unused-table", Severity::Warning, "a table is not 1, 2 or 3 and no TABLE names it",
     CheckUnusedTables},
    {"container-room", Severity::Note,
     "a location that nothing leads to stands for the inside of a container", CheckContainerRooms},
    {"one-way-exit", Severity::Note, "no exit or GOTO leads back the way an exit goes",
     CheckOneWayExits},
    {"unused-message", Severity::Note, "no MES or MESSAGE writes the message", CheckUnusedMessages},
    {"unused-word", Severity::Note, "no entry, object, exit or condact uses the word",
     CheckUnusedWords},
    {"unnamed-object", Severity::Note, "the object has no noun the player could type",
     CheckUnnamedObjects},
};

}  // namespace

CheckContext::CheckContext(const GameDatabase& game)
    : db(game),
      index(game),
      locationAt(65536, -1),
      containerObject(65536, false),
      tableNamed(65536, false) {
    for (uint16_t i = 0; i < db.Locations.Count(); ++i)
        locationAt[db.Locations.LocationAt(i).Number] = i;
    for (uint16_t i = 0; i < db.Objects.Count(); ++i) {
        const GameObject& o = *db.Objects.ObjectAt(i);
        if (o.Container) containerObject[o.Number] = true;
    }
    ForEachEntry(db, [&](const MGameTable&, uint16_t, const MGameTableEntry& e) {
        Move m;
        for (const MGameCondAct& ca : e.TableEntry) {
            if (ca.Opcode == op::TABLE) tableNamed[ca.Data1] = true;
            if (ca.Opcode == op::AT) {
                m.fromAnywhere = false;
                m.from = ca.Data1;
            } else if (ca.Opcode == op::GOTO || (ca.Opcode == op::LET && ca.Data1 == 4)) {
                m.to = ca.Opcode == op::GOTO ? ca.Data1 : ca.Data2;
                moves.push_back(m);
            }
        }
    });

    // Everything the player can reach from the start: through exits, through moves from the
    // locations reached, and to the targets of moves that run anywhere.
    const uint16_t start = db.Settings.StartLocation;
    if (!index.HasLocation(start)) return;
    reached.assign(65536, false);
    std::vector<uint16_t> fromAnywhere, queue;
    std::vector<std::pair<uint16_t, uint16_t>> movesFrom;
    for (const Move& m : moves) {
        if (m.fromAnywhere)
            fromAnywhere.push_back(m.to);
        else
            movesFrom.emplace_back(m.from, m.to);
    }
    std::sort(movesFrom.begin(), movesFrom.end());
    const auto reach = [&](uint16_t n) {
        if (!index.HasLocation(n) || reached[n]) return;
        reached[n] = true;
        queue.push_back(n);
    };
    reach(start);
    for (const uint16_t to : fromAnywhere) reach(to);
    while (!queue.empty()) {
        const uint16_t n = queue.back();
        queue.pop_back();
        const GameLocation& loc = db.Locations.LocationAt(static_cast<uint16_t>(locationAt[n]));
        for (int k = 0; k < LastDirection; ++k)
            if (loc.Exits[k] != 0) reach(loc.Exits[k]);
        for (auto it = std::lower_bound(movesFrom.begin(), movesFrom.end(),
                                        std::pair<uint16_t, uint16_t>{n, 0});
             it != movesFrom.end() && it->first == n; ++it)
            reach(it->second);
    }
}

const char* SeverityName(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return "error";
        case Severity::Warning:
            return "warning";
        case Severity::Note:
            break;
    }
    return "note";
}

std::span<const Check> AllChecks() {
    return Checks;
}

std::vector<Diagnostic> CheckGame(const GameDatabase& db) {
    const CheckContext context(db);
    std::vector<Diagnostic> out;
    for (const Check& check : Checks) {
        const size_t first = out.size();
        check.run(context, out);
        for (size_t i = first; i < out.size(); ++i) {
            out[i].check = check.name;
            out[i].severity = check.severity;
        }
    }
    return out;
}

Tally Count(const std::vector<Diagnostic>& diagnostics) {
    Tally t;
    for (const Diagnostic& d : diagnostics) {
        switch (d.severity) {
            case Severity::Error:
                ++t.errors;
                break;
            case Severity::Warning:
                ++t.warnings;
                break;
            case Severity::Note:
                ++t.notes;
                break;
        }
    }
    return t;
}

std::string TallyText(const Tally& t) {
    const auto part = [](size_t n, const char* one, const char* many) {
        return (n == 0 ? std::string("no") : std::to_string(n)) + " " + (n == 1 ? one : many);
    };
    return part(t.errors, "error", "errors") + ", " + part(t.warnings, "warning", "warnings") +
           ", " + part(t.notes, "note", "notes");
}

}  // namespace vm::check
