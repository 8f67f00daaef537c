// vellumark-cli publish: the game in a folder as one HTML page that plays it in a browser, with
// no network and no other file.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "authoring/PlayerAssets.h"
#include "authoring/PublishedPage.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/Outputs.h"
#include "cli/ReadOnlyDir.h"
#include "database/GameDatabase.h"
#include "editor/Main.h"
#include "platform/ProjectDir.h"

namespace vm::cli {

namespace fs = std::filesystem;

namespace {

// The position is the only link between a name and its contents: RunPublish puts the bytes of
// entry i into slot i of PublishedFiles. The order must therefore match those slots, and the table
// must have a name for each of them.
inline constexpr const char* GameFiles[7] = {
    SettingsFileName, VocabularyFileName,  LocationsFileName, MessagesFileName,
    ObjectsFileName,  IntMessagesFileName, TablesFileName};

}  // namespace

// The arguments, the output path, the player and the game are all checked before the page is
// written, so a refusal on the way leaves the output as it was.
int RunPublish(const std::vector<std::string>& args) {
    std::optional<std::string> dirArg, output, title;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-o" || a == "--title") {
            // The next argument is taken whatever it starts with, which lets "-o -" through. A
            // repeated option keeps its last value.
            if (i + 1 >= args.size()) return UsageError("publish", a + " needs a value");
            (a == "-o" ? output : title) = args[++i];
        } else if (!a.empty() && a[0] == '-') {
            // A lone "-" lands here too when it stands where DIR would: it has a meaning only
            // after -o.
            return UsageError("publish", "unknown option '" + a + "'");
        } else if (dirArg) {
            return UsageError("publish", "more than one DIR");
        } else {
            dirArg = a;
        }
    }
    const fs::path dir = dirArg.value_or(".");
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return UsageError("publish", "'" + dir.string() + "' is not a folder");
    // The path is resolved first because "." or "games/cave/" has no usable last part of its own.
    // "games/cave/" gives "cave", and the root folder, which has no name, falls back to "game".
    const fs::path named = fs::weakly_canonical(fs::absolute(dir), ec).filename();
    const std::string stem = named.empty() ? std::string("game") : named.string();
    // The default name is relative to the working directory, not to DIR: publishing games/cave
    // writes cave.html where the command is run.
    const fs::path out = output ? fs::path(*output) : fs::path(stem + ".html");
    if (!OutputIsClear("publish", "-o", out.string(), dir)) return ExitUsage;
    if (out != "-" && fs::is_directory(out, ec))
        return UsageError("publish", "'" + out.string() + "' is a folder");

    const PlayerAssets player = BuiltInPlayer();
    if (!player.Present()) {
        std::fprintf(stderr,
                     "publish: this vellumark-cli was built without the web player "
                     "(the wasm32-wasi toolchain was not found); nothing was written.\n");
        return ExitProblem;
    }
    GameDatabase db;
    // This has to come before the raw reads below, since loading may first complete a save that
    // was cut off. The database serves only the checks; the page is made from the files' bytes.
    if (!LoadReadOnly(dir.string(), db)) {
        std::fprintf(stderr,
                     "publish: the game in %s could not be read completely (see above); "
                     "nothing was written.\n",
                     dir.string().c_str());
        return ExitProblem;
    }
    if (!CanStartTest(db)) {
        std::fprintf(stderr, "publish: %s\n", TestRefusalText);
        return ExitProblem;
    }
    // The files as they are on disk: the page reads them as the desktop does.
    DiskProjectDir disk(dir);
    PublishedFiles files;
    for (size_t i = 0; i < files.size(); ++i) {
        // A missing file is no error here: its slot stays without a value, while a file that
        // exists but fails to read ends the command.
        if (!disk.Exists(GameFiles[i])) continue;
        std::string error;
        files[i] = disk.Read(GameFiles[i], error);
        if (!files[i]) {
            std::fprintf(stderr, "publish: %s could not be read: %s\n", GameFiles[i],
                         error.c_str());
            return ExitProblem;
        }
    }
    // An empty --title is kept as given; the folder's name stands in only when the option is
    // absent.
    const std::string page = MakePublishedPage(files, title.value_or(stem), player);
    if (!WriteOutput("publish", out.string(), page)) return ExitProblem;
    // "-o -" writes the page to standard output, which then holds nothing else.
    if (out == "-" || Quiet()) return ExitOk;
    std::printf("Published %s as %s (%zu bytes).\n", dir.string().c_str(), out.string().c_str(),
                page.size());
    return ExitOk;
}

}  // namespace vm::cli
