// The checks of the game checker, one function each, and the table that runs them.
#include "authoring/Checker.h"

#include <algorithm>
#include <unordered_map>

#include "authoring/CheckerParts.h"

namespace vm::check {

namespace {

using namespace parts;

// --- Errors ---------------------------------------------------------------------------------

void CheckStart(const CheckContext& c, std::vector<Diagnostic>& out) {
    const uint16_t start = c.db.Settings.StartLocation;
    // Existence in the index alone decides whether there is an error; the comparison with 0 below
    // only picks the wording.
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
            // An exit of 0 leads nowhere and is no error. Slots count from 0 but ExitName counts
            // from 1, hence k + 1.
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
            // A location number may be missing although a container object has the same number.
            // The message then says so, because the contents of container 12, for example, are at
            // location 12.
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
            // The limit itself is still accepted; the first value beyond it is the first one
            // reported.
            return v <= UsableFlags ? "" : "flag " + N(v) + " is beyond the flags 0 to 256";
        case KindBulb:
            return v <= UsableFlags ? "" : "bulb " + N(v) + " is beyond the bulbs 0 to 256";
        case KindWord: {
            // The opcode decides which type of word the value stands for, so a value that exists
            // only as another type is still missing.
            const WordType type = WordTypeOfOperand(opcode);
            if (c.index.WordOf(v, TypeCode(type))) return {};
            return "there is no " + TypeName(type) + " of value " + N(v);
        }
        default:
            return {};
    }
}

// The check of every data item of one kind: one diagnostic per condact at fault.
template <int Kind>
void CheckItems(const CheckContext& c, std::vector<Diagnostic>& out) {
    // Each instance looks at one kind of item only, so a condact with faults of two kinds is
    // reported by two checks. Two faults of the same kind are joined with "; " in one diagnostic.
    // Items are numbered from 1.
    ForEachEntry(c.db, [&](const MGameTable& t, uint16_t position, const MGameTableEntry& e) {
        for (size_t i = 0; i < e.TableEntry.size(); ++i) {
            const MGameCondAct& ca = e.TableEntry[i];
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
                    CondactDiagnostic(c, t, position, e, i, CondactText(ca) + ": " + problems));
        }
    });
}

void CheckUnknownCondacts(const CheckContext& c, std::vector<Diagnostic>& out) {
    ForEachEntry(c.db, [&](const MGameTable& t, uint16_t position, const MGameTableEntry& e) {
        for (size_t i = 0; i < e.TableEntry.size(); ++i)
            if (const int opcode = e.TableEntry[i].Opcode; !IsKnownOpcode(opcode))
                out.push_back(CondactDiagnostic(
                    c, t, position, e, i,
                    "no condact has the opcode " + std::to_string(opcode) + "; it does nothing"));
    });
}

template <WordType Type>
void CheckKeys(const CheckContext& c, std::vector<Diagnostic>& out) {
    const char* name = Type == WordType::Verb ? "verb" : "noun";
    ForEachEntry(c.db, [&](const MGameTable& t, uint16_t position, const MGameTableEntry& e) {
        const uint16_t key = Type == WordType::Verb ? e.Verb : e.Noun;
        // A catch-all key needs no word. Any other key must exist with the right type: a value
        // known only as a noun does not satisfy a verb key.
        if (IsAnyWordKey(key) || c.index.WordOf(key, TypeCode(Type))) return;
        out.push_back(EntryDiagnostic(c, t, position, e,
                                      std::string("the ") + name + " key " + N(key) + " is no " +
                                          name + " of the vocabulary, so no phrase matches it"));
    });
}

// --- Warnings -------------------------------------------------------------------------------

void CheckUnreachable(const CheckContext& c, std::vector<Diagnostic>& out) {
    if (c.reached.empty()) return;  // no start: the start location's error says it all
    const LocationsStore& locations = c.db.Locations;
    for (uint16_t i = 0; i < locations.Count(); ++i) {
        const uint16_t n = locations.LocationAt(i).Number;
        // `reached` has an entry for every 16-bit number once it is filled, so the location number
        // can index it directly. Container rooms are left out here because the container-room
        // check has its own note for them.
        if (c.reached[n] || IsContainerRoom(c, n)) continue;
        out.push_back(LocationDiagnostic(n, "no exit or GOTO leads here from the start location " +
                                                N(c.db.Settings.StartLocation)));
    }
}

void CheckObjectStarts(const CheckContext& c, std::vector<Diagnostic>& out) {
    for (uint16_t i = 0; i < c.db.Objects.Count(); ++i) {
        const GameObject& o = *c.db.Objects.ObjectAt(i);
        const uint16_t s = o.StartLocation;
        // Nowhere and the special locations are valid starts although the index need not hold them
        // as locations, so they are tested first.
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
    // Walks the condacts in order and lets the first decisive one settle the answer. PLACE-like
    // actions are passed over, so an action followed by DONE gives true, while a condition before
    // the DONE gives false. A condition after the DONE is never looked at.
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
                // Anywhere but last, NEWTEXT decides nothing and the walk goes on to the condacts
                // after it.
                if (i + 1 == e.TableEntry.size()) return true;
                break;
            default:
                // An action that may fail without setting Done could stop the entry and let the
                // scan go on, so nothing after it can be relied on. If its failure does set Done,
                // the scan ends either way and the walk continues.
                if (const FailingAction* f = FindFailingAction(opcode); f && !f->FailSetsDone)
                    return false;
        }
    }
    // Running off the end without an ending action lets the scan go on to the next entry; an empty
    // entry ends here too.
    return false;
}

// Whether running the entry may change the words a later entry is matched against (flags 16
// and 17, read afresh for every entry): an action naming either flag, or a TABLE, whose
// entries may.
bool MayChangeWords(const MGameTableEntry& e) {
    // Errs towards true: a TABLE counts whatever table it runs, and an action that names flag 16
    // or 17 counts even if it only reads it. A needless true merely makes CheckShadowedEntries
    // report less, whereas a wrong false could make it call a live entry dead.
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

// Goes through each table once, remembering the entries that always end the scan by the keys they
// match. A later entry is dead when a remembered one matches every phrase it could match. The
// table is judged from its text alone, so an entry is remembered only if AlwaysEndsScan holds for
// it.
void CheckShadowedEntries(const CheckContext& c, std::vector<Diagnostic>& out) {
    for (const MGameTable& t : c.db.Tables.ActionTables) {
        // The entries seen so far that end the scan whenever their keys match, by keys; each
        // maps to the first such entry.
        int32_t anyAny = -1;
        // Tables 1 and 2 run every entry in turn, whatever the words, unless a TABLE runs them
        // from an entry that compares words too.
        const bool wordsUnread = (t.Number == 1 || t.Number == 2) && !c.tableNamed[t.Number];
        // The reason is the same for the whole table, so the text is put together once; the entry
        // that comes first is added in front of it for each diagnostic.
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
            // Starts from the catch-all entry, or -1 for none; the signed 32-bit type holds -1
            // besides every 16-bit position.
            int32_t first = anyAny;
            const auto earliest = [&](const auto& map, auto key) {
                const auto it = map.find(key);
                // Keeps the smallest position, so the diagnostic names the first entry that ends
                // the scan.
                if (it != map.end() && (first < 0 || it->second < first)) first = it->second;
            };
            // Only keys at least as wide as this entry's are looked up. After an ending entry "5
            // *", the entry "5 7" can never run; after "5 7", the entry "5 *" still can, because
            // it also matches other nouns.
            if (!anyVerb) earliest(byVerb, e.Verb);
            if (!anyNoun) earliest(byNoun, e.Noun);
            // Verb and noun are packed into one key, the verb in the upper 16 bits: verb 5 with
            // noun 7 gives 327687. The verb is widened first so that the shift loses nothing.
            if (!anyVerb && !anyNoun) earliest(byBoth, uint32_t{e.Verb} << 16 | e.Noun);
            if (first >= 0) {
                const auto f = static_cast<uint16_t>(first);
                out.push_back(EntryDiagnostic(
                    c, t, static_cast<uint16_t>(p), e,
                    "can never run: " + EntryInTable(f, t.Table[f], c.index) + why));
                continue;  // it never runs, so it changes nothing for the entries after it
            }
            // Once the words may have changed, earlier entries prove nothing. If the phrase was "3
            // 3", an ending entry "5 7" did not match it, but a later entry "5 7" can match after
            // the flags are set to 5 and 7. Clearing comes before this entry is recorded below, so
            // that it can itself shadow the entries after it.
            if (!wordsUnread && MayChangeWords(e)) {
                anyAny = -1;
                byVerb.clear();
                byNoun.clear();
                byBoth.clear();
            }
            if (!AlwaysEndsScan(e)) continue;
            const auto pos = static_cast<uint16_t>(p);
            // Where the words are not read, the keys do not matter and any ending entry covers
            // everything after it. Once anyAny is set, every later entry of the table is reported.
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
        // Tables 1 to 3 need no TABLE to run. For the others one TABLE anywhere is enough, even
        // one inside the table itself or in an entry that can never run.
        if ((t.Number >= 1 && t.Number <= 3) || c.tableNamed[t.Number]) continue;
        out.push_back(Element(TablesFileName, ElementKind::Table, t.Number, "table " + N(t.Number),
                              "nothing runs this table: it is not table 1, 2 or 3, and no TABLE "
                              "names it"));
    }
}

// CheckGame runs the rows in this order, so it is also the order of the diagnostics and decides
// which error AutoRun shows first. Each name and severity is stamped on what the row's function
// finds. The names are compared elsewhere too: TargetOf picks the connections editor by
// "missing-exit-target" and "one-way-exit".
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

// Collects in one pass what several checks share, then works out which locations can be reached.
// The tables have 65536 places, one for every 16-bit number, so any number found in the game can
// index them without a range check, even when no such element exists.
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
        // A fresh Move for each entry, so an AT in one entry does not limit a GOTO in the next.
        Move m;
        for (const MGameCondAct& ca : e.TableEntry) {
            if (ca.Opcode == op::TABLE) tableNamed[ca.Data1] = true;
            // An AT limits the moves after it in the same entry: "AT 5, GOTO 7" is a move from 5
            // to 7. A GOTO before the AT is recorded without that limit, and after a second AT the
            // later one counts.
            if (ca.Opcode == op::AT) {
                m.fromAnywhere = false;
                m.from = ca.Data1;
            } else if (ca.Opcode == op::GOTO || (ca.Opcode == op::LET && ca.Data1 == 4)) {
                m.to = ca.Opcode == op::GOTO ? ca.Data1 : ca.Data2;
                // The move is copied into the list and `m` is kept, so an entry with two GOTOs
                // gives two moves from the same place.
                moves.push_back(m);
            }
        }
    });

    // Everything the player can reach from the start: through exits, through moves from the
    // locations reached, and to the targets of moves that run anywhere.
    const uint16_t start = db.Settings.StartLocation;
    // `reached` stays empty without a valid start; CheckUnreachable takes that as a sign to report
    // nothing.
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
    // Sorting puts the moves from one location side by side, which the binary search below depends
    // on.
    std::sort(movesFrom.begin(), movesFrom.end());
    // Ignores numbers without a location and marks a number as soon as it is queued. Each location
    // is therefore queued at most once, and the walk ends even when exits form a loop.
    const auto reach = [&](uint16_t n) {
        if (!index.HasLocation(n) || reached[n]) return;
        reached[n] = true;
        queue.push_back(n);
    };
    reach(start);
    // Moves not tied to a location count as possible from the outset, whatever else their entry
    // tests, so a location may be called reachable that play never gets to.
    for (const uint16_t to : fromAnywhere) reach(to);
    while (!queue.empty()) {
        const uint16_t n = queue.back();
        // The last number in is the first out; the order does not matter, since only the final set
        // is used.
        queue.pop_back();
        const GameLocation& loc = db.Locations.LocationAt(static_cast<uint16_t>(locationAt[n]));
        // Only the first LastDirection exit slots are followed here, while CheckExitTargets looks
        // at all ExitCount slots.
        for (int k = 0; k < LastDirection; ++k)
            if (loc.Exits[k] != 0) reach(loc.Exits[k]);
        // The pair {n, 0} sorts before or equal to every move from n. With (3,9), (5,2), (5,7) and
        // n = 5, the loop starts at (5,2) and stops after (5,7).
        for (auto it = std::lower_bound(movesFrom.begin(), movesFrom.end(),
                                        std::pair<uint16_t, uint16_t>{n, 0});
             it != movesFrom.end() && it->first == n; ++it)
            reach(it->second);
    }
}

// Builds a whole context for this one field. The result is indexed by location number, but it is
// empty when the start location does not exist, so test for that before indexing.
std::vector<bool> ReachableLocations(const GameDatabase& db) {
    return CheckContext(db).reached;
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
    // The span refers to the table itself, which lasts as long as the program, so callers may keep
    // it.
    return Checks;
}

// Gathers the batches of the other overload into one list in the order of the checks. When
// cancelled it returns the batches finished by then, with nothing to mark the list as incomplete.
std::vector<Diagnostic> CheckGame(const GameDatabase& db, const std::atomic<bool>* cancel) {
    std::vector<Diagnostic> out;
    CheckGame(
        db,
        [&](std::vector<Diagnostic>& found) {
            if (out.empty())
                out = std::move(found);
            else
                out.insert(out.end(), std::make_move_iterator(found.begin()),
                           std::make_move_iterator(found.end()));
        },
        cancel);
    return out;
}

void CheckGame(const GameDatabase& db,
               const std::function<void(std::vector<Diagnostic>& found)>& each,
               const std::atomic<bool>* cancel) {
    // The flag is only polled and guards no other data, so relaxed order is enough. It is read
    // before the context is built and before each check; a check already running finishes first.
    const auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
    if (cancelled()) return;
    const CheckContext context(db);
    std::vector<Diagnostic> found;
    for (const Check& check : Checks) {
        if (cancelled()) return;
        // The callback may have moved the contents away, so the vector is emptied before it is
        // used again.
        found.clear();
        check.run(context, found);
        for (Diagnostic& d : found) {
            // Stamped here from the table, so the check functions need not know their own name or
            // severity.
            d.check = check.name;
            d.severity = check.severity;
        }
        // Called after every check that ran, also with an empty batch, so a caller can follow the
        // progress.
        each(found);
    }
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

// Names all three severities even when they are zero: one error and one note give "1 error, no
// warnings, 1 note".
std::string TallyText(const Tally& t) {
    const auto part = [](size_t n, const char* one, const char* many) {
        return (n == 0 ? std::string("no") : std::to_string(n)) + " " + (n == 1 ? one : many);
    };
    return part(t.errors, "error", "errors") + ", " + part(t.warnings, "warning", "warnings") +
           ", " + part(t.notes, "note", "notes");
}

}  // namespace vm::check
