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

#include "authoring/ExploreLines.h"
#include "language/Catalogue.h"

namespace vm {

namespace {

inline constexpr uint32_t NoState = UINT32_MAX;
// Edge targets besides the states: the goal reached, the game over without it.
inline constexpr uint32_t GoalNode = UINT32_MAX;
inline constexpr uint32_t EndNode = UINT32_MAX - 1;
inline constexpr uint32_t DroppedNode = UINT32_MAX - 2;
inline constexpr uint32_t LocalBit = 0x80000000u;
// States are numbered below LocalBit.
inline constexpr uint64_t MostStates = LocalBit - 1;

uint64_t HashWords(const uint16_t* w, size_t n) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        uint64_t v;
        std::memcpy(&v, w + i, 8);
        h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    for (; i < n; ++i) {
        h = (h ^ w[i]) * 0x94D049BB133111EBull;
        h ^= h >> 29;
    }
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return h;
}

// The states' words and an open-addressing index over them: a slot holds a state's number and
// eight bits of its hash, so a probe reads the words only when those agree, and two states are
// the same only when all their key words are.
class StateTable {
  public:
    StateTable(size_t keyWords, size_t extraWords, size_t capacity = 16)
        : kw_(keyWords), ew_(extraWords) {
        Rehash(capacity);
    }

    uint32_t Find(const uint16_t* key, uint64_t hash) const {
        const uint8_t tag = static_cast<uint8_t>(hash >> 56);
        for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const uint32_t slot = slots_[i];
            if (slot == 0) return NoState;
            if (tags_[i] == tag && std::memcmp(Key(slot - 1), key, kw_ * 2) == 0) return slot - 1;
        }
    }
    // The key is not in the table yet.
    uint32_t Add(const uint16_t* key, const uint16_t* extra, uint64_t hash) {
        if ((size_ + 1) * 4 > slots_.size() * 3) Rehash(slots_.size() * 2);
        const uint32_t id = size_++;
        keys_.insert(keys_.end(), key, key + kw_);
        extras_.insert(extras_.end(), extra, extra + ew_);
        Place(id, hash);
        return id;
    }
    const uint16_t* Key(uint32_t id) const { return keys_.data() + size_t{id} * kw_; }
    const uint16_t* Extra(uint32_t id) const { return extras_.data() + size_t{id} * ew_; }
    uint32_t Size() const { return size_; }
    size_t IndexBytes() const { return slots_.size() * 5; }

  private:
    void Place(uint32_t id, uint64_t hash) {
        size_t i = hash & mask_;
        while (slots_[i] != 0) i = (i + 1) & mask_;
        slots_[i] = id + 1;
        tags_[i] = static_cast<uint8_t>(hash >> 56);
    }
    void Rehash(size_t capacity) {
        size_t n = 16;
        while (n < capacity) n *= 2;
        slots_.assign(n, 0);
        tags_.assign(n, 0);
        mask_ = n - 1;
        for (uint32_t id = 0; id < size_; ++id) Place(id, HashWords(Key(id), kw_));
    }

    size_t kw_, ew_;
    size_t mask_ = 0;
    uint32_t size_ = 0;
    std::vector<uint32_t> slots_;
    std::vector<uint8_t> tags_;
    std::vector<uint16_t> keys_, extras_;
};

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
    std::vector<std::unique_ptr<ExploreGame>> games;
    for (unsigned k = 0; k < jobs; ++k)
        games.push_back(std::make_unique<ExploreGame>(game, plan, options.goal, options.seed,
                                                      numbering, candidates));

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
    bool running = true;
    for (auto& g : games) {
        g->hits.current = 0;
        running = g->Start();
    }
    ExploreGame& first = *games[0];
    const bool goalAtStart = first.hits.goalMessageShown || first.GoalHolds() ||
                             (options.goal.kind == ExploreGoal::Kind::End && !running);
    r.startEnds = !running;
    first.Save(key.data(), extra.data());
    table.Add(key.data(), extra.data(), HashWords(key.data(), kw));
    parent.push_back(NoState);
    moveFrom.push_back(0);
    marks.push_back(goalAtStart ? MarkHolds : 0);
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
        std::vector<std::thread> threads;
        for (unsigned k = 1; k < jobs && k < chunkCount; ++k) threads.emplace_back(work, k);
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
    // from every state not searched to its end (it might).
    std::vector<bool> hopeful(states, false), endable(states, false);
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
        auto spread = [&](std::vector<bool>& mark, uint8_t seedMark) {
            std::vector<uint32_t> queue;
            for (uint32_t s = 0; s < states; ++s) {
                const bool unknown = s >= expandedEnd || (marks[s] & MarkIncomplete);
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
