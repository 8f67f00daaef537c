// The exploration report and paths as transcript tests.
#include "authoring/ExploreReport.h"

#include <cstdio>

#include "authoring/TestRunner.h"
#include "authoring/Transcript.h"
#include "language/EntryListing.h"

namespace vm {

namespace {

// Only exactly 1 takes the singular, so 0 gives "0 states".
std::string Count(uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Short times keep two decimals and longer ones none: 3.456 gives "3.46 s" and 12.3 gives "12 s".
std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, s < 10 ? "%.2f s" : "%.0f s", s);
    return buf;
}

std::string Percent(double share) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f%%", share * 100);
    return buf;
}

// The caller supplies the words for reached and never, since entries are run, locations visited
// and messages shown. The two other outcomes read alike in each section.
const char* VerdictWord(const ExploreVerdict& v, const char* reached, const char* never) {
    switch (v.kind) {
        case ExploreVerdict::Kind::Reached:
            return reached;
        case ExploreVerdict::Kind::Never:
            return never;
        case ExploreVerdict::Kind::NotReached:
            return "not reached within the budget";
        case ExploreVerdict::Kind::Undecided:
            return v.shownValue ? "not decided (it tests a value only shown)"
                                : "not decided (the lines do not cover every input)";
    }
    // Reached only if kind holds a value outside the four cases.
    return "";
}

// One section of verdicts: the counts, then what was never reached, then what was, with its
// shortest path.
template <typename Name>
void Verdicts(std::string& out, const ExploreResult& r, const char* title,
              const std::vector<ExploreVerdict>& list, const char* reached, const char* never,
              Name name) {
    // Indexed by the numeric value of the kind, so the enumeration must run Reached, Never,
    // NotReached, Undecided from 0. A further kind needs a larger array, a count printed below and
    // another pass.
    uint64_t counts[4] = {0, 0, 0, 0};
    for (const ExploreVerdict& v : list) ++counts[static_cast<int>(v.kind)];
    out += std::string("\n") + title + ": " + std::to_string(counts[0]) + " " + reached;
    // The reached count is printed even when it is 0; the others appear only when there is
    // something to count.
    if (counts[1]) out += ", " + std::to_string(counts[1]) + " " + never;
    if (counts[2]) out += ", " + std::to_string(counts[2]) + " not reached within the budget";
    if (counts[3]) out += ", " + std::to_string(counts[3]) + " not decided";
    out += "\n";
    for (int pass = 1; pass <= 4; ++pass) {
        // The remainder turns passes 1, 2, 3, 4 into kinds 1, 2, 3, 0, which puts the reached
        // items last while each kind keeps its list order.
        const int kind = pass % 4;  // never, not reached, undecided, then reached
        for (size_t i = 0; i < list.size(); ++i) {
            const ExploreVerdict& v = list[i];
            if (static_cast<int>(v.kind) != kind) continue;
            // The name is asked for by position, so the list must be in the same order as whatever
            // the caller's function looks up.
            out += "  " + name(i) + ": " + VerdictWord(v, reached, never);
            if (v.kind == ExploreVerdict::Kind::Reached) out += " by " + PathText(r, v.path);
            out += "\n";
        }
    }
}

std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

std::vector<std::string> PathLines(const ExploreResult& r, const ExplorePath& path) {
    std::vector<std::string> out;
    // Only the typed line is taken from the move; the answers to message boxes packed with it are
    // dropped. ReplayOf is the one to use when the path has to be played.
    for (uint32_t move : path) out.push_back(r.lines[ExploreMove::FromCode(move).line]);
    return out;
}

std::string PathText(const ExploreResult& r, const ExplorePath& path) {
    // An empty path means the state was met before any line was typed, so it gets words of its own
    // instead of an empty string.
    if (path.empty()) return "(the start of the game)";
    std::string out;
    for (uint32_t move : path) {
        if (!out.empty()) out += " / ";
        out += MoveText(r, move);
    }
    return out;
}

std::string ExploreSummaryText(const ExploreResult& r) {
    std::string out = "Goal: " + GoalText(r.goal) + " (seed " + std::to_string(r.seed) + ")\n";
    out += "Candidate lines: " + std::to_string(r.lines.size()) +
           ", one for each kind of phrase the game tells apart\n";
    out += "Searched: " + Count(r.states, "state", "states") + " to depth " +
           std::to_string(r.depth) + ", " + Count(r.played, "line", "lines") + " played in " +
           Seconds(r.seconds) +
           (r.goalSearchSeconds > 0
                ? " (" + Seconds(r.goalSearchSeconds) + " of them directed at the goal)"
                : "") +
           "\n";
    // The outcomes are tested in order of precedence: a game over at its start is reported as such
    // even if the search also counts as closed, and the budget or depth is blamed only when nobody
    // stopped the search.
    if (r.startEnds) {
        out += "The game ends as it starts: there is nothing to explore.\n";
    } else if (r.closed) {
        out += "The whole reachable state space was searched.\n";
        // A closed search proves something is impossible only if its lines stand for every input.
        // With constructs left uncovered, the list is printed and the claims further down are
        // withheld.
        if (!r.uncovered.empty()) {
            out += "But the lines typed do not cover every input the game can tell apart:\n";
            for (const std::string& why : r.uncovered) out += "  - " + why + "\n";
            out += "Nothing below is said to be unwinnable, a dead end or never to happen.\n";
        }
    } else if (r.stopped) {
        out +=
            "Stopped: the search was stopped before the state space was closed; what follows "
            "is what it had searched. Nothing below is said to be unwinnable or never to "
            "happen.\n";
    } else {
        std::string why;
        if (r.budgetEnded)
            why = "it reached the budget of " + Count(r.maxStates, "state", "states") + " (" +
                  Percent(static_cast<double>(r.states) / static_cast<double>(r.maxStates)) +
                  " used)";
        // Replaces the budget text when both limits were met, so only the depth is named.
        if (r.depthEnded) why = "it reached the depth limit of " + std::to_string(r.maxDepth);
        out += "The search ended before the state space was closed: " + why +
               ". Nothing below is said to be unwinnable or never to happen.\n";
    }
    // The directed search gives a path with no promise about its length, so it must be told apart
    // from the breadth-first one before the word shortest is used.
    if (r.goalReached && !r.shortest) {
        out += "\nWalkthrough (" + Count(r.walkthrough.size(), "line", "lines") +
               "), found by a search directed at the goal (" +
               Count(r.goalSearchStates, "state", "states") +
               "): a walkthrough, not the shortest; breadth first did not reach the goal\n";
        for (uint32_t move : r.walkthrough) out += "  " + MoveText(r, move) + "\n";
    } else if (r.goalReached) {
        out +=
            "\nWalkthrough, the shortest (" + Count(r.walkthrough.size(), "line", "lines") + "):\n";
        // The goal can hold before any line is typed; the heading then says 0 lines and this note
        // explains the empty list.
        if (r.walkthrough.empty()) out += "  (the goal holds at the start of the game)\n";
        for (uint32_t move : r.walkthrough) out += "  " + MoveText(r, move) + "\n";
    } else if (r.closed && !r.startEnds && !r.uncovered.empty()) {
        // Must come before the next branch, which calls the game unwinnable: that needs both a
        // closed search and no uncovered construct.
        out += "\nThe goal was not reached; whether it can be is not decided.\n";
    } else if (r.closed && !r.startEnds) {
        out += "\nThe goal cannot be reached from the start: the game is unwinnable.\n";
    } else if (!r.startEnds) {
        // A count of 0 means no directed search took place, so the text mentions only the budget.
        out += r.goalSearchStates > 0
                   ? "\nThe goal was not reached within the budget, breadth first nor by a search "
                     "directed at the goal (" +
                         Count(r.goalSearchStates, "state", "states") + ").\n"
                   : std::string("\nThe goal was not reached within the budget.\n");
    }
    return out;
}

std::string ExploreReportText(const ExploreResult& r, const GameDatabase& game) {
    std::string out = ExploreSummaryText(r);

    // A game that ends as it starts has no states to speak of.
    if (!r.startEnds)
        out += r.uncovered.empty() || r.deadStates == 0
                   ? "\nDead ends: "
                   : "\nDead ends (not decided: the lines do not cover every input): ";
    // Left empty on purpose so that the branches below are skipped: no heading was printed for
    // such a game.
    if (r.startEnds) {
    } else if (r.deadStates == 0) {
        // Without a closed search, states still waiting to be explored say nothing either way, so
        // the claim is limited to those searched to their end.
        out += r.closed ? "none: the goal can be reached from every state\n"
                        : "none among the states searched to their end\n";
    } else if (!r.goalReached && r.closed) {
        // Listing points of no return would be pointless here, as the start itself is already
        // dead.
        out += "every state (the goal cannot be reached at all)\n";
    } else {
        out += Count(r.deadStates, "state", "states") +
               " from which the goal can no longer be reached, behind " +
               Count(r.deadEnds.size(), "point", "points") + " of no return\n";
        for (size_t i = 0; i < r.deadEnds.size(); ++i) {
            const ExploreDeadEndGroup& g = r.deadEnds[i];
            out += "  " + std::to_string(i + 1) + ". \"" + MoveText(r, g.line) + "\" at location " +
                   std::to_string(g.location) + ": " + Count(g.states, "state", "states");
            // endingLeft counts the states of the group that can still reach some ending. For a
            // group of 5, the value 5 gives the first wording, 0 the second, and 2 gives "from 2
            // of which only an ending without the goal remains".
            if (g.endingLeft == g.states)
                out += ", from each only an ending without the goal remains\n";
            else if (g.endingLeft == 0)
                out += ", from none of which the game can end\n";
            else
                out += ", from " + std::to_string(g.endingLeft) +
                       " of which only an ending without the goal remains\n";
            out += "     shortest way in: " + PathText(r, g.firstPath) + "\n";
            for (const ExploreDeadEnd& d : g.listed) {
                out += "     - " + PathText(r, d.path);
                if (!d.endingLeft) out += " (no ending remains)";
                out += "\n";
            }
            // The group may list fewer states than it counts: 12 states with 5 listed end in "and
            // 7 more". The test also keeps the unsigned subtraction from wrapping.
            if (g.listed.size() < g.states)
                out += "     - and " + std::to_string(g.states - g.listed.size()) + " more\n";
        }
    }
    if (r.sampled > 0) {
        // Worded to fit inside both sentences below, so a change here has to read well in each.
        const std::string budget = "a search directed at the goal, of up to " +
                                   Count(r.sampleStates, "state", "states") + " from each";
        if (r.possibleDeadEnds.empty()) {
            out += "\nPossible dead ends: none among " + Count(r.sampled, "state", "states") +
                   " sampled (" + budget + ", found a way to the goal)\n";
        } else {
            // These stay apart from the dead ends above because a directed search that runs out of
            // states proves nothing; a larger sampleStates might still find a way.
            out += "\nPossible dead ends: " + std::to_string(r.possibleDeadEnds.size()) + " of " +
                   Count(r.sampled, "state", "states") + " sampled, from which " + budget +
                   " found no way to the goal. Not proven: the space was not closed.\n";
            for (const ExplorePath& p : r.possibleDeadEnds) out += "  - " + PathText(r, p) + "\n";
        }
    }

    out += "\nA state holds " + Count(r.plan.KeyWords(), "word", "words") +
           " that tell states apart (" + Count(r.plan.flags.size(), "flag", "flags") + ", " +
           Count(r.plan.bulbs.size(), "bulb", "bulbs") + ", " +
           Count(r.plan.objects.size(), "object", "objects") +
           (r.plan.limits ? ", the carrying limits" : "") +
           (r.plan.random ? ", the random generator's draws" : "") + ") and " +
           std::to_string(r.plan.ExtraWords()) + " carried along. Left out:\n";
    for (const std::string& line : r.plan.leftOut) out += "  - " + line + "\n";

    // Entries, by table.
    std::vector<std::string> entryNames;
    // Names are gathered in one flat list, table after table, and Verdicts pairs them with
    // r.entries by position. Skipping an entry here would shift the name of each one after it.
    for (const MGameTable& t : game.Tables.ActionTables) {
        for (size_t e = 0; e < t.Table.size(); ++e) {
            const std::vector<std::string> listing = ListEntry(t.Table[e], game.Vocabulary);
            std::string first = listing.empty() ? "" : Trimmed(listing[0]);
            std::string collapsed;
            for (char c : first) {
                // Runs of spaces that align the listing shrink to one, so "GET   LAMP" becomes
                // "GET LAMP" and fits on a line with its verdict.
                if (c == ' ' && !collapsed.empty() && collapsed.back() == ' ') continue;
                collapsed += c;
            }
            // Only the first line of the listing is shown; the dots tell that the entry goes on.
            if (listing.size() > 1) collapsed += " ...";
            entryNames.push_back("Table " + std::to_string(t.Number) + ", entry " +
                                 std::to_string(e + 1) + " [" + collapsed + "]");
        }
    }
    Verdicts(out, r, "Entries", r.entries, "run", "never runnable",
             [&](size_t i) { return entryNames[i]; });
    // The index is a position in the store, and the number printed is looked up from it, since the
    // two can differ. Messages work the same way.
    Verdicts(out, r, "Locations", r.locations, "visited", "never visited", [&](size_t i) {
        return "Location " +
               std::to_string(game.Locations.LocationAt(static_cast<uint16_t>(i)).Number);
    });
    Verdicts(out, r, "Messages", r.messages, "shown", "never shown", [&](size_t i) {
        return "Message " + std::to_string(game.Messages.MessageList[i].Number);
    });
    return out;
}

// Plays the path again from the start to learn which boxes come up and where, because the path
// alone gives only lines and packed answers.
PathReplay ReplayOf(const GameDatabase& game, const ExploreResult& r, const ExplorePath& path) {
    const EntryNumbering numbering(game);
    // The lines are made afresh from the game, while the text typed comes from r.lines by the same
    // index. The game must therefore be the one the search ran on, or the moves would name other
    // lines.
    const CandidateSet lines = CandidateLines(game);
    ExploreGame g(game, r.plan, r.goal, r.seed, numbering, lines);
    // Must be set before Start, which can already open boxes; those are answered before the first
    // line.
    g.recordBoxes = true;
    PathReplay replay;
    auto answers = [&] {
        for (const ExploreBox& b : g.boxes) {
            replay.answers.push_back(b.answer);
            // A box with only one way on is recorded as "ok"; "yes" and "no" are used just for the
            // boxes that offer that choice.
            replay.input.push_back(b.buttons != MsgButtons::YesNo ? "ok"
                                   : b.answer == MsgAnswer::Yes   ? "yes"
                                                                  : "no");
        }
        // Emptied after each collection, or the boxes of one turn would be added again after the
        // next.
        g.boxes.clear();
    };
    bool running = g.Start();
    answers();
    for (uint32_t move : path) {
        // Once the game has ended, the rest of the path is not typed, so lines can be shorter than
        // the path.
        if (!running) break;
        const ExploreMove m = ExploreMove::FromCode(move);
        replay.lines.push_back(r.lines[m.line]);
        replay.input.push_back(r.lines[m.line]);
        running = !g.Play(m.line, m.answers).ended;
        // Collected right after the move, so that the input keeps the order a player would follow:
        // the line, then the replies to its boxes.
        answers();
    }
    return replay;
}

std::vector<std::string> PathInput(const GameDatabase& game, const ExploreResult& r,
                                   const ExplorePath& path) {
    return ReplayOf(game, r, path).input;
}

// Builds the test in two rounds: the bare input is played to obtain the replies, then the text
// with those replies is read back and played again. On failure it returns an empty string and sets
// error; on success error is left untouched.
std::string PathTranscript(const GameDatabase& game, const ExploreResult& r,
                           const ExplorePath& path, const std::string& comment,
                           std::string& error) {
    // The seed of the search goes first, since the path was found with that seed's random draws
    // and might lead elsewhere with others.
    std::string text = "@seed " + std::to_string(r.seed) + "\n";
    if (!comment.empty()) text += "# " + GameToUtf8(comment) + "\n";
    for (const std::string& line : PathInput(game, r, path)) text += "> " + GameToUtf8(line) + "\n";
    TranscriptParse parsed = ParseTranscript(text);
    if (!parsed.transcript) {
        error = "the walkthrough does not read back as a test: line " +
                std::to_string(parsed.error.line) + ": " + parsed.error.what;
        return "";
    }
    TestRunOptions bless;
    bless.bless = true;
    // This run serves only to collect the replies, so whether it passed is not looked at; the run
    // further down decides.
    const TestResult played = RunTranscript(game, *parsed.transcript, bless);
    const std::string blessed =
        BlessedTranscript(*parsed.transcript, played.replies, BlessScope::EveryTurn);
    // It must pass as it stands.
    TranscriptParse again = ParseTranscript(blessed);
    // Checks the text as it will be stored, since replies now stand among the input lines and
    // could make it read differently.
    if (!again.transcript) {
        error = "the walkthrough with its replies does not read back: line " +
                std::to_string(again.error.line) + ": " + again.error.what;
        return "";
    }
    // Default options, without bless, so the replies are really compared this time.
    const TestResult check = RunTranscript(game, *again.transcript, TestRunOptions{});
    if (!check.passed) {
        error = "the walkthrough does not pass as a test (turn " + std::to_string(check.turn) +
                (check.note.empty() ? "" : ": " + check.note) + ")";
        return "";
    }
    return blessed;
}

}  // namespace vm
