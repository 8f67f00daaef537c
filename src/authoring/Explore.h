// Automatic exploration: a breadth-first search over the game's real states from its start,
// typing the candidate lines (ExploreLines.h) in every state, on several threads. It finds the
// shortest walkthrough to a goal, the states from which the goal can no longer be reached (dead
// ends, grouped by the line after which it became unreachable), and which entries, locations
// and messages any play can reach. States are told apart exactly (ExploreGame.h); what the
// search could not close (a budget of states or depth, a stop) makes every "never" a "not
// reached"; then a search directed at the goal (ExploreGoalSearch.h) looks for a walkthrough
// breadth first did not reach, and for possible dead ends among sampled states.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "authoring/ExploreGame.h"
#include "database/GameDatabase.h"

namespace vm {

struct ExploreProgress {
    uint64_t states = 0;  // kept
    uint32_t depth = 0;   // the depth being tried
    double seconds = 0;
    double statesPerSecond = 0;
    uint64_t lines = 0;     // lines played so far
    double depthShare = 0;  // of the states of `depth`, the share tried (roughly)
};

struct ExploreOptions {
    ExploreGoal goal;
    uint64_t maxStates = 1000000;  // states kept, the start among them
    uint32_t maxDepth = 0;         // lines from the start; 0: no limit
    unsigned jobs = 0;             // threads; 0: one per core
    uint32_t seed = 0;             // of CHANCE and RANDOM, as a transcript's @seed
    // Called now and then while the search runs (at most four times a second and after every
    // depth), one call at a time, on one of the search's threads.
    std::function<void(const ExploreProgress&)> progress;
    // Set from outside to stop the search; it ends with what it has closed.
    const std::atomic<bool>* stop = nullptr;
    // When breadth first ends before the space is closed: the most states the goal-directed
    // search (ExploreGoalSearch.h) keeps looking for a walkthrough from the start, when breadth
    // first found none (0: it does not look), and how many of the states breadth first kept,
    // not known to lead to the goal, it tries from, with the states it keeps for each.
    uint64_t goalSearchStates = 200000;
    uint32_t deadEndSamples = 12;
    uint64_t deadEndSampleStates = 100000;
};

// A sequence of moves (ExploreMove codes) from the start of the game.
using ExplorePath = std::vector<uint32_t>;

struct ExploreVerdict {
    enum class Kind {
        Reached,     // with the shortest path that reaches it
        Never,       // the search closed the whole reachable state space
        NotReached,  // not within the budget
        Undecided,   // closed, but it depends on a value that does not tell states apart
    };
    Kind kind = Kind::NotReached;
    ExplorePath path;
    // Of an undecided one: it tests a value only shown (otherwise the lines typed do not cover
    // every input, ExploreResult::uncovered).
    bool shownValue = false;
};

struct ExploreDeadEnd {
    ExplorePath path;         // the shortest way there
    size_t noReturn = 0;      // the line (index in path) after which the goal could not be reached
    bool endingLeft = false;  // an ending can still be reached from it
};

// Dead ends behind one point of no return: the same line typed at the same location.
struct ExploreDeadEndGroup {
    uint32_t line = 0;        // the candidate line of the point of no return
    uint16_t location = 0;    // where it was typed
    uint64_t states = 0;      // dead states behind it
    uint64_t endingLeft = 0;  // of which an ending can still be reached from
    ExplorePath firstPath;    // the shortest path to the first of them (ends with that line)
    std::vector<ExploreDeadEnd> listed;  // some of them, the shortest first
};

struct ExploreResult {
    ExploreGoal goal;
    StatePlan plan;
    std::vector<std::string> lines;  // the candidate lines
    uint32_t seed = 0;

    // How far it got.
    uint64_t states = 0;    // kept
    uint64_t expanded = 0;  // every line tried in it
    uint64_t played = 0;    // lines played
    uint32_t depth = 0;     // the deepest level kept
    double seconds = 0;
    double searchSeconds = 0;  // of which the depths took (playing lines and merging)
    uint64_t maxStates = 0;
    uint32_t maxDepth = 0;
    bool closed = false;  // every reachable state was found and tried
    bool budgetEnded = false;
    bool depthEnded = false;
    bool stopped = false;
    bool startEnds = false;  // the game ends while it starts
    // What the lines typed do not cover (ExploreLines.h), one construct each: while not empty,
    // a closed search says nothing is never reached, unwinnable or a dead end for certain.
    std::vector<std::string> uncovered;

    // The goal.
    bool goalReached = false;
    ExplorePath walkthrough;
    bool shortest = true;  // false: found by the goal-directed search, a walkthrough only
    uint64_t goalSearchStates = 0;
    double goalSearchSeconds = 0;  // it and the samples took

    // States breadth first kept (not closing the space) from which the goal-directed search
    // found no way to the goal within its budget: possible dead ends, never proven ones.
    uint32_t sampled = 0;
    uint64_t sampleStates = 0;  // the budget of each
    std::vector<ExplorePath> possibleDeadEnds;

    // Dead ends (only states whose whole future was searched).
    uint64_t deadStates = 0;
    std::vector<ExploreDeadEndGroup> deadEnds;  // the shortest point of no return first

    // By EntryNumbering, by position in the location store and the message store.
    std::vector<ExploreVerdict> entries, locations, messages;

    // Memory: bytes per kept state for the visited set and the paths (beyond the states' own
    // words), and for the moves between states kept to find the dead ends.
    double setBytesPerState = 0;
    double edgeBytesPerState = 0;
    size_t stateWords = 0;
};

// Throws std::bad_alloc when the memory runs out (a budget of states larger than the machine
// holds), after every thread of the search has ended.
ExploreResult Explore(const GameDatabase& game, const ExploreOptions& options);

// The text of a move: its line, with "(answering Yes to QUIT)" where that is how it differs.
std::string MoveText(const ExploreResult& r, uint32_t move);

}  // namespace vm
