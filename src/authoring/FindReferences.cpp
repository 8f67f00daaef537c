// The places that name one element of the game, and how the results name what they found.
#include <algorithm>

#include "authoring/Find.h"
#include "language/Catalogue.h"
#include "language/EntryListing.h"
#include "platform/GameCharset.h"

namespace vm::find {

namespace {

// Maps a kind of reference to the catalogue's operand kind, so that References can compare it with
// what OperandKindOf says of each data item. References, its one caller, sends words to WordUses
// first, so the word case matters only if that order changes.
int OperandKindOfKind(Kind k) {
    switch (k) {
        case Kind::Location:
            return KindLocation;
        case Kind::Message:
            return KindMessage;
        case Kind::IntMessage:
            return KindIntMess;
        case Kind::Object:
            return KindObject;
        case Kind::Table:
            return KindTable;
        case Kind::Flag:
            return KindFlag;
        case Kind::Bulb:
            return KindBulb;
        case Kind::Word:
            return KindWord;
    }
    return KindNone;
}

// Lowers A to Z only; accented game bytes pass through unchanged, and no locale is involved.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string TypeWord(WordType t) {
    return Lower(WTypeToString(t));
}

// Builds the bracketed key text of an entry, such as "OPEN DOOR". `table` is a table's number,
// which FindTable turns into a position in the list, and `entry` counts from 1. A table or entry
// that is not there gives an empty text, which ElementName takes as a sign to leave the brackets
// out.
std::string Keys(const GameDatabase& db, uint16_t table, uint16_t entry) {
    const uint16_t t = db.Tables.FindTable(table);
    if (t == NoneIndex || entry == 0 || entry > db.Tables.TableAt(t).Table.size()) return "";
    const MGameTableEntry& e = db.Tables.TableAt(t).Table[entry - 1];
    const auto key = [&](uint16_t v, WordType type) {
        std::string word = EntryKeyText(v, type, db.Vocabulary);
        // A key that has no word is shown as its number, so both halves of the key always appear.
        return word.empty() ? std::to_string(v) : word;
    };
    return key(e.Verb, WordType::Verb) + " " + key(e.Noun, WordType::Noun);
}

// Builds a hit on an entry from its 0-based position `e`; the hit counts from 1, and Keys
// subtracts the 1 again. `line` is the condact's position from 1, or 0 when the entry's key is
// meant. `word` keeps its default NoneIndex.
Hit EntryHit(const MGameTable& t, size_t e, uint32_t line, std::string text, std::string use) {
    Hit h;
    h.where = Where::Entry;
    h.number = t.Number;
    h.entry = static_cast<uint16_t>(e + 1);
    h.line = line;
    h.text = std::move(text);
    h.use = std::move(use);
    return h;
}

// The entries, objects and keys that use the word at `position`: by its value, as the parser
// and the condacts compare words, so a synonym's uses are the same.
void WordUses(const GameDatabase& db, uint16_t position, std::vector<Hit>& out) {
    // Guards WordAt against a position past the end of the vocabulary, NoneIndex included: such a
    // word simply has no uses.
    if (position >= db.Vocabulary.Count()) return;
    const MGameVocab& w = db.Vocabulary.WordAt(position);
    for (const MGameTable& t : db.Tables.ActionTables) {
        for (size_t e = 0; e < t.Table.size(); ++e) {
            const MGameTableEntry& entry = t.Table[e];
            if (w.WType == WordType::Verb && entry.Verb == w.Value)
                out.push_back(EntryHit(t, e, 0, "", "its verb"));
            if (w.WType == WordType::Noun && entry.Noun == w.Value)
                out.push_back(EntryHit(t, e, 0, "", "its noun"));
            for (size_t c = 0; c < entry.TableEntry.size(); ++c) {
                const MGameCondAct& ca = entry.TableEntry[c];
                // The type must match as well as the value, since a verb and a noun may both have
                // the value 20. The test against None keeps a word of no type from matching
                // condacts that take no word.
                if (WordTypeOfOperand(ca.Opcode) == w.WType && w.WType != WordType::None &&
                    ca.Data1 == w.Value)
                    out.push_back(EntryHit(t, e, static_cast<uint32_t>(c + 1), CondactLine(ca),
                                           std::string(KeywordOf(ca.Opcode))));
            }
        }
    }
    for (uint16_t i = 0; i < db.Objects.Count(); ++i) {
        const GameObject& o = *db.Objects.ObjectAt(i);
        const bool noun = w.WType == WordType::Noun && o.Noun == w.Value;
        const bool adjective = w.WType == WordType::Adjective && o.Adjective == w.Value;
        // A word has one type, so at most one of the two tests holds and an object is listed once
        // per word.
        if (!noun && !adjective) continue;
        Hit h;
        h.where = Where::Object;
        h.number = o.Number;
        h.text = o.ShortName;
        h.use = noun ? "its noun" : "its adjective";
        out.push_back(std::move(h));
    }
}

}  // namespace

// The written item is the first for condacts that name their target first, as in LET 40 3, and the
// second for those that name it last, as in COPYFF. References relies on this to answer
// Access::Writes; an opcode missing from the switch counts as writing nothing.
bool WritesItem(int opcode, int item) {
    switch (opcode) {
        case op::SET:
        case op::CLEAR:
        case op::LET:
        case op::RANDOM:
        case op::PLUS:
        case op::MINUS:
        case op::TURNON:
        case op::TURNOFF:
        case op::WEIGHT:
            return item == 1;
        case op::ADD:
        case op::SUB:
        case op::COPYFF:
        case op::COPYOF:
            return item == 2;
        default:
            return false;
    }
}

bool ReadsItem(int opcode, int item) {
    // An item that is not written counts as read, provided the condact has that many items. So for
    // LET 40 3, item 1 is written but not read.
    if (!WritesItem(opcode, item)) return item <= DataItemCount(OperandCodeOf(opcode));
    // PLUS, MINUS, ADD and SUB change the value they read; the others only set it.
    return opcode == op::PLUS || opcode == op::MINUS || opcode == op::ADD || opcode == op::SUB;
}

std::optional<Reference> ParseReference(const GameDatabase& db, std::string_view text,
                                        std::string& error) {
    static constexpr std::pair<const char*, Kind> names[] = {
        {"location", Kind::Location}, {"message", Kind::Message}, {"intmess", Kind::IntMessage},
        {"object", Kind::Object},     {"table", Kind::Table},     {"flag", Kind::Flag},
        {"bulb", Kind::Bulb},         {"word", Kind::Word}};
    // The first space, colon or equals sign splits the text, so "flag 40", "flag:40" and "flag=40"
    // are alike. Just one separator is dropped: in "flag  40" with two spaces the value starts
    // with a space and is refused as a number.
    const size_t space = text.find_first_of(" :=");
    const std::string name = Lower(text.substr(0, space));
    const std::string_view value =
        space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    const auto it = std::find_if(std::begin(names), std::end(names),
                                 [&](const auto& n) { return name == n.first; });
    if (it == std::end(names)) {
        error = "\"" + std::string(text) +
                "\" names no element: write location, message, intmess, object, table, flag, "
                "bulb or word, then its number (a word: the word)";
        return std::nullopt;
    }
    Reference r;
    r.kind = it->second;
    if (r.kind == Kind::Word) {
        // The word is tried as typed before it is tried in capitals, so a vocabulary word held in
        // small letters can still be reached. GameUpper also raises letters outside ASCII.
        uint16_t position = db.Vocabulary.WordIndex(value);
        if (position == NoneIndex) {
            std::string upper(value);
            for (char& c : upper) c = static_cast<char>(GameUpper(static_cast<unsigned char>(c)));
            position = db.Vocabulary.WordIndex(upper);
        }
        if (position == NoneIndex) {
            error = "the vocabulary has no word \"" + std::string(value) + "\"";
            return std::nullopt;
        }
        // A word's reference holds its position in the vocabulary, not its value, because WordUses
        // needs the type too.
        r.value = position;
        return r;
    }
    uint32_t n = 0;
    // Five digits at most keep the sum within 32 bits: 99999 is read in full and then refused by
    // the test against 65535. Once a character fails, `digits` stays false and `n` stops growing.
    bool digits = !value.empty() && value.size() <= 5;
    for (char c : value) {
        digits = digits && c >= '0' && c <= '9';
        if (digits) n = n * 10 + static_cast<uint32_t>(c - '0');
    }
    if (!digits || n > 65535) {
        error = "\"" + std::string(value) + "\" is not a number from 0 to 65535";
        return std::nullopt;
    }
    r.value = static_cast<uint16_t>(n);
    return r;
}

// Lists entries in table order first, then, for a location, the exits and the objects. An element
// need not exist to be looked for: a number nothing names gives an empty list.
std::vector<Hit> References(const GameDatabase& db, const Reference& ref) {
    std::vector<Hit> out;
    if (ref.kind == Kind::Word) {
        WordUses(db, ref.value, out);
        return out;
    }
    const int kind = OperandKindOfKind(ref.kind);
    for (const MGameTable& t : db.Tables.ActionTables) {
        for (size_t e = 0; e < t.Table.size(); ++e) {
            const MGameTableEntry& entry = t.Table[e];
            for (size_t c = 0; c < entry.TableEntry.size(); ++c) {
                const MGameCondAct& ca = entry.TableEntry[c];
                // The operand code says what each data item means, so an opcode outside the
                // language cannot be matched against a kind.
                if (!IsKnownOpcode(ca.Opcode)) continue;
                const std::string_view code = OperandCodeOf(ca.Opcode);
                bool named = false;
                // Stops at the first item that qualifies, so a condact gives one hit even when
                // both items name the element. An item with the wrong access does not end the
                // loop: in a COPYFF with flag 40 twice, a search for writes passes over item 1 and
                // accepts item 2.
                for (int item = 1; item <= DataItemCount(code) && !named; ++item) {
                    if (OperandKindOf(code, item) != kind) continue;
                    if ((item == 1 ? ca.Data1 : ca.Data2) != ref.value) continue;
                    named = ref.access == Access::Any ||
                            (ref.access == Access::Writes && WritesItem(ca.Opcode, item)) ||
                            (ref.access == Access::Reads && ReadsItem(ca.Opcode, item));
                }
                if (named)
                    out.push_back(EntryHit(t, e, static_cast<uint32_t>(c + 1), CondactLine(ca),
                                           std::string(KeywordOf(ca.Opcode))));
            }
        }
    }
    if (ref.kind == Kind::Location) {
        for (uint16_t i = 0; i < db.Locations.Count(); ++i) {
            const GameLocation& l = db.Locations.LocationAt(i);
            for (int x = 0; x < ExitCount; ++x) {
                // Each exit is its own hit, so a location with two exits to the same place is
                // listed twice. Exits are stored from 0 and numbered from 1.
                if (l.Exits[static_cast<size_t>(x)] != ref.value) continue;
                Hit h;
                h.where = Where::Exit;
                h.number = l.Number;
                h.entry = static_cast<uint16_t>(x + 1);
                h.text = "exit " + std::to_string(x + 1) + " leads there";
                h.use = "exit";
                out.push_back(std::move(h));
            }
        }
        for (uint16_t i = 0; i < db.Objects.Count(); ++i) {
            const GameObject& o = *db.Objects.ObjectAt(i);
            if (o.StartLocation != ref.value) continue;
            Hit h;
            h.where = Where::Object;
            h.number = o.Number;
            h.text = o.ShortName;
            h.use = "starts there";
            out.push_back(std::move(h));
        }
    }
    return out;
}

check::OpenTarget TargetOf(const Hit& h) {
    switch (h.where) {
        case Where::Entry:
            return {check::OpenEditor::Table, h.number};
        case Where::Location:
        case Where::Exit:
            return {check::OpenEditor::Location, h.number};
        case Where::ObjectName:
        case Where::ObjectPresent:
        case Where::ObjectDescription:
        case Where::Object:
            return {check::OpenEditor::Object, h.number};
        case Where::Message:
            return {check::OpenEditor::Message, h.number};
        case Where::IntMessage:
            return {check::OpenEditor::IntMessage, h.number};
        case Where::Word:
            // A word is opened by its vocabulary position, which stands in `word`; the other
            // editors go by `number`.
            return {check::OpenEditor::Word, h.word};
    }
    return {};
}

std::string ElementName(const GameDatabase& db, const Hit& h) {
    const std::string n = std::to_string(h.number);
    switch (h.where) {
        case Where::Word: {
            // A position outside the vocabulary still gets a name, so a hit can be printed without
            // its word.
            if (h.word >= db.Vocabulary.Count()) return "word";
            const MGameVocab& w = db.Vocabulary.WordAt(h.word);
            return "word " + w.Word + " (" + TypeWord(w.WType) + " " + std::to_string(w.Value) +
                   ")";
        }
        case Where::Location:
            return "location " + n;
        case Where::ObjectName:
            return "object " + n + ", name";
        case Where::ObjectPresent:
            return "object " + n + ", present string";
        case Where::ObjectDescription:
            return "object " + n + ", description";
        case Where::Message:
            return "message " + n;
        case Where::IntMessage:
            return "internal message " + n;
        case Where::Entry: {
            const std::string keys = Keys(db, h.number, h.entry);
            return "table " + n + ", entry " + std::to_string(h.entry) +
                   (keys.empty() ? "" : " (" + keys + ")");
        }
        case Where::Exit:
            return "location " + n + ", exit " + std::to_string(h.entry);
        case Where::Object:
            return "object " + n;
    }
    return "";
}

std::string FormatHit(const GameDatabase& db, const Hit& h) {
    // Indents a hit that carries a word's position without being the word itself, to set it under
    // that word. Hits made by References leave `word` unset and start at the margin.
    std::string out = h.word != NoneIndex && h.where != Where::Word ? "  " : "";
    out += ElementName(db, h);
    if (h.where == Where::Word) return out;
    if (h.where == Where::Entry) {
        if (h.line == 0 && h.length == 0) return out + ": " + h.use;
        out += h.line == 0 ? ", keys: " : ", condact " + std::to_string(h.line) + ": ";
        return out + h.text;
    }
    // Only exits and objects get here with a use. An exit's text already says that it leads there;
    // an object's text is just its short name, so the use follows in brackets, as in "(starts
    // there)".
    if (!h.use.empty())
        return out + ": " + h.text + (h.where == Where::Object ? " (" + h.use + ")" : "");
    return out + ", line " + std::to_string(h.line) + ": " + h.text;
}

}  // namespace vm::find
