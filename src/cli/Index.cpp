// vellumark-cli index [DIR] [--format text|json]: the index of the game on standard output.
#include "authoring/Index.h"

#include <iostream>

#include "cli/Commands.h"
#include "cli/DirArgument.h"
#include "cli/ReadOnlyDir.h"
#include "cli/TextEncoding.h"

namespace vm::cli {

int RunIndex(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    TextEncoding encoding;
    if (!TakeEncoding("index", args, encoding)) return ExitUsage;
    std::vector<std::string> rest;
    std::string format = "text";
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--format") {
            if (i + 1 == args.size()) return UsageError("index", "--format needs text or json");
            format = args[++i];
        } else if (a.rfind("--format=", 0) == 0) {
            format = a.substr(9);
        } else {
            rest.push_back(a);
        }
        if (format != "text" && format != "json")
            return UsageError("index", "unknown format '" + format + "' (text or json)");
    }
    const auto path = DirArgument("index", rest);
    if (!path) return ExitUsage;
    GameDatabase db;
    const bool loaded = LoadReadOnly(path->string(), db);
    const index::GameIndex x = index::MakeIndex(db);
    if (format == "json") {
        // JSON strings are made UTF-8 by JsonString itself.
        std::cout << index::FormatJson(db, x);
    } else {
        const GameTextStdout terminal(encoding);
        std::cout << index::FormatText(db, x);
    }
    std::cout.flush();
    return loaded ? ExitOk : ExitProblem;
}

}  // namespace vm::cli
