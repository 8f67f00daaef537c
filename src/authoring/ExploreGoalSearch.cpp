// The goal-directed search: best first on (novelty, the goal's needs left unmet), novelty
// counted among the states that leave as many needs unmet, over single values and pairs of
// values of the words that tell states apart.
#include "authoring/ExploreGoalSearch.h"

#include <algorithm>
#include <queue>
#include <tuple>

#include "authoring/ExploreTable.h"
#include "language/Catalogue.h"
#include "runtime/GameState.h"

namespace vm {

namespace {

// Tells whether one condact can directly bring the goal about; GuideTo passes it to WaysOf to find
// the entries worth heading for. The test is on opcode and operand alone, so PLUS on flag 9
// achieves "flag 9 > 3" as well as "flag 9 = 0", whatever amount it adds.
bool Achieves(const MGameCondAct& c, const ExploreGoal& goal) {
    const uint16_t n = goal.number;
    switch (goal.kind) {
        case ExploreGoal::Kind::End:
            return c.Opcode == op::END;
        case ExploreGoal::Kind::Message:
            return (c.Opcode == op::MES || c.Opcode == op::MESSAGE) && c.Data1 == n;
        case ExploreGoal::Kind::At:
            return c.Opcode == op::GOTO && c.Data1 == n;
        case ExploreGoal::Kind::Carrying:
            return c.Opcode == op::GET && c.Data1 == n;
        case ExploreGoal::Kind::Flag:
            switch (c.Opcode) {
                case op::SET:
                case op::CLEAR:
                case op::LET:
                case op::PLUS:
                case op::MINUS:
                case op::RANDOM:
                case op::WEIGHT:
                case op::MOVE:
                    return c.Data1 == n;
                // These four name the flag they write in their second operand, unlike the group
                // above, so testing Data1 here would pick entries that only read the flag.
                case op::ADD:
                case op::SUB:
                case op::COPYFF:
                case op::COPYOF:
                    return c.Data2 == n;
                default:
                    return false;
            }
    }
    return false;
}

// The actions that WaysOf takes as stopping the scan of a table, so that an entry below one that
// ran is not reached.
bool Ends(int opcode) {
    return opcode == op::DONE || opcode == op::NOTDONE || opcode == op::END || opcode == op::DESC;
}

// Two key words can match the same typed word when they are equal or when either is the wildcard;
// symmetric, so the order of guard and entry does not matter.
bool KeysMeet(uint16_t a, uint16_t b) {
    return IsAnyWordKey(a) || IsAnyWordKey(b) || a == b;
}

// A set of 64-bit keys, open addressing (0 is no key).
class KeySet {
  public:
    // The slot count must stay a power of two, because Insert masks with size - 1 to find and step
    // through the slots.
    KeySet() : slots_(1024, 0) {}
    // True when it was not there.
    bool Insert(uint64_t k) {
        // Zero marks an empty slot, so key 0 is stored as 1 and the two count as the same key.
        k = k ? k : 1;
        // At most half the slots are ever filled, which guarantees that the probe below meets an
        // empty one and ends. With 1024 slots, the 513th key doubles the table first.
        if ((size_ + 1) * 2 > slots_.size()) Grow();
        for (size_t i = k & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i] == k) return false;
            if (slots_[i] == 0) {
                slots_[i] = k;
                ++size_;
                return true;
            }
        }
    }

  private:
    // Doubles the slots and inserts every key again, since a key's place depends on the mask. The
    // count restarts at 0 because Insert counts them again, and half-filling the new table is
    // never exceeded here, so Insert does not call back into Grow.
    void Grow() {
        std::vector<uint64_t> old = std::move(slots_);
        slots_.assign(old.size() * 2, 0);
        size_ = 0;
        for (uint64_t k : old)
            if (k) Insert(k);
    }
    std::vector<uint64_t> slots_;
    size_t size_ = 0;
};

// Spreads the bits so that the low ones, which KeySet uses for the slot, depend on the whole
// value. Each step can be reversed, so distinct inputs give distinct outputs; 0 stays 0.
uint64_t Mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

}  // namespace

// Estimates how far the state now in `g` is from the goal: the cheapest of the guide's ways, where
// each unmet need costs 1 plus the cheapest way of making it hold. It reads the game as it stands,
// so the state must be loaded or just played into. The result only orders the search and rules no
// state out.
uint32_t GoalGuide::Unmet(ExploreGame& g) const {
    // -1 is not asked yet, 0 unmet, 1 met; needs are shared between ways, so each condition is
    // evaluated at most once per call.
    std::vector<int8_t> holds(needs.size(), -1);
    auto met = [&](uint32_t n) {
        if (holds[n] < 0) {
            const std::optional<bool> h = g.Holds(needs[n].condition);
            // A condition the game cannot answer from the state counts as met, so it adds no cost.
            // A negated need is met when its condition is false: h = false with negated = true
            // gives 1.
            holds[n] = !h || *h != needs[n].negated;
        }
        return holds[n] == 1;
    };
    // The depth bounds the recursion, which needs may otherwise make endless by depending on each
    // other. Started at 2, it counts a way's needs, their makers' needs and those makers' needs;
    // at depth 0 an unmet need costs just 1. Example: one unmet need whose cheapest maker has two
    // unmet needs without makers costs 1 + 2 = 3.
    auto cost = [&](auto& self, const Way& way, int depth) -> uint32_t {
        uint32_t sum = 0;
        for (uint32_t n : way.needs) {
            if (met(n)) continue;
            uint32_t least = 0;
            if (depth > 0 && !makers[n].empty()) {
                least = UINT32_MAX;
                for (const Way& m : makers[n]) least = std::min(least, self(self, m, depth - 1));
            }
            sum += 1 + least;
        }
        return sum;
    };
    uint32_t best = UINT32_MAX;
    for (const Way& way : ways) best = std::min(best, cost(cost, way, 2));
    // With no way known every state scores 0, which leaves the order to novelty alone.
    return best == UINT32_MAX ? 0 : best;
}

namespace {

// The ways of the entries of `db` in which a condact that `makes` holds runs: what comes
// before it, and the guards before the entry in its table.
template <typename Makes>
std::vector<std::vector<GoalGuide::Need>> WaysOf(const GameDatabase& db, Makes makes) {
    std::vector<std::vector<GoalGuide::Need>> out;
    for (const MGameTable& t : db.Tables.ActionTables) {
        for (size_t k = 0; k < t.Table.size(); ++k) {
            const MGameTableEntry& e = t.Table[k];
            // Only the first matching condact of an entry counts, as what precedes it is all that
            // has to hold for the entry to get that far.
            const auto at = std::find_if(e.TableEntry.begin(), e.TableEntry.end(), makes);
            if (at == e.TableEntry.end()) continue;
            std::vector<GoalGuide::Need> way;
            for (auto c = e.TableEntry.begin(); c != at; ++c)
                if (ConditionOnState(*c)) way.push_back({*c, false});
            // The guards before it: one condition on the state, then an end of the scan.
            for (size_t j = 0; j < k; ++j) {
                const MGameTableEntry& guard = t.Table[j];
                // A guard matters only if one phrase can match both entries, so verb and noun must
                // both meet.
                if (!KeysMeet(guard.Verb, e.Verb) || !KeysMeet(guard.Noun, e.Noun)) continue;
                const MGameCondAct* only = nullptr;
                bool single = true, ends = false;
                for (const MGameCondAct& c : guard.TableEntry) {
                    // Text may come between the condition and the end; the first other action
                    // decides. "NOTCARRYING 7, MES 5, DONE" is a guard, while an entry that does
                    // something else before DONE is not.
                    if (IsAction(c.Opcode)) {
                        ends = Ends(c.Opcode);
                        if (ends || (c.Opcode != op::MES && c.Opcode != op::MESSAGE)) break;
                        continue;
                    }
                    // With two conditions, failing either one lets the scan pass, so no single
                    // condition would be a need; such entries are skipped, as are those testing
                    // the phrase, a box or a draw.
                    if (only || !ConditionOnState(c)) single = false;
                    only = &c;
                }
                // The guard must fail for the scan to reach the entry, hence the negated need.
                if (ends && single && only) way.push_back({*only, true});
            }
            out.push_back(std::move(way));
        }
    }
    return out;
}

}  // namespace

// Works backwards from the goal: the ways to achieve it first, then for each need found, the ways
// of the entries that make it hold. Needs are numbered once and shared, and `makers` runs parallel
// to `needs`.
GoalGuide GuideTo(const GameDatabase& db, const ExploreGoal& goal) {
    GoalGuide guide;
    // Returns the number of an equal need if there is one, which is what lets the loop below come
    // to an end when needs depend on each other in a circle.
    auto needOf = [&](const GoalGuide::Need& n) {
        for (uint32_t i = 0; i < guide.needs.size(); ++i)
            if (guide.needs[i].condition == n.condition && guide.needs[i].negated == n.negated)
                return i;
        guide.needs.push_back(n);
        guide.makers.emplace_back();
        return static_cast<uint32_t>(guide.needs.size() - 1);
    };
    auto wayOf = [&](const std::vector<GoalGuide::Need>& needs) {
        GoalGuide::Way w;
        for (const GoalGuide::Need& n : needs) w.needs.push_back(needOf(n));
        return w;
    };
    for (const auto& way : WaysOf(db, [&](const MGameCondAct& c) { return Achieves(c, goal); })) {
        GoalGuide::Way w = wayOf(way);
        guide.ways.push_back(std::move(w));
    }
    // What makes each need hold, as long as new needs come up (a few levels in any game).
    for (uint32_t i = 0; i < guide.needs.size() && i < 256; ++i) {
        // A copy, because wayOf below can grow `needs` and move its elements.
        const GoalGuide::Need n = guide.needs[i];
        int opcode = n.condition.Opcode;
        // Turns a negated need into the positive condition it amounts to: a guard's NOTCARRYING 7
        // that must fail becomes CARRYING 7, for which GET 7 is the maker. Opcodes without such a
        // counterpart become 0 and get no makers, so Unmet charges them 1.
        if (n.negated) {
            opcode = opcode == op::NOTAT         ? op::AT
                     : opcode == op::NOTCARRYING ? op::CARRYING
                     : opcode == op::OFF         ? op::ON
                     : opcode == op::ON          ? op::OFF
                                                 : 0;
        }
        const int maker = opcode == op::AT         ? op::GOTO
                          : opcode == op::CARRYING ? op::GET
                          : opcode == op::ON       ? op::TURNON
                          : opcode == op::OFF      ? op::TURNOFF
                                                   : 0;
        if (maker == 0) continue;
        const uint16_t what = n.condition.Data1;
        for (const auto& way : WaysOf(
                 db, [&](const MGameCondAct& c) { return c.Opcode == maker && c.Data1 == what; })) {
            GoalGuide::Way w = wayOf(way);  // first: it may add needs, and makers with them
            guide.makers[i].push_back(std::move(w));
        }
    }
    return guide;
}

// Takes the most promising state from the queue, plays each line to try with each combination of
// box answers, and queues every new state reached, until the goal is met, the queue runs dry, the
// budget is used up or `stop` is set. The path found leads from the given start but need not be
// the shortest.
GoalSearchResult SearchTowardsGoal(ExploreGame& g, const StatePlan& plan, const GoalGuide& guide,
                                   const uint16_t* startKey, const uint16_t* startExtra,
                                   uint64_t maxStates, const std::atomic<bool>* stop) {
    GoalSearchResult result;
    const size_t kw = plan.KeyWords(), ew = plan.ExtraWords();
    StateTable table(kw, ew);
    // Both are indexed by state number, so each Add to the table must be matched by one push to
    // each.
    std::vector<uint32_t> parent, moveFrom;
    const uint64_t savedCurrent = g.hits.current;
    g.hits.current = NotHit;  // what it plays is no shortest path to anything

    KeySet singles, pairs;
    std::vector<uint64_t> atoms;
    // 1: a value new among states with as many needs unmet; 2: a pair of values; 3: neither.
    auto novelty = [&](const uint16_t* key, uint32_t unmet) {
        // Each word becomes one value tagged with its index, or one per bulb, so a single bulb
        // changing is a new value by itself. Words that hold the generator's position are left
        // out, as they would make nearly every draw look new.
        atoms.clear();
        for (size_t i = 0; i < kw; ++i) {
            if (g.IsRandomWord(i)) continue;
            if (const size_t bits = g.BulbBits(i); bits > 0) {
                for (uint64_t b = 0; b < bits; ++b)
                    atoms.push_back(uint64_t{i} << 24 | 1u << 20 | b << 1 | ((key[i] >> b) & 1));
            } else {
                atoms.push_back(uint64_t{i} << 24 | key[i]);
            }
        }
        // Mixing the unmet count into each key keeps a separate record per count, so a value seen
        // far from the goal is new again once fewer needs are left.
        const uint64_t part = Mix(uint64_t{unmet} + 0x9E3779B97F4A7C15ull);
        int w = 3;
        // Runs to the end even after something new is found, because the call also records this
        // state's values and pairs for later ones. A hash collision can only make a state look
        // less novel, which delays it but does not drop it.
        for (size_t a = 0; a < atoms.size(); ++a) {
            if (singles.Insert(Mix(part ^ atoms[a]))) w = 1;
            for (size_t b = a + 1; b < atoms.size(); ++b)
                if (pairs.Insert(Mix(part ^ Mix(atoms[a]) ^ (atoms[b] * 0x2545F4914F6CDD1Dull))))
                    w = std::min(w, 2);
        }
        return w;
    };

    using Node = std::tuple<int, uint32_t, uint32_t>;  // novelty, needs unmet, state
    // std::greater puts the smallest tuple on top: novelty 1 before 2, then fewer unmet needs,
    // then the state found earlier.
    std::priority_queue<Node, std::vector<Node>, std::greater<Node>> open;
    table.Add(startKey, startExtra, HashWords(startKey, kw));
    parent.push_back(NoState);
    moveFrom.push_back(0);
    // Unmet reads the game, so the start has to be loaded before it is scored.
    g.Load(UINT32_MAX, startKey, startExtra);
    const uint32_t startUnmet = guide.Unmet(g);
    open.emplace(novelty(startKey, startUnmet), startUnmet, 0);

    std::vector<uint16_t> newKey(kw), newExtra(ew);
    std::vector<uint32_t> toTry;
    bool first = true;
    // Once the table is full the search ends: trying every line in the states it holds would
    // cost far more than finding them did.
    while (!open.empty() && !result.found && table.Size() < maxStates) {
        const uint32_t s = std::get<2>(open.top());
        open.pop();
        // Asked once per state taken, so a stop takes effect after the current state's lines are
        // done.
        if (stop && stop->load(std::memory_order_relaxed)) {
            result.stopped = true;
            break;
        }
        // The first load gives the copy the whole state; after it the ids are this search's.
        g.Load(first ? UINT32_MAX : s, table.Key(s), table.Extra(s));
        first = false;
        g.LinesToTry(toTry);
        // By index, with the size read anew each time, since RestOfGroup can append to `toTry`
        // during the loop.
        for (size_t t = 0; t < toTry.size() && !result.found; ++t) {
            const uint32_t line = toTry[t];
            bool sensitive = false;
            AnswerCombinations combinations;
            for (uint32_t answers = 0; !result.found && combinations.Next(answers);) {
                const uint32_t code = ExploreMove{line, answers}.Code();
                // Each play changes the game, so the state is loaded again before every
                // combination; under the same id this only undoes the last line.
                g.Load(s, table.Key(s), table.Extra(s));
                const ExploreGame::Outcome out = g.Play(line, answers);
                ++result.played;
                // Must follow every play, ahead of the `continue`s below, or the other answers
                // would not be tried. If each play asks two boxes, the answers come as 0, 2, 1, 3.
                combinations.Asked(out.quits);
                sensitive = sensitive || out.wordsRead;
                // Tested before `ended`, since a line can reach the goal and finish the game at
                // once.
                if (out.goal) {
                    result.found = true;
                    // Follows the parents back to the start, which has none, so the moves come out
                    // last first and are reversed before the winning one is added.
                    for (uint32_t x = s; parent[x] != NoState; x = parent[x])
                        result.path.push_back(moveFrom[x]);
                    std::reverse(result.path.begin(), result.path.end());
                    result.path.push_back(code);
                    break;
                }
                if (out.ended || !g.KeyChanged()) continue;
                g.Save(newKey.data(), newExtra.data());
                const uint64_t h = HashWords(newKey.data(), kw);
                if (table.Find(newKey.data(), h) != NoState) continue;
                // Has to be taken while the game still holds the new state, before the next Load.
                const uint32_t unmet = guide.Unmet(g);
                const uint32_t id = table.Add(newKey.data(), newExtra.data(), h);
                parent.push_back(s);
                moveFrom.push_back(code);
                open.emplace(novelty(newKey.data(), unmet), unmet, id);
            }
            // The line stood for others of its group; if any of its plays read the words' values,
            // the others may behave differently and are tried in this state too.
            if (sensitive) g.RestOfGroup(line, toTry);
        }
    }
    result.states = table.Size();
    g.hits.current = savedCurrent;
    return result;
}

}  // namespace vm
