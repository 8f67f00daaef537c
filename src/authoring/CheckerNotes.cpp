// The notes of the game checker: things an author may have meant, but often did not.
#include <algorithm>
#include <unordered_map>

#include "authoring/CheckerParts.h"

namespace vm::check::parts {

// Collects five kinds of hints about a game: unreachable container rooms, exits without a way
// back, messages no condact writes, words nothing refers to, and objects without a usable noun.
// The functions do not call one another; each reads the shared context, with its index, reached
// locations and moves already worked out, and appends its findings to the caller's list. They
// leave the severity and check name of a diagnostic at their defaults, as those belong to the
// table record that names the function.
void CheckContainerRooms(const CheckContext& c, std::vector<Diagnostic>& out) {
    // An empty vector means there is no start location. Reachability is then unknown, and the
    // lookup by number below would run past the end.
    if (c.reached.empty()) return;
    const LocationsStore& locations = c.db.Locations;
    for (uint16_t i = 0; i < locations.Count(); ++i) {
        const uint16_t n = locations.LocationAt(i).Number;
        if (c.reached[n] || !IsContainerRoom(c, n)) continue;
        // A container keeps its contents at the location with its own number, so the location
        // number also finds the object. If the lookup gives nothing, the note carries the number
        // alone.
        const GameObject* o = c.db.Objects.FindByNumber(n);
        std::string name = "object " + N(n);
        if (o && !o->ShortName.empty()) name += " (" + o->ShortName + ")";
        out.push_back(LocationDiagnostic(
            n, "no exit or GOTO leads here; it stands for the inside of " + name +
                   ", a container, which keeps what it holds at this location"));
    }
}

// Notes each exit whose target has neither an exit nor a located move back. Two exits from one
// location to the same target give two notes, since each direction is judged separately.
void CheckOneWayExits(const CheckContext& c, std::vector<Diagnostic>& out) {
    // The ways back that are not exits: a move from one location to another.
    std::vector<uint32_t> movesBack;
    // Each move is packed as from * 65536 + to, so 3 to 7 becomes 196615. Moves from anywhere are
    // left out, because they belong to no particular location and so do not count as a way back.
    for (const Move& m : c.moves)
        if (!m.fromAnywhere) movesBack.push_back(uint32_t{m.from} << 16 | m.to);
    // The binary search below needs this order.
    std::sort(movesBack.begin(), movesBack.end());
    const LocationsStore& locations = c.db.Locations;
    for (uint16_t i = 0; i < locations.Count(); ++i) {
        const GameLocation& from = locations.LocationAt(i);
        for (int k = 0; k < LastDirection; ++k) {
            const uint16_t to = from.Exits[k];
            // Skips unused directions and exits that loop to their own location. The test for an
            // existing target has to come before the locationAt lookup, which gives a usable
            // position only for a location the game holds.
            if (to == 0 || to == from.Number || !c.index.HasLocation(to)) continue;
            const GameLocation& there =
                locations.LocationAt(static_cast<uint16_t>(c.locationAt[to]));
            // Any direction back will do, not just the opposite one: if exit 2 of location 5 leads
            // to 8, an exit of 8 in any of the searched directions that leads to 5 is enough.
            const bool exitBack =
                std::find(there.Exits.begin(), there.Exits.begin() + LastDirection, from.Number) !=
                there.Exits.begin() + LastDirection;
            // The key is built the other way round here, target first, because the move wanted
            // starts there and ends at this location.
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
    // One slot for each 16-bit number, so neither an operand nor a message number needs a range
    // check, even when the operand names no existing message.
    std::vector<bool> written(65536, false);
    // A mention is enough: whether the entry can ever run plays no part.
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
    // Lets the caller read a flag operand as a word reference: EQ 16 20 marks verb 20 and LET 17
    // 50 marks noun 50. For other flags the result is None, and the caller marks nothing.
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
    // One slot per word type and value, at type code * 65536 + value; type code 2 with value 50 is
    // slot 131122. Type codes must stay below 8 to fit.
    std::vector<bool> used(8 * 65536, false);
    const auto use = [&](WordType type, uint16_t value) {
        used[TypeCode(type) * 65536u + value] = true;
    };
    ForEachEntry(c.db, [&](const MGameTable&, uint16_t, const MGameTableEntry& e) {
        // A wildcard key marks only the slot of its own number; it does not make every verb or
        // noun count as used.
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
        // Slot k holds direction k + 1, so a nonzero exit in slot 1 marks noun 2. The target need
        // not exist for the word to count.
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
        // Must be formed exactly as in the lambda above, or the lookup would read another word's
        // slot.
        const uint32_t key = TypeCode(w.WType) * 65536u + w.Value;
        if (used[key]) continue;
        // A later synonym joins the first note, just before its closing parenthesis: "noun 50
        // (LAMP)" becomes "noun 50 (LAMP, LANTERN)". This relies on the element text ending in
        // that parenthesis.
        if (const auto it = reported.find(key); it != reported.end()) {
            Diagnostic& d = out[it->second];
            d.element.insert(d.element.size() - 1, ", " + w.Word);
            continue;
        }
        const std::string type = TypeName(w.WType);
        Diagnostic d = Element(VocabularyFileName, ElementKind::Word, w.Value,
                               type + " " + N(w.Value) + " (" + w.Word + ")",
                               "nothing uses this word: no entry, object, exit or condact names " +
                                   type + " " + N(w.Value));
        d.wordType = w.WType;
        // Stores the index the diagnostic is about to get, so this must come before the push. An
        // index stays valid when the vector reallocates, where a pointer would not.
        reported.emplace(key, out.size());
        out.push_back(std::move(d));
    }
}

void CheckUnnamedObjects(const CheckContext& c, std::vector<Diagnostic>& out) {
    for (uint16_t i = 0; i < c.db.Objects.Count(); ++i) {
        const GameObject& o = *c.db.Objects.ObjectAt(i);
        // Zero means no noun was set and is tested first, so that it gets its own wording instead
        // of being looked up in the vocabulary.
        if (o.Noun == 0)
            out.push_back(ObjectDiagnostic(o, "has no noun, so the player cannot name it"));
        else if (!c.index.WordOf(o.Noun, TypeCode(WordType::Noun)))
            out.push_back(ObjectDiagnostic(o, "its noun " + N(o.Noun) +
                                                  " is no noun of the vocabulary, so the player "
                                                  "cannot name it"));
    }
}

}  // namespace vm::check::parts
