// The breadth-first search and what is read from the states it found. One depth at a time: the
// states of the depth are cut into chunks that the threads take in turn, each playing every
// candidate line from every state of its chunk on its own copy of the game; the states it finds
// that the table does not hold yet stay in the chunk. The chunks are then merged in their order,
// so the numbering of the states, every path and every report is the same whatever the number
// of threads. Each state keeps its parent and the move from it (the shortest path back to the
// start) and its moves to other states (for the dead ends).
#include "authoring/Explore.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <thread>

#include "authoring/ExploreGoalSearch.h"
#include "authoring/ExploreLines.h"
#include "authoring/ExploreTable.h"
#include "language/Catalogue.h"

namespace vm {

namespace {

// Edge targets besides the states: the goal reached, the game over without it.
inline constexpr uint32_t GoalNode = UINT32_MAX;
inline constexpr uint32_t EndNode = UINT32_MAX - 1;
inline constexpr uint32_t DroppedNode = UINT32_MAX - 2;
inline constexpr uint32_t LocalBit = 0x80000000u;
// A depth is shared among threads only when it has at least this many lines to play for each.
inline constexpr uint64_t MinLinesPerThread = 20000;
// States are numbered below LocalBit.
inline constexpr uint64_t MostStates = LocalBit - 1;

// What one chunk of a depth found.
struct Chunk {
    Chunk(size_t kw, size_t ew) : fresh(kw, ew) {}
    uint32_t first = 0, count = 0;
    StateTable fresh;  // states the table did not hold
    std::vector<uint32_t> freshParent, freshMove;
    std::vector<bool> freshHolds;     // the goal holds in it
    std::vector<uint32_t> edgeCount;  // per state of the chunk
    std::vector<uint32_t> edges;      // a state, LocalBit | a fresh one, GoalNode or EndNode
    uint64_t goalKey = NotHit;
    uint64_t played = 0;
};

uint64_t KeyOf(uint32_t state, uint32_t move) {
    return (uint64_t{state} + 1) << 32 | move;
}

}  // namespace

std::string MoveText(const ExploreResult& r, uint32_t code) {
    const ExploreMove m = ExploreMove::FromCode(code);
    std::string text = m.line < r.lines.size() ? r.lines[m.line] : "?";
    if (m.answers == 1) {
        text += " (answering Yes to QUIT)";
    } else if (m.answers != 0) {
        text += " (answering the QUIT boxes";
        for (uint32_t a = m.answers, i = 0; a != 0; a >>= 1, ++i)
            text += std::string(i == 0 ? " " : ", ") + (a & 1 ? "Yes" : "No");
        text += ", any after those No)";
    }
    return text;
}

ExploreResult Explore(const GameDatabase& game, const ExploreOptions& options) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point began = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - began).count(); };

    ExploreResult r;
    r.goal = options.goal;
    r.seed = options.seed;
    r.plan = PlanState(game, options.goal);
    const CandidateSet candidates = CandidateLines(game);
    for (const CandidateLine& c : candidates.lines) r.lines.push_back(c.text);
    r.maxStates = std::clamp<uint64_t>(options.maxStates, 1, MostStates);
    r.maxDepth = options.maxDepth;
    const StatePlan& plan = r.plan;
    const size_t kw = plan.KeyWords(), ew = plan.ExtraWords();
    r.stateWords = kw + ew;
    const EntryNumbering numbering(game);

    // Each thread plays on a copy of the game of its own: more threads than the machine has
    // cores many times over would only take memory (the result is the same for any number).
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned jobs = std::clamp(options.jobs ? options.jobs : cores, 1u, 4 * cores);
    // The copies are made as the threads come to need them: a copy costs more than a small
    // game's whole search.
    std::vector<std::unique_ptr<ExploreGame>> games;
    auto gamesFor = [&](size_t n) {
        while (games.size() < n) {
            games.push_back(std::make_unique<ExploreGame>(game, plan, options.goal, options.seed,
                                                          numbering, candidates));
            games.back()->hits.current = 0;
            games.back()->Start();
        }
    };

    StateTable table(kw, ew);
    std::vector<uint32_t> parent, moveFrom;
    std::vector<uint8_t> marks;  // Mark* bits
    // MarkGoal: a move from it reaches the goal; MarkHolds: the goal holds in it.
    enum : uint8_t { MarkGoal = 1, MarkEnd = 2, MarkIncomplete = 4, MarkHolds = 8 };
    std::vector<uint32_t> edgeStart;  // per expanded state, and one past the last
    std::vector<uint32_t> edges;
    std::vector<uint32_t> levels;  // the first state of each depth
    uint64_t goalKey = NotHit;

    // The start.
    std::vector<uint16_t> key(kw), extra(ew);
    games.push_back(std::make_unique<ExploreGame>(game, plan, options.goal, options.seed, numbering,
                                                  candidates));
    games[0]->hits.current = 0;
    const bool running = games[0]->Start();
    ExploreGame& first = *games[0];
    const bool goalAtStart = first.hits.goalMessageShown || first.GoalHolds() ||
                             (options.goal.kind == ExploreGoal::Kind::End && !running);
    r.startEnds = !running;
    first.Save(key.data(), extra.data());
    table.Add(key.data(), extra.data(), HashWords(key.data(), kw));
    parent.push_back(NoState);
    moveFrom.push_back(0);
    // A message or ending met while the game starts is reached in no line, but it is not a
    // mark of the start's state: a later state the same as the start reaches it only by moves.
    marks.push_back(first.GoalHolds() ? MarkHolds : 0);
    levels.push_back(0);
    if (goalAtStart) goalKey = 0;

    uint32_t expandedEnd = 0;  // states below it have had every line tried
    uint64_t played = 0;
    std::mutex progressMutex;
    double lastProgress = -1;
    auto report = [&](uint64_t states, uint32_t depth, uint64_t lines, double share, bool force) {
        if (!options.progress) return;
        const double now = elapsed();
        if (!force && now - lastProgress < 0.25) return;
        lastProgress = now;
        ExploreProgress p;
        p.states = states;
        p.depth = depth;
        p.seconds = now;
        p.statesPerSecond = now > 0 ? static_cast<double>(states) / now : 0;
        p.lines = lines;
        p.depthShare = share;
        std::lock_guard<std::mutex> lock(progressMutex);
        options.progress(p);
    };

    const double searchBegan = elapsed();
    // The search goes on past the goal, for the dead ends and the verdicts.
    uint32_t levelStart = 0, levelEnd = running ? 1 : 0;
    uint32_t depth = 0;
    std::atomic<uint64_t> playedNow{0};
    std::atomic<bool> manyQuits{false};  // a line asked more QUIT boxes than are answered both ways
    while (levelStart < levelEnd) {
        if (options.maxDepth != 0 && depth >= options.maxDepth) {
            r.depthEnded = true;
            break;
        }
        const uint32_t n = levelEnd - levelStart;
        const uint32_t chunkSize = std::clamp<uint32_t>(n / (jobs * 16), 1, 256);
        const uint32_t chunkCount = (n + chunkSize - 1) / chunkSize;
        std::vector<std::unique_ptr<Chunk>> chunks(chunkCount);
        std::atomic<uint32_t> next{0};
        std::atomic<bool> aborted{false};

        std::atomic<bool> outOfMemory{false};
        auto expand = [&](unsigned k) {
            ExploreGame& g = *games[k];
            std::vector<uint16_t> newKey(kw), newExtra(ew);
            std::vector<uint32_t> toTry;
            for (uint32_t c = next++; c < chunkCount; c = next++) {
                auto chunk = std::make_unique<Chunk>(kw, ew);
                chunk->first = levelStart + c * chunkSize;
                chunk->count = std::min(chunkSize, levelEnd - chunk->first);
                chunk->edgeCount.reserve(chunk->count);
                for (uint32_t s = chunk->first; s < chunk->first + chunk->count; ++s) {
                    if (options.stop && options.stop->load(std::memory_order_relaxed)) {
                        aborted = true;
                        return;
                    }
                    const uint16_t* stateKey = table.Key(s);
                    const uint16_t* stateExtra = table.Extra(s);
                    const size_t before = chunk->edges.size();
                    g.Load(s, stateKey, stateExtra);
                    g.LinesToTry(toTry);
                    // A line that stands for its group goes first; when what it ran read the
                    // noun or adjective itself, the rest of the group is played too.
                    for (size_t t = 0; t < toTry.size(); ++t) {
                        // A state of a large game tries hundreds of thousands of lines: a stop
                        // is heard within one state too (the level is dropped either way).
                        if ((t & 255) == 255 && options.stop &&
                            options.stop->load(std::memory_order_relaxed)) {
                            aborted = true;
                            return;
                        }
                        const uint32_t line = toTry[t];
                        bool sensitive = false;
                        AnswerCombinations combinations;
                        for (uint32_t answers = 0; combinations.Next(answers);) {
                            const uint32_t code = ExploreMove{line, answers}.Code();
                            g.Load(s, stateKey, stateExtra);
                            g.hits.current = KeyOf(s, code);
                            const ExploreGame::Outcome out = g.Play(line, answers);
                            ++chunk->played;
                            combinations.Asked(out.quits);
                            if (out.quits > MaxQuitAnswers) manyQuits = true;
                            sensitive = sensitive || out.wordsRead;
                            if (out.goal) {
                                chunk->edges.push_back(GoalNode);
                                chunk->goalKey = std::min(chunk->goalKey, KeyOf(s, code));
                            }
                            if (out.ended) {
                                if (!out.goal) chunk->edges.push_back(EndNode);
                                continue;
                            }
                            if (!g.KeyChanged()) continue;
                            g.Save(newKey.data(), newExtra.data());
                            const uint64_t h = HashWords(newKey.data(), kw);
                            const uint32_t known = table.Find(newKey.data(), h);
                            if (known != NoState) {
                                chunk->edges.push_back(known);
                                continue;
                            }
                            uint32_t local = chunk->fresh.Find(newKey.data(), h);
                            if (local == NoState) {
                                local = chunk->fresh.Add(newKey.data(), newExtra.data(), h);
                                chunk->freshParent.push_back(s);
                                chunk->freshMove.push_back(code);
                                chunk->freshHolds.push_back(out.holds);
                            }
                            chunk->edges.push_back(LocalBit | local);
                        }
                        if (sensitive) g.RestOfGroup(line, toTry);
                    }
                    chunk->edgeCount.push_back(static_cast<uint32_t>(chunk->edges.size() - before));
                    if (k == 0)
                        report(table.Size(), depth,
                               played + playedNow.load(std::memory_order_relaxed),
                               static_cast<double>(s - levelStart + 1) / n, false);
                }
                playedNow += chunk->played;
                chunks[c] = std::move(chunk);
            }
        };
        // Memory that runs out on a thread ends the search on every thread, and then the caller
        // hears of it.
        auto work = [&](unsigned k) {
            try {
                expand(k);
            } catch (const std::bad_alloc&) {
                outOfMemory = true;
                aborted = true;
            }
        };
        // A thread pays for itself only with enough to play: some thousands of lines each.
        const uint64_t linesHere = uint64_t{n} * candidates.lines.size();
        const unsigned workers =
            static_cast<unsigned>(std::clamp<uint64_t>(linesHere / MinLinesPerThread, 1, jobs));
        gamesFor(std::min(workers, chunkCount));
        std::vector<std::thread> threads;
        for (unsigned k = 1; k < workers && k < chunkCount; ++k) threads.emplace_back(work, k);
        work(0);
        for (std::thread& t : threads) t.join();
        if (outOfMemory) throw std::bad_alloc();
        if (aborted) {
            r.stopped = true;
            break;
        }

        // Merge, in the order of the chunks.
        bool full = false;
        std::vector<uint32_t> global, targets;
        for (auto& chunk : chunks) {
            played += chunk->played;
            goalKey = std::min(goalKey, chunk->goalKey);
            global.assign(chunk->fresh.Size(), DroppedNode);
            for (uint32_t i = 0; i < chunk->fresh.Size(); ++i) {
                const uint16_t* k = chunk->fresh.Key(i);
                const uint64_t h = HashWords(k, kw);
                uint32_t id = table.Find(k, h);
                if (id == NoState && table.Size() < r.maxStates) {
                    id = table.Add(k, chunk->fresh.Extra(i), h);
                    parent.push_back(chunk->freshParent[i]);
                    moveFrom.push_back(chunk->freshMove[i]);
                    marks.push_back(chunk->freshHolds[i] ? MarkHolds : 0);
                }
                if (id == NoState) {
                    full = true;
                } else {
                    global[i] = id;
                }
            }
            size_t at = 0;
            for (uint32_t j = 0; j < chunk->count; ++j) {
                const uint32_t s = chunk->first + j;
                targets.clear();
                for (uint32_t e = 0; e < chunk->edgeCount[j]; ++e) {
                    uint32_t t = chunk->edges[at++];
                    if (t == GoalNode) {
                        marks[s] |= MarkGoal;
                        continue;
                    }
                    if (t == EndNode) {
                        marks[s] |= MarkEnd;
                        continue;
                    }
                    if (t & LocalBit) t = global[t & ~LocalBit];
                    if (t == DroppedNode) {
                        marks[s] |= MarkIncomplete;
                        continue;
                    }
                    if (t != s) targets.push_back(t);
                }
                std::sort(targets.begin(), targets.end());
                targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
                edgeStart.push_back(static_cast<uint32_t>(edges.size()));
                edges.insert(edges.end(), targets.begin(), targets.end());
            }
            chunk.reset();
        }
        expandedEnd = levelEnd;
        levelStart = levelEnd;
        levelEnd = table.Size();
        playedNow = 0;
        if (levelEnd > levelStart) {
            ++depth;
            levels.push_back(levelStart);
        }
        report(table.Size(), depth, played, 0, true);
        if (full) {
            r.budgetEnded = true;
            break;
        }
    }
    r.searchSeconds = elapsed() - searchBegan;
    edgeStart.push_back(static_cast<uint32_t>(edges.size()));
    const uint32_t states = table.Size();
    r.states = states;
    r.expanded = expandedEnd;
    r.played = played;
    r.depth = depth;
    r.closed = !r.stopped && !r.budgetEnded && !r.depthEnded;
    r.uncovered = candidates.uncovered;
    if (manyQuits)
        r.uncovered.push_back("a line asks more than " + std::to_string(MaxQuitAnswers) +
                              " QUIT questions (those after them are answered No)");

    // --- Reading the graph ---
    auto depthOf = [&](uint32_t s) {
        return static_cast<size_t>(std::upper_bound(levels.begin(), levels.end(), s) -
                                   levels.begin() - 1);
    };
    auto pathTo = [&](uint32_t s) {
        ExplorePath path;
        for (uint32_t x = s; x != 0 && parent[x] != NoState; x = parent[x])
            path.push_back(moveFrom[x]);
        std::reverse(path.begin(), path.end());
        return path;
    };
    auto pathForKey = [&](uint64_t k) {
        if (k == 0) return ExplorePath{};
        ExplorePath path = pathTo(static_cast<uint32_t>((k >> 32) - 1));
        path.push_back(static_cast<uint32_t>(k & 0xFFFFFFFFu));
        return path;
    };

    if (goalKey != NotHit) {
        r.goalReached = true;
        r.walkthrough = pathForKey(goalKey);
    }

    // Which states can still reach the goal: backwards from the states with a move to it and
    // from every state not searched to its end (it might); proven: by moves searched.
    std::vector<bool> hopeful(states, false), endable(states, false), proven(states, false);
    {
        std::vector<uint32_t> revStart(size_t{states} + 1, 0);
        for (uint32_t s = 0; s < expandedEnd; ++s)
            for (uint32_t e = edgeStart[s]; e < edgeStart[s + 1]; ++e) ++revStart[edges[e] + 1];
        for (uint32_t s = 0; s < states; ++s) revStart[s + 1] += revStart[s];
        std::vector<uint32_t> rev(revStart[states]);
        {
            std::vector<uint32_t> fill(revStart.begin(), revStart.end() - 1);
            for (uint32_t s = 0; s < expandedEnd; ++s)
                for (uint32_t e = edgeStart[s]; e < edgeStart[s + 1]; ++e)
                    rev[fill[edges[e]]++] = s;
        }
        auto spread = [&](std::vector<bool>& mark, uint8_t seedMark, bool unknownToo = true) {
            std::vector<uint32_t> queue;
            for (uint32_t s = 0; s < states; ++s) {
                const bool unknown =
                    unknownToo && (s >= expandedEnd || (marks[s] & MarkIncomplete));
                if (unknown || (marks[s] & seedMark)) {
                    mark[s] = true;
                    queue.push_back(s);
                }
            }
            while (!queue.empty()) {
                const uint32_t t = queue.back();
                queue.pop_back();
                for (uint32_t e = revStart[t]; e < revStart[t + 1]; ++e) {
                    if (!mark[rev[e]]) {
                        mark[rev[e]] = true;
                        queue.push_back(rev[e]);
                    }
                }
            }
        };
        spread(hopeful, MarkGoal | MarkHolds);
        spread(endable, MarkEnd | MarkGoal | MarkHolds);
        if (!r.closed) spread(proven, MarkGoal | MarkHolds, false);
    }

    // A space not closed: a walkthrough sought towards the goal, and states sampled from which
    // it might no longer be reached.
    if (!r.closed && !r.stopped && running) {
        const double began = elapsed();
        const GoalGuide guide = GuideTo(game, options.goal);
        if (!r.goalReached && options.goalSearchStates > 0) {
            const GoalSearchResult found =
                SearchTowardsGoal(*games[0], plan, guide, table.Key(0), table.Extra(0),
                                  options.goalSearchStates, options.stop);
            r.goalSearchStates = found.states;
            r.stopped = found.stopped;
            if (found.found) {
                r.goalReached = true;
                r.shortest = false;
                r.walkthrough = found.path;
            }
        }
        std::vector<uint32_t> candidates;
        for (uint32_t s = r.shortest ? 0 : 1; s < states; ++s)
            if (!proven[s]) candidates.push_back(s);
        std::vector<uint32_t> samples;
        const size_t want = std::min<size_t>(options.deadEndSamples, candidates.size());
        for (size_t i = 0; i < want; ++i)
            samples.push_back(candidates[i * candidates.size() / want]);
        std::vector<char> lost(samples.size(), 0);
        std::atomic<size_t> nextSample{0};
        std::atomic<bool> sampleOutOfMemory{false};
        auto sample = [&](unsigned k) {
            for (size_t i = nextSample++; i < samples.size(); i = nextSample++) try {
                    const GoalSearchResult found = SearchTowardsGoal(
                        *games[k], plan, guide, table.Key(samples[i]), table.Extra(samples[i]),
                        options.deadEndSampleStates, options.stop);
                    lost[i] = !found.found && !found.stopped;
                } catch (const std::bad_alloc&) {
                    sampleOutOfMemory = true;
                }
        };
        if (!r.stopped && !samples.empty()) {
            gamesFor(std::min<size_t>(jobs, samples.size()));
            std::vector<std::thread> threads;
            for (unsigned k = 1; k < jobs && k < samples.size(); ++k)
                threads.emplace_back(sample, k);
            sample(0);
            for (std::thread& t : threads) t.join();
            if (sampleOutOfMemory) throw std::bad_alloc();
            r.stopped = options.stop && options.stop->load();
            r.sampled = static_cast<uint32_t>(samples.size());
            r.sampleStates = options.deadEndSampleStates;
            if (!r.stopped)
                for (size_t i = 0; i < samples.size(); ++i)
                    if (lost[i]) r.possibleDeadEnds.push_back(pathTo(samples[i]));
        }
        r.goalSearchSeconds = elapsed() - began;
    }

    // Dead ends, grouped by their point of no return: the first state on the shortest path
    // from which the goal is out of reach.
    if (running) {
        std::vector<uint32_t> noReturn(states, NoState);
        std::map<std::pair<uint32_t, uint16_t>, size_t> groupOf;
        uint64_t dead = 0;
        for (uint32_t s = 0; s < states; ++s)
            if (!hopeful[s]) ++dead;
        const size_t listEach = dead <= 64 ? 64 : 3;
        const size_t locationWord = plan.LocationWord();
        for (uint32_t s = 0; s < states; ++s) {
            if (hopeful[s]) continue;
            const uint32_t p = parent[s];
            noReturn[s] = (p == NoState || hopeful[p]) ? s : noReturn[p];
            const uint32_t turn = noReturn[s];
            const uint32_t line = turn == 0 ? NoState : moveFrom[turn];
            const uint16_t where =
                turn == 0 || locationWord >= kw ? 0 : table.Key(parent[turn])[locationWord];
            auto [it, added] = groupOf.emplace(std::make_pair(line, where), r.deadEnds.size());
            if (added) {
                ExploreDeadEndGroup g;
                g.line = line;
                g.location = where;
                g.firstPath = pathTo(turn);
                r.deadEnds.push_back(std::move(g));
            }
            ExploreDeadEndGroup& g = r.deadEnds[it->second];
            ++g.states;
            if (endable[s]) ++g.endingLeft;
            if (g.listed.size() < listEach) {
                ExploreDeadEnd d;
                d.path = pathTo(s);
                d.noReturn = turn == 0 ? 0 : depthOf(turn) - 1;
                d.endingLeft = endable[s];
                g.listed.push_back(std::move(d));
            }
        }
        r.deadStates = dead;
    }

    // Verdicts.
    ExploreHits hits = std::move(games[0]->hits);
    for (size_t k = 1; k < games.size(); ++k) hits.Merge(games[k]->hits);
    std::set<uint16_t> blindMessages;
    {
        uint32_t i = 0;
        for (const MGameTable& t : game.Tables.ActionTables) {
            for (const MGameTableEntry& e : t.Table) {
                if (plan.blindEntries[i++])
                    for (const MGameCondAct& c : e.TableEntry)
                        if (c.Opcode == op::MES || c.Opcode == op::MESSAGE)
                            blindMessages.insert(c.Data1);
            }
        }
    }
    auto verdict = [&](uint64_t k, bool blind) {
        ExploreVerdict v;
        if (k != NotHit) {
            v.kind = ExploreVerdict::Kind::Reached;
            v.path = pathForKey(k);
        } else if (r.closed) {
            v.kind = blind || !r.uncovered.empty() ? ExploreVerdict::Kind::Undecided
                                                   : ExploreVerdict::Kind::Never;
            v.shownValue = blind;
        } else {
            v.kind = ExploreVerdict::Kind::NotReached;
        }
        return v;
    };
    for (uint32_t i = 0; i < hits.entries.size(); ++i)
        r.entries.push_back(verdict(hits.entries[i], plan.blindEntries[i]));
    for (size_t i = 0; i < hits.locations.size(); ++i)
        r.locations.push_back(verdict(hits.locations[i], false));
    for (size_t i = 0; i < hits.messages.size(); ++i)
        r.messages.push_back(verdict(hits.messages[i],
                                     blindMessages.count(game.Messages.MessageList[i].Number) > 0));

    const double perState = states ? static_cast<double>(states) : 1.0;
    r.setBytesPerState =
        static_cast<double>(table.IndexBytes() + parent.size() * 4 + moveFrom.size() * 4 +
                            marks.size() + edgeStart.size() * 4) /
        perState;
    r.edgeBytesPerState = static_cast<double>(edges.size() * 4) / perState;
    r.seconds = elapsed();
    return r;
}

}  // namespace vm
