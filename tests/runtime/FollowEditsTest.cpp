// Playing a game again after it was changed: the first turn that replies differently is found,
// a line with a word no longer known and a turn whose boxes changed end the replay (the lines
// before it stand), the start always stands, and the random numbers, trace and beeps behave as
// in a replay of Undo; what stands is what a fresh game of the same seed plays.
#include <gtest/gtest.h>

#include <deque>

#include "runtime/FollowEdits.h"
#include "runtime/GameTurns.h"
#include "runtime/Parser.h"
#include "runtime/TinyGame.h"

namespace vm::testing {
namespace {

// LOOK shows a message, ROLL draws into flag 50 with a beep, WAIT shows another message.
void MakeGame(TinyGame& g) {
    g.Word("LOOK", "Verb", 1);
    g.Word("ROLL", "Verb", 2);
    g.Word("WAIT", "Verb", 3);
    g.Word("AND", "Conjunction", 1);
    g.Location(1, "A room.");
    g.Message(1, "Nothing here.");
    g.Message(2, "Time passes.");
    g.Entry(3, 1, AnyWordStar, {C(op::MES, 1), C(op::NEWLINE)});
    g.Entry(3, 2, AnyWordStar, {C(op::RANDOM, 50), C(op::BEEP, 1, 1)});
    g.Entry(3, 3, AnyWordStar, {C(op::MES, 2), C(op::NEWLINE)});
}

std::vector<MGameCondAct>& EntryOf(TinyGame& g, uint16_t verb) {
    MGameTable& t = g.db.Tables.TableAt(g.db.Tables.FindTable(3));
    for (MGameTableEntry& e : t.Table)
        if (e.Verb == verb) return e.TableEntry;
    throw std::logic_error("no entry");
}

void RemoveWord(TinyGame& g, const std::string& word) {
    for (uint16_t i = 0; i < g.db.Vocabulary.Count(); ++i)
        if (g.db.Vocabulary.WordAt(i).Word == word) return g.db.Vocabulary.RemoveWordAt(i);
    throw std::logic_error("no word");
}

// The Test window's side of a game: lines typed and boxes answered live, and the replay.
struct Player {
    Player(TinyGame& g, Random& rng)
        : undo(g.trace, g.beep, rng),
          game(g.db, g.layout, TurnSeams{undo.Tracer(), g.title, undo.Beeper(), undo.Rng()}) {
        game.Output().SetView(&transcript);
        undo.Started();
        transcript.Restart();
        Settle(game.Start());
    }
    void Settle(const GameWait& w) {
        const GameWait* wait = &w;
        while (wait->kind != GameWait::Kind::Line && wait->kind != GameWait::Kind::Ended) {
            const MsgAnswer a = answers.empty() ? MsgAnswer::Ok : answers.front();
            if (!answers.empty()) answers.pop_front();
            if (wait->kind != GameWait::Kind::Pause) undo.Answered(a, wait->caption);
            wait = &game.Answer(a);
        }
    }
    void Type(const std::string& line) {
        undo.Typed(line, KnownWords(WordLookup(game.Runtime().State().Db.Vocabulary), line));
        transcript.TurnBegins();
        Settle(game.Type(line));
    }
    PlayAgainHooks Hooks() {
        PlayAgainHooks hooks;
        hooks.restart = [this] {
            undo.Rewind();
            game.Output().CLS();
            undo.Started();
            transcript.Restart();
        };
        hooks.typed = [this](const std::string& line, std::vector<std::string> known) {
            undo.Typed(line, std::move(known));
            transcript.TurnBegins();
        };
        hooks.answered = [this](MsgButtons, MsgAnswer a, const std::string& caption) {
            undo.Answered(a, caption);
        };
        return hooks;
    }
    // What the window does after a change of the game. `sliced`: one turn at a time, as on a
    // large game, the first attempt dropped after its first turn and begun again (a change came
    // between two slices).
    PlayedAgain Follow(bool sliced = false) {
        const std::optional<PlayUndo::Script> script = undo.Again();
        EXPECT_TRUE(script);
        before = transcript;
        PlayedAgain played;
        if (sliced) {
            PlayingAgain(game, *script, Hooks()).PlayOn([] { return true; });
            PlayingAgain playing(game, *script, Hooks());
            while (!playing.PlayOn([] { return true; })) ++slices;
            played = playing.Result();
        } else {
            played = PlayAgain(game, *script, Hooks());
        }
        undo.Followed(played.stand, played.typed - played.stand);
        note = PlayedAgainNote(played, *script);
        changed = FirstChangedTurn(before, transcript, played.stand + 1);
        return played;
    }
    bool Undo() {
        const std::optional<PlayUndo::Script> script = undo.TakeBack();
        if (!script) return false;
        PlayAgain(game, *script, Hooks());
        undo.Replayed(*script);
        return true;
    }
    std::vector<std::string> Lines() {
        return {game.Output().Lines().begin(), game.Output().Lines().end()};
    }

    PlayUndo undo;
    GameTurns game;
    TurnTranscript transcript, before;
    std::deque<MsgAnswer> answers;
    std::string note;
    std::optional<size_t> changed;
    size_t slices = 0;
};

TEST(FollowEdits, aChangedReplyIsFoundTheLinesStandAndTheReplayIsQuiet) {
    TinyGame g;
    MakeGame(g);
    FakeRandom clock;  // no seed: the log alone gives its numbers again
    clock.values = {11, 22, 33, 44};
    Player p(g, clock);
    for (const char* line : {"ROLL", "LOOK", "ROLL"}) p.Type(line);
    const std::vector<std::string> shown = p.Lines();
    const size_t traced = g.trace.lines.size();
    const int beeps = g.beep.count;

    // Nothing changed: everything stands and replies alike.
    PlayedAgain played = p.Follow();
    EXPECT_EQ(played.end, PlayedAgain::End::Whole);
    EXPECT_EQ(played.stand, 3u);
    EXPECT_FALSE(p.changed);
    EXPECT_EQ(p.note, "");
    EXPECT_EQ(p.Lines(), shown);

    g.db.Messages.MessageList[0].Text = "A bare room.";
    played = p.Follow();
    EXPECT_EQ(played.stand, 3u);
    ASSERT_TRUE(p.changed);
    EXPECT_EQ(*p.changed, 2u);  // LOOK, the second line; the rolls drew as before
    EXPECT_EQ(p.transcript.Reply(3), p.before.Reply(3));
    const std::vector<std::string> reply = p.transcript.Reply(2);
    EXPECT_NE(std::find(reply.begin(), reply.end(), "A bare room."), reply.end());
    EXPECT_EQ(g.beep.count, beeps);
    ASSERT_EQ(g.trace.lines.size(), traced + 2);
    EXPECT_EQ(g.trace.lines.back(),
              "Follow edits: the game played again from its start with the 3 lines that stand.");

    // Undo after it takes back the last line of the game as it now stands.
    ASSERT_TRUE(p.Undo());
    EXPECT_EQ(p.undo.Lines(), 2u);
    EXPECT_EQ(p.transcript.Reply(2), reply);
    EXPECT_EQ(p.game.Runtime().State().GetFlag(50), 11);
}

TEST(FollowEdits, aSeededGameThatDrawsDifferentlyStandsAsAFreshGameOfItsSeed) {
    const auto play = [](bool follow) {
        TinyGame g;
        MakeGame(g);
        if (!follow) EntryOf(g, 1).insert(EntryOf(g, 1).begin(), C(op::RANDOM, 51));
        StdRandom rng(5);
        Player p(g, rng);
        for (const char* line : {"ROLL", "LOOK", "ROLL"}) p.Type(line);
        if (follow) {
            // LOOK draws a number too now: the second ROLL gets another one.
            EntryOf(g, 1).insert(EntryOf(g, 1).begin(), C(op::RANDOM, 51));
            p.Follow();
        }
        p.Type("ROLL");  // the draws after the replay go on from the seed
        const MGameFlags& flags = *p.game.Runtime().State().Flags;
        return std::vector<int>{flags.GetFlag(50), flags.GetFlag(51)};
    };
    EXPECT_EQ(play(true), play(false));
}

TEST(FollowEdits, aBrokenScriptEndsTheReplayAndTheLinesBeforeItStand) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::function<void(TinyGame&)> before, edit;  // the game as played, then the change
        PlayedAgain::End end;
        size_t at, stand;
        const char* note;
    };
    const auto anyKeyOnLook = [](TinyGame& g) {
        EntryOf(g, 1).insert(EntryOf(g, 1).begin(), C(op::ANYKEY));
    };
    const std::vector<Case> cases = {
        {"a word no longer known",
         {"WAIT", "LOOK AND WAIT", "WAIT"},
         {},
         [](TinyGame& g) { RemoveWord(g, "LOOK"); },
         PlayedAgain::End::Word,
         2,
         1,
         "Line 2, \"LOOK AND WAIT\", uses LOOK, a word the game no longer knows: the replay ends "
         "there, 2 lines left out."},
        {"a conjunction no longer known",
         {"LOOK AND WAIT"},
         {},
         [](TinyGame& g) { RemoveWord(g, "AND"); },
         PlayedAgain::End::Word,
         1,
         0,
         "Line 1, \"LOOK AND WAIT\", is no longer cut into phrases where it was: the replay ends "
         "there, 1 line left out."},
        {"a box asked that has no answer",
         {"WAIT", "LOOK", "WAIT"},
         {},
         anyKeyOnLook,
         PlayedAgain::End::BoxNew,
         2,
         1,
         "Line 2, \"LOOK\", now asks a box that has no answer: the replay ends there, 2 lines "
         "left out."},
        {"a box no longer asked",
         {"WAIT", "LOOK", "WAIT"},
         anyKeyOnLook,
         [](TinyGame& g) { EntryOf(g, 1).erase(EntryOf(g, 1).begin()); },
         PlayedAgain::End::BoxGone,
         2,
         1,
         "Line 2, \"LOOK\", no longer asks the box answered there: the replay ends there, 2 "
         "lines left out."},
        {"another box where one was answered",
         {"LOOK"},
         anyKeyOnLook,
         [](TinyGame& g) { EntryOf(g, 1)[0] = C(op::END); },
         PlayedAgain::End::BoxNew,
         1,
         0,
         "Line 1, \"LOOK\", now asks a box that has no answer: the replay ends there, 1 line "
         "left out."},
        {"a start that asks a box",
         {"WAIT"},
         {},
         [](TinyGame& g) { g.Entry(1, AnyWordStar, AnyWordStar, {C(op::END)}); },
         PlayedAgain::End::BoxNew,
         0,
         0,
         "The game's start now asks a box that has no answer: the replay ends there, 1 line "
         "left out."},
    };
    for (const Case& c : cases)
        for (const bool sliced : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (sliced ? ", in slices" : ""));
            TinyGame g;
            MakeGame(g);
            if (c.before) c.before(g);
            Player p(g, g.rng);
            for (const std::string& line : c.lines) p.Type(line);
            c.edit(g);
            const PlayedAgain played = p.Follow(sliced);
            if (sliced && c.at > 0) {
                EXPECT_GT(p.slices, 0u);
            }
            EXPECT_EQ(played.end, c.end);
            EXPECT_EQ(played.at, c.at);
            EXPECT_EQ(played.stand, c.stand);
            EXPECT_EQ(p.note, c.note);
            EXPECT_EQ(p.undo.Lines(), c.stand);
            EXPECT_EQ(played.startWaits, c.at == 0 && c.end == PlayedAgain::End::BoxNew);
            if (played.startWaits) {
                EXPECT_EQ(p.game.Waiting().kind, GameWait::Kind::Box);
            } else {
                // The game stands as a fresh one that played the lines that stand.
                TinyGame fresh;
                MakeGame(fresh);
                if (c.before) c.before(fresh);
                c.edit(fresh);
                Player q(fresh, fresh.rng);
                for (size_t k = 0; k < c.stand; ++k) q.Type(c.lines[k]);
                EXPECT_EQ(p.Lines(), q.Lines());
                EXPECT_EQ(p.game.Waiting().kind, GameWait::Kind::Line);
            }
        }
}

TEST(FollowEdits, theTranscriptKeepsEveryTurnAndKnowsWhichAreOnScreen) {
    TinyGame g(6);  // the area keeps 5 lines
    MakeGame(g);
    Player p(g, g.rng);
    for (int i = 0; i < 4; ++i) p.Type("WAIT");
    const size_t shown = p.game.Output().Lines().size();
    ASSERT_EQ(p.transcript.Turns(), 5u);
    // The last turn's lines are the last ones shown; the start's are long gone.
    const auto [first, last] = p.transcript.ShownLines(4, shown);
    const std::vector<std::string> reply = p.transcript.Reply(4);
    ASSERT_EQ(last - first, reply.size());
    EXPECT_EQ(last, shown);
    for (size_t i = first; i < last; ++i) EXPECT_EQ(p.game.Output().Lines()[i], reply[i - first]);
    EXPECT_EQ(p.transcript.ShownLines(0, shown), std::make_pair(size_t{0}, size_t{0}));
    EXPECT_EQ(p.transcript.Reply(0).front(), "\f");  // the start clears the area
}

TEST(FollowEdits, aWordStillKnownWhenWordsWereAddedAround) {
    struct Case {
        std::vector<std::string> then, now;
        bool known;
    };
    const std::vector<Case> cases = {
        {{"GET", "LAMP"}, {"GET", "LAMP"}, true},
        {{"GET", "LAMP"}, {"GET", "BRASS", "LAMP"}, true},
        {{"GET", "LAMP"}, {"GET"}, false},
        {{"GET", "|", "DROP"}, {"GET", "DROP"}, false},
        {{"LAMP", "GET"}, {"GET", "LAMP"}, false},
        {{}, {"GET"}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(StillKnown(c.then, c.now), c.known);
}

}  // namespace
}  // namespace vm::testing
