// The explaining observer and the names of writers.
#include "authoring/Explain.h"

#include <algorithm>

#include "database/GameDatabase.h"
#include "language/Catalogue.h"
#include "language/EntryListing.h"

namespace vm {

namespace {

// The condact as an entry text writes it, keyword and data items.
std::string CondactText(const GameDatabase& db, const LineWriter& w) {
    // Answers "" when the writer's table, entry or condact is not in this database; Where then
    // gives the positions alone.
    const uint16_t index = db.Tables.FindTable(w.table);
    if (index == NoneIndex) return "";
    const MGameTable& t = db.Tables.TableAt(index);
    // The entry is checked first because the second test already indexes the table with it.
    if (w.entry >= t.EntryCount() || w.condact >= t.Table[w.entry].CondActCount()) return "";
    const MGameCondAct& c = t.Table[w.entry].TableEntry[w.condact];
    // An unknown opcode is shown by number and without data, as the number of its data items
    // cannot be looked up.
    if (!IsKnownOpcode(c.Opcode)) return "?" + std::to_string(c.Opcode);
    std::string text(KeywordOf(c.Opcode));
    const int count = DataItemCount(OperandCodeOf(c.Opcode));
    if (count >= 1) text += " " + std::to_string(c.Data1);
    if (count == 2) text += " " + std::to_string(c.Data2);
    return text;
}

// Positions are stored from 0 and shown from 1: entry 1, condact 0 of table 3 reads "table 3,
// entry 2, condact 1", followed by the condact's text if it was found.
std::string Where(const LineWriter& w, const GameDatabase& db) {
    std::string text = "table " + std::to_string(w.table) + ", entry " +
                       std::to_string(w.entry + 1) + ", condact " + std::to_string(w.condact + 1);
    const std::string condact = CondactText(db, w);
    if (!condact.empty()) text += ": " + condact;
    return text;
}

}  // namespace

std::string WriterText(const LineWriter& w, const GameDatabase& db) {
    switch (w.kind) {
        case LineWriter::Kind::Condact:
            return Where(w, db);
        case LineWriter::Kind::Echo:
            return "echo of the typed line";
        case LineWriter::Kind::Prompt:
            return "prompt";
        case LineWriter::Kind::Description: {
            std::string text = "description of location " + std::to_string(w.location);
            // The table is set only when a condact asked for the description; one made by the turn
            // cycle has no place to name.
            if (w.table != NoneIndex) text += " (" + Where(w, db) + ")";
            return text;
        }
        case LineWriter::Kind::NoEntryReply:
            return "no entry of table " + std::to_string(w.table) + " matched";
        case LineWriter::Kind::Unknown:
            break;
    }
    return "unknown";
}

std::vector<std::string> ExplainedLine(const std::vector<WriterId>& writers,
                                       const ExplainRecorder& recorder, const GameDatabase& db) {
    std::vector<std::string> out;
    // Become gives equal writers the same id, so comparing ids is enough: writers 2, 3, 2 are
    // explained as 2 and then 3.
    std::vector<WriterId> seen;
    for (const WriterId id : writers) {
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        seen.push_back(id);
        const LineWriter& w = recorder.Writer(id);
        out.push_back(WriterText(w, db));
        // An echo or prompt names no table, and a no-entry reply names a table but no entry, so
        // these get their one line and no listing.
        if (w.table == NoneIndex || w.entry == NoneIndex) continue;
        const uint16_t index = db.Tables.FindTable(w.table);
        if (index == NoneIndex) continue;
        const MGameTable& t = db.Tables.TableAt(index);
        if (w.entry >= t.EntryCount()) continue;
        const std::vector<std::string> listing = ListEntry(t.Table[w.entry], db.Vocabulary);
        // The mark relies on line i of the listing being that of condact i. Both prefixes are two
        // characters wide, so the lines stay aligned.
        for (size_t i = 0; i < listing.size(); ++i)
            out.push_back((i == w.condact ? "> " : "  ") + listing[i]);
    }
    return out;
}

// Mixes in every field that equality compares; a field added to LineWriter belongs here too. The
// multiplier is larger than any 16-bit field, and overflow merely wraps, at worst causing
// collisions that the map settles by equality.
size_t ExplainRecorder::Hash::operator()(const LineWriter& w) const {
    uint64_t h = static_cast<uint64_t>(w.kind);
    h = h * 65537 + w.table;
    h = h * 65537 + w.entry;
    h = h * 65537 + w.condact;
    h = h * 65537 + w.location;
    return std::hash<uint64_t>{}(h);
}

// The vector starts with one default writer, which makes id 0 Unknown and gives the first real
// writer id 1. The output must outlive the recorder, whose destructor still calls it.
ExplainRecorder::ExplainRecorder(GameOutput& output) : output_(output), writers_(1) {
    output_.TagWriters(true);
}

ExplainRecorder::~ExplainRecorder() {
    output_.TagWriters(false);
}

// Entry 0 exists from construction on, so the fallback is valid. The reference points into a
// vector that Become may grow, so use it before the next event.
const LineWriter& ExplainRecorder::Writer(WriterId id) const {
    return id < writers_.size() ? writers_[id] : writers_[0];
}

// The next free id is the vector's size, and a writer already known keeps its old one: A, B, A
// give 1, 2, 1. The map and the vector must grow together, since an id is an index into the
// vector.
void ExplainRecorder::Become(const LineWriter& writer) {
    auto [it, added] = ids_.try_emplace(writer, static_cast<WriterId>(writers_.size()));
    if (added) writers_.push_back(writer);
    current_ = it->second;
    output_.SetWriter(current_);
}

void ExplainRecorder::CondactStarted(uint16_t table, uint16_t entryPosition,
                                     uint16_t condactIndex) {
    LineWriter w;
    w.kind = LineWriter::Kind::Condact;
    w.table = table;
    w.entry = entryPosition;
    w.condact = condactIndex;
    Become(w);
    // Kept so that a description starting while this condact runs can name it.
    condact_ = current_;
}

void ExplainRecorder::LocationDescribed(uint16_t location) {
    // DESC describes from inside an entry; the turn cycle's own description says so first.
    LineWriter w;
    // Takes over the condact's table, entry and position, so that the description still points at
    // the entry that asked for it.
    if (condact_ != 0) w = writers_[condact_];
    w.kind = LineWriter::Kind::Description;
    w.location = location;
    Become(w);
    // One condact accounts for one description; a later one without a new CondactStarted names no
    // entry.
    condact_ = 0;
}

void ExplainRecorder::TurnStep(Step step, uint16_t table) {
    LineWriter w;
    switch (step) {
        case Step::Echo:
            w.kind = LineWriter::Kind::Echo;
            break;
        case Step::Prompt:
            w.kind = LineWriter::Kind::Prompt;
            break;
        case Step::Description:
            w.kind = LineWriter::Kind::Description;
            break;
        case Step::NoEntryReply:
            w.kind = LineWriter::Kind::NoEntryReply;
            w.table = table;
            break;
    }
    Become(w);
    // The turn cycle is writing now, not an entry. After the Description step, LocationDescribed
    // therefore finds 0 here and records the location without a table.
    condact_ = 0;
}

}  // namespace vm
