// What an exploration found, as text for the terminal and the desktop window, and a path of it
// written as a transcript test that `vellumark-cli test` passes: the path replayed with the
// answers its boxes need, the game's replies taken in.
#pragma once

#include <string>
#include <vector>

#include "authoring/Explore.h"
#include "database/GameDatabase.h"
#include "platform/MessageBox.h"

namespace vm {

// The typed lines of a path; a move that answers Yes to QUIT is its line.
std::vector<std::string> PathLines(const ExploreResult& r, const ExplorePath& path);
// "WEST / HANG CLOAK / EAST", or "(the start of the game)".
std::string PathText(const ExploreResult& r, const ExplorePath& path);

// The whole report.
std::string ExploreReportText(const ExploreResult& r, const GameDatabase& game);
// Its first part alone: how far the search got and what it says of the goal.
std::string ExploreSummaryText(const ExploreResult& r);

// What replays `path` in a new game: the lines to type and, in order, the answers of the boxes
// they show (a box the start shows among them).
struct PathReplay {
    std::vector<std::string> lines;
    std::vector<MsgAnswer> answers;
    // Everything as a test file's "> " lines (the game's characters), each answer after the
    // line whose turn showed its box, the start's first.
    std::vector<std::string> input;
};
PathReplay ReplayOf(const GameDatabase& game, const ExploreResult& r, const ExplorePath& path);
std::vector<std::string> PathInput(const GameDatabase& game, const ExploreResult& r,
                                   const ExplorePath& path);

// The path as a transcript test file (UTF-8) with the game's replies, which plays through on
// the first run; "" and `error` when it would not.
std::string PathTranscript(const GameDatabase& game, const ExploreResult& r,
                           const ExplorePath& path, const std::string& comment, std::string& error);

}  // namespace vm
