// explore's report as JSON.
#include "cli/ExploreJson.h"

#include <functional>

#include "authoring/ExploreGame.h"
#include "authoring/ExploreReport.h"
#include "authoring/Transcript.h"
#include "cli/Json.h"

namespace vm::cli {

namespace {

// Turns an exploration result into one JSON document by joining strings in a single pass. Game
// text goes through GameToUtf8 and then JsonText before it is put in. The verdict lists identify
// their items only by position, so ExploreJson hands Verdicts a callback that looks up the numbers
// for position i in the database, and Verdicts adds the braces and the verdict. The result and the
// database must therefore belong to the same game.
const char* VerdictName(ExploreVerdict::Kind kind) {
    switch (kind) {
        case ExploreVerdict::Kind::Reached:
            return "reached";
        case ExploreVerdict::Kind::Never:
            return "never";
        case ExploreVerdict::Kind::Undecided:
            return "undecided";
        case ExploreVerdict::Kind::NotReached:
            break;
    }
    return "not reached";
}

std::string Bool(bool b) {
    return b ? "true" : "false";
}

// The typed lines of a path, in UTF-8.
std::string PathJson(const ExploreResult& r, const ExplorePath& path) {
    std::string out = "[";
    const std::vector<std::string> lines = PathLines(r, path);
    for (size_t i = 0; i < lines.size(); ++i)
        out += (i ? ", " : "") + JsonText(GameToUtf8(lines[i]));
    return out + "]";
}

// The callback writes the fields that stand before the verdict, without braces or a trailing
// comma. It must write at least one, because a comma follows its text directly.
std::string Verdicts(const std::vector<ExploreVerdict>& verdicts,
                     const std::function<std::string(size_t)>& element) {
    std::string out = "[";
    for (size_t i = 0; i < verdicts.size(); ++i)
        out += std::string(i ? ",\n  " : "\n  ") + "{" + element(i) + ", \"verdict\": \"" +
               VerdictName(verdicts[i].kind) + "\"}";
    // An empty list comes out as "[]" on one line; otherwise the bracket closes on a line of its
    // own.
    return out + (verdicts.empty() ? "]" : "\n ]");
}

}  // namespace

std::string ExploreJson(const ExploreResult& r, const GameDatabase& db) {
    std::string x =
        "{\"goal\": " + JsonText(GameToUtf8(GoalText(r.goal))) +
        ", \"goalReached\": " + Bool(r.goalReached) +
        ", \"shortest\": " + Bool(r.goalReached && r.shortest) + ",\n \"walkthrough\": " +
        (r.goalReached ? PathJson(r, r.walkthrough) : std::string("null")) +
        ",\n \"states\": " + std::to_string(r.states) + ", \"depth\": " + std::to_string(r.depth) +
        ", \"closed\": " + Bool(r.closed) + ", \"budgetEnded\": " + Bool(r.budgetEnded) +
        ", \"depthEnded\": " + Bool(r.depthEnded) + ", \"stopped\": " + Bool(r.stopped) +
        ",\n \"uncovered\": [";
    // What the lines typed do not cover: while there is any, nothing is never for certain.
    for (size_t i = 0; i < r.uncovered.size(); ++i)
        x += (i ? ", " : "") + JsonText(GameToUtf8(r.uncovered[i]));
    x += "],\n \"deadStates\": " + std::to_string(r.deadStates) + ", \"deadEnds\": [";
    for (size_t i = 0; i < r.deadEnds.size(); ++i) {
        const ExploreDeadEndGroup& g = r.deadEnds[i];
        // The std::string is needed here, since two plain character pointers cannot be joined with
        // +.
        x += std::string(i ? ",\n  " : "\n  ") +
             "{\"line\": " + JsonText(GameToUtf8(MoveText(r, g.line))) +
             ", \"location\": " + std::to_string(g.location) +
             ", \"states\": " + std::to_string(g.states) +
             ", \"path\": " + PathJson(r, g.firstPath) + "}";
    }
    x += r.deadEnds.empty() ? "]" : "\n ]";
    // Sampled states from which the search directed at the goal found no way: possible dead
    // ends, never proven ones.
    x += ",\n \"possibleDeadEnds\": [";
    for (size_t i = 0; i < r.possibleDeadEnds.size(); ++i)
        x += (i ? ",\n  " : "\n  ") + PathJson(r, r.possibleDeadEnds[i]);
    x += r.possibleDeadEnds.empty() ? "]" : "\n ]";
    const EntryNumbering numbering(db);
    // Entry k of the numbering: its table (by store position) and place in it.
    std::vector<std::pair<uint16_t, uint32_t>> entryAt;
    entryAt.reserve(numbering.Count);
    // Must run in the order by which r.entries is indexed. If the first table has 2 entries and
    // the second 3, position 3 is entry 2 of the second table. The pair stores the table's Number,
    // not its position t.
    for (uint16_t t = 0; t < db.Tables.Count(); ++t) {
        const size_t n = db.Tables.TableAt(t).Table.size();
        for (uint32_t e = 0; e < n; ++e) entryAt.emplace_back(db.Tables.TableAt(t).Number, e + 1);
    }
    x += ",\n \"entries\": " + Verdicts(r.entries, [&](size_t i) {
             // A position past the end gives zeros instead of reading outside entryAt.
             return i < entryAt.size() ? "\"table\": " + std::to_string(entryAt[i].first) +
                                             ", \"entry\": " + std::to_string(entryAt[i].second)
                                       : std::string("\"table\": 0, \"entry\": 0");
         });
    // Position i is not the location's number, so the number is looked up; the bound is tested
    // before the cast to 16 bits and the lookup.
    x += ",\n \"locations\": " + Verdicts(r.locations, [&](size_t i) {
             return "\"number\": " +
                    std::to_string(i < db.Locations.LocationCount()
                                       ? db.Locations.LocationAt(static_cast<uint16_t>(i)).Number
                                       : 0);
         });
    x += ",\n \"messages\": " + Verdicts(r.messages, [&](size_t i) {
             return "\"number\": " + std::to_string(i < db.Messages.MessageList.size()
                                                        ? db.Messages.MessageList[i].Number
                                                        : 0);
         });
    return x + "}\n";
}

}  // namespace vm::cli
