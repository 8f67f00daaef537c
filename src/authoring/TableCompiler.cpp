// Compiling a game text's entries, a share of the tables per thread.
#include "authoring/TableCompiler.h"

#include <algorithm>
#include <optional>
#include <thread>
#include <tuple>

namespace vm::rules {

namespace {

// Below this many entries one thread does it all: starting threads would cost more.
constexpr size_t EntriesPerThread = 4096;
// A game of 65,500 entries would give 65500 / 4096 = 15 threads; this cuts it to 8.
constexpr unsigned MaxThreads = 8;

// Writes only to `table` and `out` and uses the caller's checker, so threads with different
// tables, checkers and results do not meet here. A problem is noted and the work goes on, so one
// run reports them all.
void CompileTable(const PendingTable& pending, const GameIndex& index, EntryChecker& checker,
                  MGameTable& table, CompiledTables& out) {
    for (size_t e = 0; e < pending.entries.size(); ++e) {
        const PendingEntry& p = pending.entries[e];
        const auto where = [&] {
            return "table " + std::to_string(pending.number) + ", entry " + std::to_string(e + 1);
        };
        for (const auto& [key, type, name] :
             {std::tuple{p.verb, VerbType, " verb"}, std::tuple{p.noun, NounType, " noun"}}) {
            const std::string why = EntryKeyProblem(key, type, index);
            if (!why.empty()) out.errors.emplace_back(p.line, where() + name + " " + why);
        }
        MGameTableEntry entry;
        entry.Verb = p.verb;
        entry.Noun = p.noun;
        // One flag for all pieces of the entry, so that an entry with several "and:" lines is
        // counted once.
        bool namesMissing = false;
        const auto compile = [&](const EntryPiece& piece) {
            std::string why;
            std::optional<MGameTableEntry> compiled =
                checker.Compile(piece.text, p.verb, p.noun, why, namesMissing);
            if (!compiled) {
                out.errors.emplace_back(piece.line,
                                        where() + ": the compiler refuses the entry text: " + why);
                return;
            }
            // The first piece that yields condacts hands over its whole list; those of later
            // pieces are appended one by one, up to the limit of an entry.
            if (entry.TableEntry.empty()) {
                entry.TableEntry = std::move(compiled->TableEntry);
                return;
            }
            for (const MGameCondAct& c : compiled->TableEntry) {
                if (!ActionTableStore::AppendCondAct(entry, c)) {
                    out.errors.emplace_back(
                        piece.line,
                        where() + " holds more than the 65500 condacts an entry can hold");
                    return;
                }
            }
        };
        compile(p.first);
        for (const EntryPiece& piece : p.more) compile(piece);
        if (namesMissing && out.namingMissing++ == 0) out.firstNamingMissing = p.line;
        // An entry whose text was refused is appended too, with its keys and whatever did compile.
        ActionTableStore::AppendEntry(table, std::move(entry));
    }
}

}  // namespace

CompiledTables CompileTables(const std::vector<PendingTable>& pending, const GameIndex& index,
                             ActionTableStore& tables) {
    size_t entries = 0;
    for (const PendingTable& t : pending) entries += t.entries.size();
    // 20,000 entries ask for 20000 / 4096 = 4 threads, or fewer on a smaller machine.
    // hardware_concurrency may answer 0, which the clamp raises to 1.
    const unsigned threads = static_cast<unsigned>(std::clamp<size_t>(
        std::min<size_t>(entries / EntriesPerThread, std::thread::hardware_concurrency()), 1,
        MaxThreads));

    // Each thread takes a run of whole tables holding about its share of the entries, and
    // keeps what it finds apart until all are done.
    std::vector<CompiledTables> found(threads);
    std::vector<std::pair<size_t, size_t>> runs;
    size_t from = 0, taken = 0;
    for (unsigned i = 0; i < threads; ++i) {
        size_t to = from;
        // Goals count from the first table on, so a thread that took too much leaves less for the
        // next. Tables of 5000, 3000 and 4000 entries on 2 threads: the first goal is 6000, so
        // thread 0 takes two tables (8000) and thread 1 the last. The last thread takes what
        // remains, empty tables included.
        const size_t goal = entries * (i + 1) / threads;
        while (to < pending.size() && (taken < goal || i + 1 == threads))
            taken += pending[to++].entries.size();
        runs.emplace_back(from, to);
        from = to;
    }
    const auto work = [&](unsigned i) {
        EntryChecker checker(index);
        for (size_t t = runs[i].first; t < runs[i].second; ++t)
            CompileTable(pending[t], index, checker, tables.TableAt(static_cast<uint16_t>(t)),
                         found[i]);
    };
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < threads; ++i) helpers.emplace_back(work, i);
    // The calling thread does the first run itself; the results are read only after every helper
    // has been joined.
    work(0);
    for (std::thread& h : helpers) h.join();

    CompiledTables all = std::move(found[0]);
    // The runs follow one another in table order, so joining them by thread number keeps the
    // errors in that order, and the first run with a missing name supplies the first line.
    for (unsigned i = 1; i < threads; ++i) {
        for (auto& e : found[i].errors) all.errors.push_back(std::move(e));
        if (found[i].namingMissing > 0 && all.namingMissing == 0)
            all.firstNamingMissing = found[i].firstNamingMissing;
        all.namingMissing += found[i].namingMissing;
    }
    return all;
}

}  // namespace vm::rules
