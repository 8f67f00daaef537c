// Plays transcript tests against a game: each file as a new game with the real runtime, the
// lines it types fed in as the player's (and as the answers to the game's boxes), each reply
// compared with the lines the file expects and its checks made on the game state after it.
// Files run in parallel, each on a copy of the game.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "authoring/Transcript.h"
#include "database/GameDatabase.h"

namespace vm {

class GameRuntime;

struct TestRunOptions {
    bool trace = false;  // keep the debug trace lines of the failing turn
    bool bless = false;  // play every turn, also after a failure, and keep every reply
    // Called for each file's game once its runtime is built and before the game starts, on the
    // thread that plays the file (several can run at once), e.g. to attach an observer.
    std::function<void(GameRuntime&)> onGame;
    // When set and true, no further file starts; the files not started are not reported.
    const std::atomic<bool>* cancelled = nullptr;
};

struct TestResult {
    bool passed = true;
    // The first turn that failed: 0 the start of the game, N the N-th typed line.
    int turn = 0;
    int line = 0;       // of that turn in the file (0 for the start)
    std::string typed;  // its typed line, in the game's characters
    bool replyDiffers = false;
    std::vector<std::string> expected, actual;  // that turn's reply, in the game's characters
    std::vector<std::string> failedChecks;      // "line 12: ~ lamp: no line of the reply ..."
    std::string note;                           // what else went wrong at that turn
    std::vector<std::string> trace;             // that turn's trace lines, with `trace`
    // How long the file took to play, in seconds (set by RunTranscripts).
    double seconds = 0;
    // With `bless`: the reply of every turn played, the start first, for BlessedTranscript.
    std::vector<std::vector<std::string>> replies;
};

// Plays one transcript on a copy of `game`.
TestResult RunTranscript(const GameDatabase& game, const Transcript& transcript,
                         const TestRunOptions& options);

// Plays every transcript, `jobs` at a time (at least one); the results are in the order of
// `transcripts`. `finished` (may be empty) is called with each index and its result as soon as
// that file is done, one call at a time.
std::vector<TestResult> RunTranscripts(
    const GameDatabase& game, const std::vector<const Transcript*>& transcripts,
    const TestRunOptions& options, unsigned jobs,
    const std::function<void(size_t, const TestResult&)>& finished);

// Where a failed file failed: "the start of the game" or "turn 3 (line 12)".
std::string FailedTurnName(const TestResult& r);
// What a failure shows below its file's line, in UTF-8: the typed line, what went wrong, the
// diff of the reply, the checks that failed and, with `trace`, that turn's trace lines.
std::vector<std::string> FailureLines(const TestResult& r, bool trace);

// The expected and actual lines as a diff: each line with " " (in both), "-" (expected only)
// or "+" (actual only) in front.
std::vector<std::string> ReplyDiff(const std::vector<std::string>& expected,
                                   const std::vector<std::string>& actual);

}  // namespace vm
