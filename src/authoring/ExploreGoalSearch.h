// A goal-directed search over the explorer's lines and states, for games whose state space is
// too large to close breadth first. Best first: a state that shows something new (a value of a
// word of the state, or a pair of values, not seen before among states as near the goal) goes
// before one that does not, and among those the state with fewer of the goal's preconditions
// left unmet goes first. What it finds is a walkthrough, seldom the shortest; what it does not
// find within its budget proves nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "authoring/ExploreGame.h"

namespace vm {

// The ways to the goal and what each needs of the state: for every entry that shows the goal's
// message (ends the game, goes to the goal's location, takes its object, writes its flag), the
// conditions on the state before that condact, and the negations of the single conditions of
// the entries before it, in its table, that end the scan for the same words (a guard such as
// NOTCARRYING 3 MESSAGE 9 DONE).
struct GoalGuide {
    struct Need {
        MGameCondAct condition;
        bool negated = false;
    };
    struct Way {
        std::vector<uint32_t> needs;  // in `needs`
    };
    std::vector<Need> needs;
    // By need, the entries that bring it about (GOTO for AT, GET for CARRYING, TURNON for ON,
    // TURNOFF for OFF) and what each needs in turn.
    std::vector<std::vector<Way>> makers;
    std::vector<Way> ways;  // to the goal
    // A guess of how far the goal is in the state as it stands: of the way that needs least,
    // the needs unmet, each counted with what its cheapest maker needs, two levels down (0
    // with no way known).
    uint32_t Unmet(ExploreGame& g) const;
};

GoalGuide GuideTo(const GameDatabase& db, const ExploreGoal& goal);

struct GoalSearchResult {
    bool found = false;
    std::vector<uint32_t> path;  // moves from the state searched from
    uint64_t states = 0;         // kept
    uint64_t played = 0;         // lines
    bool stopped = false;
};

// Searches from the state `key`/`extra`, keeping at most `maxStates` states. The game's hits
// are left as they were.
GoalSearchResult SearchTowardsGoal(ExploreGame& g, const StatePlan& plan, const GoalGuide& guide,
                                   const uint16_t* key, const uint16_t* extra, uint64_t maxStates,
                                   const std::atomic<bool>* stop);

}  // namespace vm
