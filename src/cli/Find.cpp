// vellumark-cli find [DIR] PATTERN, or find [DIR] --uses=ELEMENT (--sets, --reads): every place
// of the game that holds the text, or that names the element, one line each.
#include "authoring/Find.h"

#include <iostream>

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/ReadOnlyDir.h"
#include "cli/TextEncoding.h"

namespace vm::cli {

namespace {

// "--in=words,messages": the parts of the game to look in.
bool ParseScope(std::string_view list, find::Scope& scope, std::string& error) {
    // Every part is switched off first, so a given list replaces the scope the query began with
    // instead of adding to it.
    scope = find::Scope{false, false, false, false, false, false};
    size_t start = 0;
    // The <= lets the text after the last comma be looked at even when it is empty, so "words,"
    // and an empty list are both refused. For "words,messages" the parts start at 0 and 6; start
    // then becomes 15, past the size of 14, and the loop ends.
    while (start <= list.size()) {
        // Without a further comma, find gives npos, which min turns into the end of the list.
        const size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view part = list.substr(start, comma - start);
        if (part == "words") {
            scope.words = true;
        } else if (part == "locations") {
            scope.locations = true;
        } else if (part == "objects") {
            scope.objects = true;
        } else if (part == "messages") {
            scope.messages = true;
        } else if (part == "intmessages") {
            scope.intMessages = true;
        } else if (part == "entries") {
            scope.entries = true;
        } else {
            error =
                "--in takes words, locations, objects, messages, intmessages and entries, "
                "not \"" +
                std::string(part) + "\"";
            return false;
        }
        start = comma + 1;
    }
    return true;
}

}  // namespace

// Checks what it can of the command line before loading the game, then sends the hits of either
// kind of query through one printer. The status is ExitOk only if the game loaded completely and
// something was found.
int RunFind(const std::vector<std::string>& arguments) {
    // TakeEncoding works on this copy before ParseArguments sees it, as the table of options below
    // has no entry for the encoding.
    std::vector<std::string> args = arguments;
    TextEncoding encoding;
    if (!TakeEncoding("find", args, encoding)) return ExitUsage;
    const std::optional<ParsedArguments> parsed = ParseArguments("find", args,
                                                                 {{"--whole-word", false},
                                                                  {"-w", false},
                                                                  {"--match-case", false},
                                                                  {"-c", false},
                                                                  {"--regex", false},
                                                                  {"-E", false},
                                                                  {"--in", true},
                                                                  {"--uses", true},
                                                                  {"--sets", true},
                                                                  {"--reads", true}});
    if (!parsed) return ExitUsage;
    find::Query query;
    query.wholeWord = parsed->Has("--whole-word") || parsed->Has("-w");
    query.matchCase = parsed->Has("--match-case") || parsed->Has("-c");
    query.regex = parsed->Has("--regex") || parsed->Has("-E");
    if (const std::string* scope = parsed->Value("--in")) {
        std::string error;
        if (!ParseScope(*scope, query.scope, error)) return UsageError("find", error);
    }
    std::optional<std::string> reference;
    find::Access access = find::Access::Any;
    // If several of the three options are given, the last one met here sets both the reference and
    // the access.
    for (const auto& [name, value] : parsed->options) {
        if (name == "--uses" || name == "--sets" || name == "--reads") {
            reference = value;
            access = name == "--uses"   ? find::Access::Any
                     : name == "--sets" ? find::Access::Writes
                                        : find::Access::Reads;
        }
    }
    const std::vector<std::string>& rest = parsed->positional;

    // DIR comes first when there are two; with --uses there is no PATTERN.
    const size_t patterns = reference ? 0 : 1;
    if (rest.size() < patterns) return UsageError("find", "no PATTERN");
    if (rest.size() > patterns + 1) return UsageError("find", "more than one DIR");
    // With a PATTERN, one argument is the pattern and DIR is "."; two are DIR and then the
    // pattern. With a reference, a single argument is already DIR.
    const std::filesystem::path dir = rest.size() > patterns ? rest.front() : ".";
    std::error_code ec;
    // With the error code passed in, a failing file system call ends in the usage message and not
    // in an exception.
    if (!std::filesystem::is_directory(dir, ec))
        return UsageError("find", "'" + dir.string() + "' is not a folder");
    // The pattern is converted to the game's character set before it is checked and searched for;
    // a bad one ends the run before the game is loaded.
    if (!reference) {
        uint32_t badChar = 0;
        std::optional<std::string> game = Utf8ToGame(rest.back(), badChar);
        if (!game)
            return UsageError("find", "the PATTERN holds " + CodePointName(badChar) +
                                          ", which the game's character set lacks");
        query.pattern = std::move(*game);
        const std::string problem = find::PatternProblem(query);
        if (!problem.empty()) return UsageError("find", problem);
    }

    GameDatabase db;
    // An incomplete load does not stop the search: what could be read is still searched, and the
    // status at the end tells of the failure.
    const bool loaded = LoadReadOnly(dir.string(), db);
    std::vector<find::Hit> refs;
    if (reference) {
        std::string error;
        // The reference is parsed against the database, so this usage error can only come after
        // loading.
        const std::optional<find::Reference> ref = find::ParseReference(db, *reference, error);
        if (!ref) return UsageError("find", error);
        find::Reference r = *ref;
        r.access = access;
        if (access != find::Access::Any && r.kind != find::Kind::Flag && r.kind != find::Kind::Bulb)
            return UsageError("find", "--sets and --reads take a flag or a bulb");
        refs = find::References(db, r);
    }

    size_t found = 0;
    {
        const GameTextStdout terminal(encoding);
        std::string out;
        const auto print = [&](find::Hit&& h) {
            ++found;
            out += find::FormatHit(db, h);
            out += '\n';
            // Output is gathered and written once it passes 65536 bytes, which keeps the buffer
            // small however many hits there are.
            if (out.size() > (1u << 16)) {
                std::cout << out;
                out.clear();
            }
            return true;
        };
        if (reference) {
            for (find::Hit& h : refs) print(std::move(h));
        } else {
            find::Search(db, query, print);
        }
        // Writes what stayed below the limit, and flushes while terminal still exists.
        std::cout << out;
        std::cout.flush();
    }
    if (!loaded) return ExitProblem;
    return found ? ExitOk : ExitProblem;
}

}  // namespace vm::cli
