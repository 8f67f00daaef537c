// A search that shares nothing with the explorer but the runtime: in every state it reaches it
// types every line of up to four words from the game's vocabulary and one word the game does
// not know, answers every QUIT box both ways (END No, the game being over; ANYKEY OK), and keeps
// states as every flag, bulb and object place the game has, the carrying limits and the draws
// of the generator. Lines the parser reads as the same words are typed once.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "authoring/ExploreGame.h"
#include "database/GameDatabase.h"
#include "platform/Beep.h"
#include "platform/MessageBox.h"
#include "platform/Title.h"
#include "platform/Trace.h"
#include "runtime/GameRuntime.h"
#include "runtime/GameState.h"
#include "runtime/RuntimeObserver.h"

namespace vm::testing {

struct BruteOptions {
    size_t maxStates = 3000;
    size_t maxWords = 4;
    uint32_t seed = 0;
    // Flags whose values from `from` on count as one (a counter beyond what it is compared with).
    std::vector<std::pair<uint16_t, uint16_t>> alike;
};

struct BruteResult {
    bool closed = false;  // every state within maxStates
    bool startEnds = false;
    size_t states = 0;
    size_t lines = 0;  // distinct lines typed
    int goal = -1;     // fewest lines to the goal; -1: never
    size_t deadStates = 0;
    int shallowestDead = -1;
    // Fewest lines before each entry's conditions held, each location was visited, each message
    // shown (by position in its store); -1: never.
    std::vector<int> entries, locations, messages;
};

inline BruteResult BruteForce(const GameDatabase& game, const ExploreGoal& goal,
                              const BruteOptions& options = {}) {
    class Box final : public MessageBox {
      public:
        uint32_t answers = 0;
        unsigned quits = 0;
        MsgAnswer Show(const std::string&, const std::string& title, MsgIcon,
                       MsgButtons buttons) override {
            if (buttons != MsgButtons::YesNo) return MsgAnswer::Ok;
            if (title != "QUIT") return MsgAnswer::No;
            const unsigned i = quits++;
            return i < 32 && (answers >> i & 1) ? MsgAnswer::Yes : MsgAnswer::No;
        }
    };
    class Silent final : public Beep {
      public:
        void Sound() override {}
    };
    struct Seen final : public RuntimeObserver {
        const GameDatabase* db = nullptr;
        int depth = 0;
        bool goalShown = false;
        uint16_t goalMessage = 0;
        std::vector<int>* entries = nullptr;
        std::vector<int>* locations = nullptr;
        std::vector<int>* messages = nullptr;
        static void Hit(std::vector<int>& v, size_t i, int depth) {
            if (i < v.size() && (v[i] < 0 || depth < v[i])) v[i] = depth;
        }
        void EntryConditionsHeld(uint16_t table, uint16_t position) override {
            size_t first = 0;
            for (const MGameTable& t : db->Tables.ActionTables) {
                if (t.Number == table) {
                    Hit(*entries, first + position, depth);
                    return;
                }
                first += t.Table.size();
            }
        }
        void LocationDescribed(uint16_t location) override { Visit(location); }
        void Visit(uint16_t location) {
            for (uint16_t i = 0; i < db->Locations.Count(); ++i)
                if (db->Locations.LocationAt(i).Number == location) Hit(*locations, i, depth);
        }
        void MessageShown(uint16_t message) override {
            if (message == goalMessage) goalShown = true;
            size_t last = SIZE_MAX;
            for (size_t i = 0; i < db->Messages.MessageList.size(); ++i)
                if (db->Messages.MessageList[i].Number == message) last = i;
            if (last != SIZE_MAX) Hit(*messages, last, depth);
        }
    };

    BruteResult r;
    size_t entryCount = 0;
    for (const MGameTable& t : game.Tables.ActionTables) entryCount += t.Table.size();
    r.entries.assign(entryCount, -1);
    r.locations.assign(game.Locations.Count(), -1);
    r.messages.assign(game.Messages.MessageList.size(), -1);

    GameDatabase db = game;
    FixedColumnLayout layout{0, 1 << 30};
    Box box;
    NullTrace trace;
    MemoryTitle title;
    Silent beep;
    CountingRandom random(options.seed);
    GameRuntime runtime(db, layout, {box, trace, title, beep, random});
    runtime.Output.Discard = true;
    runtime.State().Waits = false;
    Seen seen;
    seen.db = &db;
    seen.entries = &r.entries;
    seen.locations = &r.locations;
    seen.messages = &r.messages;
    if (goal.kind == ExploreGoal::Kind::Message) seen.goalMessage = goal.number;
    runtime.SetObserver(&seen);
    RuntimeState& rt = runtime.State();

    auto holds = [&] {
        switch (goal.kind) {
            case ExploreGoal::Kind::Flag: {
                const uint16_t v = rt.GetFlag(goal.number);
                return goal.op == '='   ? v == goal.value
                       : goal.op == '!' ? v != goal.value
                       : goal.op == '<' ? v < goal.value
                                        : v > goal.value;
            }
            case ExploreGoal::Kind::At:
                return rt.GetFlag(FlagLocation) == goal.number;
            case ExploreGoal::Kind::Carrying:
                return db.Objects.LocationOf(goal.number) == LocCarried;
            default:
                return false;
        }
    };
    // A state: flags 0 to 256 but the turns and the words of the phrase, bulbs 0 to 256, every
    // object's place, the limits, the draws.
    auto save = [&] {
        std::vector<uint16_t> s;
        for (uint16_t f = 0; f <= 256; ++f) {
            uint16_t v =
                f == FlagTurns || (f >= FlagVerb && f <= FlagAdjective2) ? 0 : rt.GetFlag(f);
            for (const auto& [flag, from] : options.alike)
                if (flag == f) v = std::min(v, from);
            s.push_back(v);
        }
        for (uint16_t b = 0; b <= 256; ++b) s.push_back(rt.GetBulb(b));
        for (uint16_t i = 0; i < db.Objects.Count(); ++i)
            s.push_back(db.Objects.ObjectAt(i)->Location);
        s.push_back(db.Settings.MaxWeight);
        s.push_back(db.Settings.MaxObjects);
        s.push_back(static_cast<uint16_t>(random.Drawn()));
        return s;
    };
    auto load = [&](const std::vector<uint16_t>& s) {
        size_t at = 0;
        for (uint16_t f = 0; f <= 256; ++f) rt.Flags->SetFlag(f, s[at++]);
        for (uint16_t b = 0; b <= 256; ++b) {
            if (s[at++])
                rt.Bulbs->TurnOnBulb(b);
            else
                rt.Bulbs->TurnOffBulb(b);
        }
        for (uint16_t i = 0; i < db.Objects.Count(); ++i)
            db.Objects.ObjectAt(i)->Location = s[at++];
        db.Settings.MaxWeight = s[at++];
        db.Settings.MaxObjects = s[at++];
        random.SetDrawn(s[at++]);
        runtime.Closed = false;
    };

    runtime.WindowShown();
    runtime.StartGame();
    seen.Visit(rt.GetFlag(FlagLocation));
    if (runtime.Closed) {
        r.startEnds = true;
        r.closed = true;
        if (seen.goalShown || goal.kind == ExploreGoal::Kind::End) r.goal = 0;
        return r;
    }

    // Every line of up to maxWords words, once for each way the parser reads it.
    std::vector<std::string> words;
    for (uint16_t i = 0; i < db.Vocabulary.Count(); ++i)
        words.push_back(db.Vocabulary.WordAt(i).Word);
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    words.push_back("FROBOZZ");
    std::map<std::vector<std::array<uint16_t, 7>>, std::string> lines;
    std::vector<size_t> pick;
    for (size_t n = 1; n <= options.maxWords; ++n) {
        pick.assign(n, 0);
        for (;;) {
            std::string line;
            for (size_t k : pick) line += (line.empty() ? "" : " ") + words[k];
            lines.emplace(runtime.Prepare(line).phrases, line);
            size_t k = 0;
            while (k < n && ++pick[k] == words.size()) pick[k++] = 0;
            if (k == n) break;
        }
    }
    r.lines = lines.size();

    std::map<std::vector<uint16_t>, size_t> index;
    std::vector<std::vector<uint16_t>> states;
    std::vector<int> depth;
    std::vector<std::vector<size_t>> next;
    std::vector<bool> good;  // the goal holds in it, or a line from it reaches the goal
    auto add = [&](std::vector<uint16_t> s, int d) {
        const auto [it, added] = index.emplace(s, states.size());
        if (added) {
            states.push_back(std::move(s));
            depth.push_back(d);
            next.emplace_back();
            good.push_back(false);
        }
        return it->second;
    };
    add(save(), 0);
    // Met while the game starts: reached in no line; the start counts as able to reach it only
    // when it holds in the start's state.
    if (seen.goalShown || holds()) r.goal = 0;
    if (holds()) good[0] = true;
    for (size_t at = 0; at < states.size(); ++at) {
        if (states.size() > options.maxStates) return r;
        const std::vector<uint16_t> here = states[at];
        seen.depth = depth[at] + 1;
        for (const auto& [phrases, line] : lines) {
            // Every way of answering the QUIT boxes: each box after the last one answered Yes
            // is tried with Yes in turn.
            std::vector<uint32_t> answers = {0};
            for (size_t a = 0; a < answers.size(); ++a) {
                load(here);
                box.answers = answers[a];
                box.quits = 0;
                seen.goalShown = false;
                runtime.RunLine(line);
                unsigned fixed = 0;
                while (fixed < 32 && (answers[a] >> fixed) != 0) ++fixed;
                for (unsigned q = fixed; q < box.quits && q < 8; ++q)
                    answers.push_back(answers[a] | 1u << q);
                seen.Visit(rt.GetFlag(FlagLocation));
                const bool ended = runtime.Closed;
                const bool reached =
                    seen.goalShown || holds() || (goal.kind == ExploreGoal::Kind::End && ended);
                if (reached) {
                    good[at] = true;
                    if (r.goal < 0 || seen.depth < r.goal) r.goal = seen.depth;
                }
                if (ended) continue;
                const size_t to = add(save(), seen.depth);
                if (holds()) good[to] = true;
                next[at].push_back(to);
            }
        }
    }
    r.closed = true;
    r.states = states.size();
    // Dead: no way from it to the goal.
    std::vector<std::vector<size_t>> back(states.size());
    for (size_t s = 0; s < states.size(); ++s)
        for (size_t t : next[s]) back[t].push_back(s);
    std::vector<bool> hopeful = good;
    std::vector<size_t> queue;
    for (size_t s = 0; s < states.size(); ++s)
        if (good[s]) queue.push_back(s);
    while (!queue.empty()) {
        const size_t t = queue.back();
        queue.pop_back();
        for (size_t s : back[t])
            if (!hopeful[s]) {
                hopeful[s] = true;
                queue.push_back(s);
            }
    }
    for (size_t s = 0; s < states.size(); ++s) {
        if (hopeful[s]) continue;
        ++r.deadStates;
        if (r.shallowestDead < 0 || depth[s] < r.shallowestDead) r.shallowestDead = depth[s];
    }
    return r;
}

}  // namespace vm::testing
