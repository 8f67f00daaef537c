// The index as text and as JSON.
#include <algorithm>

#include "authoring/Checker.h"
#include "authoring/Index.h"
#include "database/Types.h"

namespace vm::index {

namespace {

// The words of the texts the text form lists, the most used first.
constexpr size_t ListedTextWords = 30;

// Smaller unsigned numbers, such as the uint16_t ones of the index, widen to size_t on the way in,
// so one function serves both numbers and counts.
std::string N(size_t n) {
    return std::to_string(n);
}

// Location 0 is tested first and gets its own wording. A null from SpecialLocationName means an
// ordinary location, which is named by its number, as "location 12".
std::string StartName(uint16_t start) {
    if (start == LocNowhere) return "nowhere (location 0)";
    if (const char* name = SpecialLocationName(start)) return name;
    return "location " + N(start);
}

// Fills in just the place and the number of a hit and lets Find name it, so the index and Find
// call an element by the same name.
std::string SizedName(const GameDatabase& db, const SizedText& t) {
    find::Hit h;
    h.where = t.where;
    h.number = t.number;
    return find::ElementName(db, h);
}

// The entry number counts from 1, as MakeIndex stored it. The condact follows the name that Find
// gives, as in "table 3, entry 2 (OPEN DOOR): SET 40".
std::string EntryName(const GameDatabase& db, const EntryRef& r) {
    find::Hit h;
    h.where = find::Where::Entry;
    h.number = r.table;
    h.entry = r.entry;
    return find::ElementName(db, h) + ": " + r.condact;
}

// The map hands the words over in alphabetical order and the sort is stable, so words used equally
// often stay alphabetical. With BOX 2, DOOR 5, KEY 2 and `most` 2 the answer is DOOR, BOX.
std::vector<std::pair<std::string, size_t>> MostUsed(const std::map<std::string, size_t>& words,
                                                     size_t most) {
    std::vector<std::pair<std::string, size_t>> v(words.begin(), words.end());
    std::stable_sort(v.begin(), v.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // Only ever shortens: without the test a short list would be filled up with empty words of
    // count 0.
    if (v.size() > most) v.resize(most);
    return v;
}

// Appends one section to `out`, for the flags or for the bulbs. `heading` is the title of the
// section and `what` the word before each number.
void Counters(const GameDatabase& db, std::string& out, const char* heading, const char* what,
              const std::vector<Counter>& counters) {
    out += std::string(heading) + " (the entries that set and read each):\n";
    if (counters.empty()) out += "  none\n";
    for (const Counter& c : counters) {
        out += "  " + std::string(what) + " " + N(c.number) + "\n";
        for (const EntryRef& r : c.writers) out += "    sets:  " + EntryName(db, r) + "\n";
        for (const EntryRef& r : c.readers) out += "    reads: " + EntryName(db, r) + "\n";
        // An empty side is spelled out, so that a flag which is read but never set, or set but
        // never read, stands out in the list.
        if (c.writers.empty()) out += "    set by no entry\n";
        if (c.readers.empty()) out += "    read by no entry\n";
    }
}

// Numbers go in bare, but the condact and the name pass through JsonString, as they may hold
// characters that JSON must escape. The std::string in the middle is needed because two character
// pointers cannot be added.
std::string JsonRefs(const GameDatabase& db, const std::vector<EntryRef>& refs) {
    std::string out = "[";
    for (size_t i = 0; i < refs.size(); ++i)
        out += (i ? ", " : "") + std::string("{\"table\": ") + N(refs[i].table) +
               ", \"entry\": " + N(refs[i].entry) +
               ", \"condact\": " + check::JsonString(refs[i].condact) +
               ", \"name\": " + check::JsonString(EntryName(db, refs[i])) + "}";
    return out + "]";
}

// `f` must return a std::string that is already valid JSON, since its result goes in unchanged: a
// text has to be quoted by `f` itself. An empty list gives "[]".
template <class T, class F>
std::string JsonList(const std::vector<T>& items, F f) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + f(items[i]);
    return out + "]";
}

// Takes a map with text keys and counts as values, and writes one JSON object in the order of the
// map. An empty map gives "{}".
template <class M>
std::string JsonCounts(const M& counts) {
    std::string out = "{";
    bool first = true;
    for (const auto& [k, v] : counts) {
        out += (first ? "" : ", ") + check::JsonString(k) + ": " + N(v);
        first = false;
    }
    return out + "}";
}

}  // namespace

// `db` must be the database the index was made from: the index holds numbers and positions, and
// the names and words are looked up here.
std::string FormatText(const GameDatabase& db, const GameIndex& x) {
    std::string out = "Counts:\n  words: " + N(db.Vocabulary.Count());
    // The types are joined first, so that the brackets can be left out altogether when there are
    // no words.
    std::string types;
    for (const auto& [type, n] : x.wordsByType)
        types += (types.empty() ? "" : ", ") + type + " " + N(n);
    out += types.empty() ? "\n" : " (" + types + ")\n";
    out += "  locations: " + N(x.locations) + ", exits: " + N(x.exits) + "\n";
    out += "  objects: " + N(x.objects) + " (containers " + N(x.containers) + ", wearable " +
           N(x.wearables) + ", invisible " + N(x.invisibles) + ")\n";
    out += "  messages: " + N(x.messages) + ", internal messages: " + N(x.intMessages) + "\n";
    out += "  tables: " + N(x.tables) + ", entries: " + N(x.entries);
    std::string perTable;
    // The number shown is the table's own number, not its place in the list.
    for (const auto& [t, n] : x.entriesPerTable)
        perTable += (perTable.empty() ? "" : ", ") + std::string("table ") + N(t) + ": " + N(n);
    out += perTable.empty() ? "\n" : " (" + perTable + ")\n";

    out += "Condacts used:\n";
    if (x.condacts.empty()) out += "  none\n";
    for (const auto& [k, n] : x.condacts) out += "  " + k + " " + N(n) + "\n";

    // Gives the number of all the different words, although at most ListedTextWords of them
    // follow.
    out += "Words of the texts: " + N(x.textWords.size()) + " different";
    out += x.textWords.empty() ? "\n" : ", the most used:\n";
    for (const auto& [w, n] : MostUsed(x.textWords, ListedTextWords))
        out += "  " + w + " " + N(n) + "\n";

    out += "Largest texts:\n";
    // The length is the size of the text in game bytes, one byte to a character. With no texts the
    // heading stands alone.
    for (const SizedText& t : x.largest)
        out += "  " + SizedName(db, t) + ": " + N(t.length) + " characters\n";
    out += "Emptiest texts:\n";
    for (const SizedText& t : x.emptiest)
        out += "  " + SizedName(db, t) + ": " + N(t.length) + " characters\n";

    out += "Objects by where they start:\n";
    if (x.objectsByStart.empty()) out += "  none\n";
    // Runs by ascending location number, so the objects that start at location 0 come first. Each
    // line holds one start, as in "  location 12: 3 7".
    for (const auto& [start, objects] : x.objectsByStart) {
        out += "  " + StartName(start) + ":";
        for (uint16_t o : objects) out += " " + N(o);
        out += "\n";
    }
    Counters(db, out, "Flags", "flag", x.flags);
    Counters(db, out, "Bulbs", "bulb", x.bulbs);

    // This list stays on the line of its heading, so the line break that ends it is written at the
    // front of the next heading.
    out += "Messages no entry prints (MES, MESSAGE):";
    if (x.unprintedMessages.empty()) out += " none";
    for (uint16_t m : x.unprintedMessages) out += " " + N(m);
    out += "\nWords no entry or object uses:";
    if (x.unusedWords.empty()) out += " none";
    // The index holds positions in the vocabulary here, so WordAt turns each back into its word.
    for (uint16_t i : x.unusedWords) out += " " + db.Vocabulary.WordAt(i).Word;
    return out + "\n";
}

// Built by hand, member by member: each member but the last ends with a comma, so a new one added
// after "unusedWords" must move the closing brace. Where the text form says "none", this form has
// an empty list or object.
std::string FormatJson(const GameDatabase& db, const GameIndex& x) {
    std::string out = "{\n  \"counts\": {\"words\": " + N(db.Vocabulary.Count()) +
                      ", \"wordsByType\": " + JsonCounts(x.wordsByType) +
                      ", \"locations\": " + N(x.locations) + ", \"exits\": " + N(x.exits) +
                      ", \"objects\": " + N(x.objects) + ", \"containers\": " + N(x.containers) +
                      ", \"wearables\": " + N(x.wearables) +
                      ", \"invisibles\": " + N(x.invisibles) + ", \"messages\": " + N(x.messages) +
                      ", \"internalMessages\": " + N(x.intMessages) +
                      ", \"tables\": " + N(x.tables) + ", \"entries\": " + N(x.entries) + "},\n";
    out += "  \"entriesPerTable\": " +
           JsonList(x.entriesPerTable,
                    [](const auto& p) {
                        return "{\"table\": " + N(p.first) + ", \"entries\": " + N(p.second) + "}";
                    }) +
           ",\n";
    out += "  \"condacts\": " + JsonCounts(x.condacts) + ",\n";
    // All the words are written, not just the most used ones, and in the order of the map rather
    // than by use.
    out += "  \"textWords\": " + JsonCounts(x.textWords) + ",\n";
    // Shared by the two lists by size, so that their items have the same shape.
    const auto sized = [&](const SizedText& t) {
        return "{\"element\": " + check::JsonString(SizedName(db, t)) +
               ", \"length\": " + N(t.length) + "}";
    };
    out += "  \"largest\": " + JsonList(x.largest, sized) + ",\n";
    out += "  \"emptiest\": " + JsonList(x.emptiest, sized) + ",\n";
    out += "  \"objectsByStart\": [";
    bool first = true;
    // JsonList takes only vectors, so this map is joined by hand, with `first` keeping the comma
    // away from the first item.
    for (const auto& [start, objects] : x.objectsByStart) {
        out += (first ? "" : ", ") + std::string("{\"start\": ") + N(start) +
               ", \"where\": " + check::JsonString(StartName(start)) +
               ", \"objects\": " + JsonList(objects, [](uint16_t o) { return N(o); }) + "}";
        first = false;
    }
    out += "],\n";
    // Flags and bulbs share this shape. A side without entries becomes an empty list, where the
    // text form writes "set by no entry" or "read by no entry".
    const auto counter = [&](const Counter& c) {
        return "{\"number\": " + N(c.number) + ", \"setBy\": " + JsonRefs(db, c.writers) +
               ", \"readBy\": " + JsonRefs(db, c.readers) + "}";
    };
    out += "  \"flags\": " + JsonList(x.flags, counter) + ",\n";
    out += "  \"bulbs\": " + JsonList(x.bulbs, counter) + ",\n";
    out += "  \"unprintedMessages\": " +
           JsonList(x.unprintedMessages, [](uint16_t m) { return N(m); }) + ",\n";
    // Writes the words themselves, not their positions, so a reader of the JSON does not need the
    // vocabulary to understand the list.
    out += "  \"unusedWords\": " +
           JsonList(x.unusedWords,
                    [&](uint16_t i) { return check::JsonString(db.Vocabulary.WordAt(i).Word); }) +
           "\n}\n";
    return out;
}

}  // namespace vm::index
