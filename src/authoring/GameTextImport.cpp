// Building a game from its text: the blocks are read (a large text by a few readers at once,
// each taking some kinds of block), then the references between elements are checked and the
// entries compiled, against the whole game.
#include <algorithm>
#include <thread>
#include <tuple>

#include "authoring/GameRules.h"
#include "authoring/GameText.h"
#include "authoring/GameTextReader.h"
#include "authoring/TableCompiler.h"

namespace vm {

namespace {

using namespace reading;

// A text this long is read by several readers; a shorter one by one.
constexpr size_t SharedReadingFrom = 4u << 20;

// Kinds of block shared out so that the readers have about as much to do in a maximal game:
// objects (the most lines), then locations with the words and settings, then the rest.
constexpr unsigned KindGroups[] = {ObjectsKind, LocationsKind | WordsKind | SettingsKind,
                                   MessagesKind | IntMessagesKind | TablesKind};

std::string WithLine(size_t line, const std::string& text) {
    return "line " + std::to_string(line) + ": " + text;
}

}  // namespace

ReadGameTextResult ReadGameText(std::string_view text, GameDatabase& db) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 mark
    std::vector<ReaderFindings> found;
    if (text.size() < SharedReadingFrom) {
        found.push_back(ReadBlocks(text, db, AllKinds, true));
    } else {
        found.resize(std::size(KindGroups));
        std::vector<std::thread> readers;
        for (size_t i = 1; i < found.size(); ++i)
            readers.emplace_back([&, i] { found[i] = ReadBlocks(text, db, KindGroups[i], false); });
        found[0] = ReadBlocks(text, db, KindGroups[0], true);
        for (std::thread& r : readers) r.join();
    }

    // The errors in the order of their lines, however the readers shared the text.
    std::vector<std::pair<size_t, std::string>> errors;
    size_t more = 0;
    for (ReaderFindings& f : found) {
        for (auto& e : f.errors) errors.push_back(std::move(e));
        more += f.moreErrors;
    }
    ReadGameTextResult result;
    // The references are checked even when some blocks were refused, so that one reading
    // names every error it can find (a reference into a refused block is named too: it leads
    // to nothing that the text gives).
    {
        const rules::GameIndex index(db);
        const auto rule = [&](size_t line, const std::string& where, const std::string& why) {
            if (!why.empty()) errors.emplace_back(line, where + " " + why);
        };
        for (const ReaderFindings& f : found) {
            for (const ExitRef& r : f.exitRefs)
                rule(r.line,
                     "location " + std::to_string(r.location) + " exit " + std::to_string(r.exit),
                     rules::ExitProblem(r.destination, index));
            for (const ObjectRefs& r : f.objectRefs) {
                const std::string where = "object " + std::to_string(r.number);
                rule(r.startLine, where, rules::ObjectStartProblem(r.start, index));
                rule(r.nounLine, where + " noun",
                     rules::ObjectWordProblem(r.noun, rules::NounType, index));
                rule(r.adjectiveLine, where + " adjective",
                     rules::ObjectWordProblem(r.adjective, rules::AdjectiveType, index));
            }
            if (f.tables.empty()) continue;
            rules::CompiledTables compiled = rules::CompileTables(f.tables, index, db.Tables);
            for (auto& e : compiled.errors) errors.push_back(std::move(e));
            const size_t n = compiled.namingMissing;
            if (n > 0)
                result.notes.push_back(
                    std::to_string(n) + (n == 1 ? " entry names" : " entries name") +
                    " a location, message, internal message, object or table that the game "
                    "does not hold (the first at line " +
                    std::to_string(compiled.firstNamingMissing) +
                    "), as entries do when an element is deleted after they were made; they are "
                    "kept as they are");
        }
    }
    std::stable_sort(errors.begin(), errors.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [line, error] : errors) {
        if (result.errors.size() < MaxReadErrors)
            result.errors.push_back(WithLine(line, error));
        else
            ++more;
    }
    if (more > 0) result.errors.push_back("... and " + std::to_string(more) + " more errors");
    return result;
}

}  // namespace vm
