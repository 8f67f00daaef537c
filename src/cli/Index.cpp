// vellumark-cli index [DIR] [--format text|json]: the index of the game on standard output.
#include "authoring/Index.h"

#include <iostream>

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/ReadOnlyDir.h"
#include "cli/TextEncoding.h"

namespace vm::cli {

// Loads the game, builds its index once and prints it as text or JSON. The encoding option is
// taken out first, and the format is checked before the folder is read, so a wrong option costs no
// loading. A game that loads only in part is still indexed and printed, but the status is then
// ExitProblem.
int RunIndex(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    TextEncoding encoding;
    if (!TakeEncoding("index", args, encoding)) return ExitUsage;
    const std::optional<ParsedArguments> parsed =
        ParseArguments("index", args, {{"--format", true}});
    if (!parsed) return ExitUsage;
    std::string format = "text";
    if (const std::string* f = parsed->Value("--format")) {
        if (*f != "text" && *f != "json")
            return UsageError("index", "--format takes text or json, not \"" + *f + "\"");
        format = *f;
    }
    const auto path = FolderArgument("index", parsed->positional);
    if (!path) return ExitUsage;
    GameDatabase db;
    const bool loaded = LoadReadOnly(path->string(), db);
    const index::GameIndex x = index::MakeIndex(db);
    if (format == "json") {
        // JSON strings are made UTF-8 by JsonString itself.
        std::cout << index::FormatJson(db, x);
    } else {
        // Lives only in this branch, so the chosen encoding applies to the text form alone.
        const GameTextStdout terminal(encoding);
        std::cout << index::FormatText(db, x);
    }
    std::cout.flush();
    return loaded ? ExitOk : ExitProblem;
}

}  // namespace vm::cli
