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

struct MapCommandOptions {
    std::string dir = ".";
    std::string format = "dot";
    std::string output;  // empty: standard output
    MapOptions map;
};

std::optional<MapCommandOptions> MapArguments(const std::vector<std::string>& args) {
    MapCommandOptions options;
    bool haveDir = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--format" || a == "--from" || a == "--depth" || a == "-o") {
            if (i + 1 >= args.size()) {
                UsageError("map", a + " needs a value");
                return std::nullopt;
            }
            const std::string& value = args[++i];
            if (a == "--format") {
                if (value != "dot" && value != "svg" && value != "png") {
                    UsageError("map", "--format takes dot, svg or png, not \"" + value + "\"");
                    return std::nullopt;
                }
                options.format = value;
            } else if (a == "-o") {
                options.output = value;
            } else if (a == "--from") {
                const auto n = WholeNumber(value, 65535);
                if (!n || *n == 0) {
                    UsageError("map", "--from needs a location number, not \"" + value + "\"");
                    return std::nullopt;
                }
                options.map.from = static_cast<uint16_t>(*n);
            } else {
                const auto n = WholeNumber(value, 65535);
                if (!n) {
                    UsageError("map", "--depth needs a whole number, not \"" + value + "\"");
                    return std::nullopt;
                }
                options.map.depth = static_cast<int>(*n);
            }
        } else if (!a.empty() && a[0] == '-') {
            UsageError("map", "unknown option '" + a + "'");
            return std::nullopt;
        } else if (!haveDir) {
            options.dir = a;
            haveDir = true;
        } else {
            UsageError("map", "more than one DIR");
            return std::nullopt;
        }
    }
    std::error_code ec;
    if (!fs::is_directory(options.dir, ec)) {
        UsageError("map", "'" + options.dir + "' is not a folder");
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

    if (!options->output.empty()) {
        if (!WriteOutputFile(options->output, *bytes, error)) {
            std::fprintf(stderr, "vellumark-cli map: %s could not be written: %s\n",
                         options->output.c_str(), error.c_str());
            return ExitProblem;
        }
    } else {
        std::cout.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        std::cout.flush();
        if (!std::cout) {
            std::fprintf(stderr, "vellumark-cli map: standard output could not be written\n");
            return ExitProblem;
        }
    }
    return loaded ? ExitOk : ExitProblem;
}

}  // namespace vm::cli
