// vellumark-cli map [DIR] [--format dot|svg|png] [--from N --depth D] [-o FILE]: the map of
// locations and exits, laid out by Graphviz, to standard output or FILE. Nothing is written
// to DIR.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/ProjectSession.h"
#include "authoring/GraphLayout.h"
#include "authoring/MapGraph.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/ReadOnlyDir.h"
#include "cli/StderrMessageBox.h"
#include "platform/ProjectDir.h"

namespace vm::cli {

namespace fs = std::filesystem;

namespace {

// Draws the game's locations and exits as a graph. MapArguments turns the command line into
// MapCommandOptions or reports a usage error; RunMap then loads the game read-only, builds the
// graph, turns it into dot text and, for svg or png, has RenderDot convert that. The bytes go out
// only after these steps have succeeded, so a failure in them leaves no partial output. A game
// that was read only in part is still drawn, but the exit status tells of it.
struct MapCommandOptions {
    std::string dir = ".";
    std::string format = "dot";
    std::string output;  // empty: standard output
    MapOptions map;
};

std::optional<MapCommandOptions> MapArguments(const std::vector<std::string>& args) {
    const std::optional<ParsedArguments> parsed = ParseArguments(
        "map", args, {{"--format", true}, {"--from", true}, {"--depth", true}, {"-o", true}});
    if (!parsed) return std::nullopt;
    MapCommandOptions options;
    if (const std::string* format = parsed->Value("--format")) {
        if (*format != "dot" && *format != "svg" && *format != "png") {
            UsageError("map", "--format takes dot, svg or png, not \"" + *format + "\"");
            return std::nullopt;
        }
        options.format = *format;
    }
    if (const std::string* output = parsed->Value("-o")) options.output = *output;
    uint64_t from = 0, depth = 0;
    if (!NumberOption("map", *parsed, "--from", 1, 65535, from) ||
        !NumberOption("map", *parsed, "--depth", 0, 65535, depth))
        return std::nullopt;
    if (parsed->Has("--from")) options.map.from = static_cast<uint16_t>(from);
    if (parsed->Has("--depth")) options.map.depth = static_cast<int>(depth);
    const auto dir = FolderArgument("map", parsed->positional);
    if (!dir) return std::nullopt;
    options.dir = dir->string();
    if (parsed->Has("-o") && options.output != "-" &&
        !OutputIsClear("map", "-o", options.output, options.dir))
        return std::nullopt;
    // A drawing is bytes a terminal would show as noise, and could take for commands.
    const bool toStdout = options.output.empty() || options.output == "-";
    if (options.format == "png" && toStdout && isatty(STDOUT_FILENO)) {
        UsageError("map",
                   "--format png does not write its binary image to a terminal; give "
                   "-o FILE, or send standard output to a file or a pipe");
        return std::nullopt;
    }
    return options;
}

}  // namespace

int RunMap(const std::vector<std::string>& args) {
    const auto options = MapArguments(args);
    if (!options) return ExitUsage;

    GameDatabase db;
    const bool loaded =
        LoadReadOnly(options->dir, db);  // a damaged file is reported; what was read is drawn

    std::string error;
    const MapGraph graph = BuildMapGraph(db, options->map, error);
    if (!error.empty()) {
        std::fprintf(stderr, "vellumark-cli map: %s\n", error.c_str());
        return ExitProblem;
    }
    if (graph.limitedBySize)
        std::fprintf(stderr, "vellumark-cli map: %s Use --from N --depth D to draw another part.\n",
                     graph.note.c_str());

    const std::string dot = MapDot(graph);
    std::optional<std::string> bytes;
    if (options->format == "dot") {
        bytes = dot;  // the graph as written, without positions: for the author's own tools
    } else {
        // A layout of many boxes takes seconds: a terminal is told what runs meanwhile.
        const bool progress = isatty(STDERR_FILENO) != 0 && graph.locations.size() >= 500;
        if (progress)
            std::fprintf(stderr, "vellumark-cli map: laying out %zu locations and %zu exits...",
                         graph.locations.size(), graph.edges.size());
        bytes = RenderDot(dot, options->format, error);
        if (progress) std::fprintf(stderr, " done\n");
        if (!bytes) {
            std::fprintf(stderr, "vellumark-cli map: %s\n", error.c_str());
            return ExitProblem;
        }
    }

    if (!WriteOutput("map", options->output, *bytes)) return ExitProblem;
    return loaded ? ExitOk : ExitProblem;
}

}  // namespace vm::cli
