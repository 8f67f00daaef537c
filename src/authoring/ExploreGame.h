// The game as the explorer plays it: the goal a search looks for, the plan of what a state holds
// (worked out once from the game's condacts: which flags, bulbs, objects and limits a later turn
// can read, and what is carried along without telling states apart), and one copy of the game
// with its own runtime that a search thread loads states into, plays one line on and saves
// again, with the output and the pauses switched off.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/ExploreLines.h"
#include "database/GameDatabase.h"
#include "platform/Beep.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/Title.h"
#include "platform/Trace.h"
#include "runtime/GameRuntime.h"
#include "runtime/RuntimeObserver.h"

namespace vm {

struct ExploreGoal {
    enum class Kind { End, Message, Flag, At, Carrying };
    Kind kind = Kind::End;
    uint16_t number = 0;  // the message, flag, location or object
    char op = '=';        // of a flag: '=', '!' (!=), '<' or '>'
    uint16_t value = 0;   // of a flag
};

// "end", "message N", "flag N OP V" (OP one of = != < >), "at N" or "carrying N"; nullopt with
// `error` saying what is wrong.
std::optional<ExploreGoal> ParseGoal(std::string_view text, std::string& error);
std::string GoalText(const ExploreGoal& goal);
// "" when the goal can hold in `db`; otherwise what it names that the game does not have
// ("there is no message 40"), so that a typing slip is not searched for to the end of the budget.
std::string GoalProblem(const ExploreGoal& goal, const GameDatabase& db);

// Where every entry of every table is counted: entry `position` of the table at `tableIndex`
// in the store is number First[tableIndex] + position.
struct EntryNumbering {
    explicit EntryNumbering(const GameDatabase& db);
    std::vector<uint32_t> First;
    uint32_t Count = 0;
    // The store's index of the table a number names (the first of that number), as the table
    // scan finds it; NoneIndex for none.
    std::vector<uint16_t> TableIndex;  // 65,536 entries
};

// A flag kept as its value clamped to [low, high]: every value of a class behaves as the one kept.
struct CounterClass {
    uint16_t low = 0, high = 65535;
    bool Classes() const { return low != 0 || high != 65535; }
    uint16_t Of(uint16_t v) const { return v < low ? low : v > high ? high : v; }
};

// What a state of the game is made of.
struct StatePlan {
    // Told apart: two states are the same when all of these are equal.
    std::vector<uint16_t> flags;
    // By position in `flags`: how a counter's values are classed (see CounterClasses).
    std::vector<CounterClass> flagClasses;
    std::vector<uint16_t> bulbs;
    std::vector<uint16_t> objects;  // positions in the object store
    bool limits = false;            // ABILITY changes the carrying limits
    bool random = false;            // CHANCE or RANDOM draw from the generator
    // Carried along each state's shortest path, so that what is shown on the way is what a
    // player of that path sees, but not telling states apart: nothing but text depends on them.
    std::vector<uint16_t> shownFlags;
    std::vector<uint16_t> shownBulbs;
    // Entries whose conditions test a carried-along value: whether they can ever run is not
    // decided by a closed search (their number in EntryNumbering).
    std::vector<bool> blindEntries;
    // What a state leaves out, and why, one line each.
    std::vector<std::string> leftOut;

    size_t KeyWords() const;
    size_t ExtraWords() const;
    // The index of flag 4 (the player's location) among the key words.
    size_t LocationWord() const;
};

StatePlan PlanState(const GameDatabase& db, const ExploreGoal& goal);

// Counters: the flags whose only writes are constant sets (SET, CLEAR, LET) and either only
// increments (PLUS) or only decrements (MINUS), and whose only reads are comparisons with
// constants (ZERO, NOTZERO, EQ, NOTEQ, GREATER, LESSTHAN, and the goal). Past the largest
// constant c such a flag is compared with, every value answers every comparison alike and an
// increment keeps it past c, so for a counter that only goes up the values from c + 1 up are one
// class; below the smallest constant, alike for one that only goes down. The flags the runtime
// itself writes or reads (the carried and worn counts, the location, the turns, the words of the
// phrase, the score and the weight) are never counters. By flag number.
std::vector<CounterClass> CounterClasses(const GameDatabase& db, const ExploreGoal& goal);

// Whether a condition reads the state alone (not the phrase, a box or the generator).
bool ConditionOnState(const MGameCondAct& c);

// The fixed-seed generator of play and the transcript tests (the same numbers for the same
// seed), which also counts the values it has drawn, so a state can carry where it stands and
// return to it.
class CountingRandom final : public Random {
  public:
    explicit CountingRandom(uint32_t seed) : seed_(seed), engine_(seed) {}
    void Reseed() override {}
    uint32_t Below(uint32_t n) override;
    uint64_t Drawn() const { return drawn_; }
    void SetDrawn(uint64_t drawn);

  private:
    uint32_t seed_;
    std::mt19937 engine_;
    uint64_t drawn_ = 0;
};

// The first time something happened during a search, as a key that orders by the shortest
// path: (state + 1) << 32 | move, 0 for the start of the game, NotHit for never.
inline constexpr uint64_t NotHit = UINT64_MAX;

// What the explorer records while a line plays: the first time each entry's conditions held,
// each message was shown and each location was visited, and whether the goal's message was shown.
class ExploreHits final : public RuntimeObserver {
  public:
    ExploreHits(const GameDatabase& db, const EntryNumbering& numbering);
    std::vector<uint64_t> entries;    // by EntryNumbering
    std::vector<uint64_t> messages;   // by position in the message store
    std::vector<uint64_t> locations;  // by position in the location store
    uint64_t current = 0;             // the key of what is playing
    uint16_t goalMessage = 0;         // 0: none watched
    bool goalMessageShown = false;

    void EntryConditionsHeld(uint16_t table, uint16_t entryPosition) override;
    void MessageShown(uint16_t message) override;
    void LocationDescribed(uint16_t location) override;
    void Visited(uint16_t location) { LocationDescribed(location); }
    void ObjectMoved(uint16_t object) override {
        if (moved) moved->push_back(object);
    }
    void CondactStarted(uint16_t table, uint16_t entryPosition, uint16_t condact) override;
    // By EntryNumbering: the entry holds a condact that reads the noun's or adjective's value.
    const std::vector<bool>* readsWords = nullptr;
    bool wordsRead = false;
    // The earlier of each pair of hits.
    void Merge(const ExploreHits& other);
    std::vector<uint16_t>* moved = nullptr;  // told the numbers of the objects moved
    const std::vector<std::vector<uint16_t>>* readers_ = nullptr;

  private:
    const EntryNumbering& numbering_;
    std::vector<uint32_t> messageIndex_;   // by number; UINT32_MAX for none
    std::vector<uint32_t> locationIndex_;  // by number
};

// One line's move: the line and how the game's QUIT boxes are answered, bit i Yes to the i-th
// box the line asks (every END box is answered No: the game is over).
inline constexpr unsigned MaxQuitAnswers = 8;
struct ExploreMove {
    uint32_t line = 0;
    uint32_t answers = 0;
    uint32_t Code() const { return line << MaxQuitAnswers | answers; }
    static ExploreMove FromCode(uint32_t code) {
        return {code >> MaxQuitAnswers, code & ((1u << MaxQuitAnswers) - 1)};
    }
};

// Every way of answering the QUIT boxes one line asks, each once: No to every box first; after
// each play, each box from the first not yet fixed answered Yes in turn, those before it as
// they were (an answer can change which boxes follow). The first MaxQuitAnswers boxes are
// answered both ways, those after them No.
class AnswerCombinations {
  public:
    bool Next(uint32_t& answers) {
        if (size_ == 0) return false;
        --size_;
        answers = current_ = todo_[size_].answers;
        fixed_ = todo_[size_].fixed;
        return true;
    }
    // The play of `current` asked `quits` QUIT boxes.
    void Asked(unsigned quits) {
        for (unsigned i = fixed_; i < quits && i < MaxQuitAnswers; ++i)
            todo_[size_++] = {current_ | 1u << i, static_cast<uint8_t>(i + 1)};
    }

  private:
    struct Pending {
        uint32_t answers;
        uint8_t fixed;
    };
    // At most MaxQuitAnswers waiting after each of the at most MaxQuitAnswers plays on a path.
    Pending todo_[MaxQuitAnswers * (MaxQuitAnswers + 1) / 2 + 1] = {{0, 0}};
    unsigned size_ = 1;
    uint32_t current_ = 0;
    unsigned fixed_ = 0;
};

// A box the game showed while a line played, and its answer.
struct ExploreBox {
    std::string title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgAnswer answer = MsgAnswer::Ok;
};

// One copy of the game for one search thread. It remembers the state it holds, so loading the
// same state again undoes only what the last line wrote, and another state rewrites only the
// words in which the two differ.
class ExploreGame {
  public:
    ExploreGame(const GameDatabase& game, const StatePlan& plan, const ExploreGoal& goal,
                uint32_t seed, const EntryNumbering& numbering, const CandidateSet& lines);
    ExploreGame(const ExploreGame&) = delete;
    ExploreGame& operator=(const ExploreGame&) = delete;

    // A new game; answers whether it is still running (its start can END it).
    bool Start();
    // `id` names the state, so that loading it again costs only the undoing; any id that is
    // not a state's (UINT32_MAX) loads it in full.
    void Load(uint32_t id, const uint16_t* key, const uint16_t* extra);
    // Whether the last line changed a word that tells states apart.
    bool KeyChanged();
    void Save(uint16_t* key, uint16_t* extra);

    struct Outcome {
        bool goal = false;   // the goal was reached during the line or holds after it
        bool holds = false;  // the goal holds after it (flag, at and carrying goals)
        bool ended = false;  // the game is over
        unsigned quits = 0;  // QUIT boxes asked
        // A condact ran that reads the noun's or adjective's value (beyond whether there is one).
        bool wordsRead = false;
    };
    // `answers` as ExploreMove's.
    Outcome Play(uint32_t line, uint32_t answers);
    // Whether the goal holds in the state as it stands (flag, at and carrying goals).
    bool GoalHolds();
    // Whether a condition on the state (not on the phrase's words, a box or a draw) holds in
    // the state as it stands; nullopt for the others.
    std::optional<bool> Holds(const MGameCondAct& c);
    // Of the words of the state loaded (or played into), which tell states apart.
    size_t WordCount() const { return words_.size(); }
    // The bulbs a word holds, one a bit (0 for a word that holds no bulbs).
    size_t BulbBits(size_t i) const {
        return words_[i].kind != Word::Kind::Bulbs
                   ? 0
                   : std::min<size_t>(16, BulbsOf(i).size() - words_[i].index);
    }
    bool IsRandomWord(size_t i) const { return words_[i].kind == Word::Kind::Random; }
    // The lines to try in the state loaded: every line played in every state, the object lines
    // of the objects within reach, and of each group one line whose object is out of reach.
    void LinesToTry(std::vector<uint32_t>& out);
    // When `line` stood for its group: the group's other lines naming objects out of reach,
    // appended to `out` (once).
    void RestOfGroup(uint32_t line, std::vector<uint32_t>& out);

    ExploreHits hits;
    // While set, every box and its answer is kept here.
    bool recordBoxes = false;
    std::vector<ExploreBox> boxes;

  private:
    class Box final : public MessageBox {
      public:
        explicit Box(ExploreGame& game) : game_(game) {}
        MsgAnswer Show(const std::string& text, const std::string& title, MsgIcon icon,
                       MsgButtons buttons) override;

      private:
        ExploreGame& game_;
    };
    class SilentBeep final : public Beep {
      public:
        void Sound() override {}
    };
    // Where each key and extra word lives in the game.
    struct Word {
        enum class Kind : uint8_t { Flag, Bulbs, Object, MaxWeight, MaxObjects, Random };
        Kind kind;
        uint32_t index;  // the flag; the first bulb's index in its list; the object's
    };
    // Word i set in the game / read from it.
    void Apply(size_t i, uint16_t value);
    uint16_t Current(size_t i);
    const std::vector<uint16_t>& BulbsOf(size_t i) const;
    uint64_t Drawn(const uint16_t* words) const;
    bool OutOfReach(uint16_t objectPosition) const;
    // Whether a line of a group can stand for the others here: it names no object, or one out
    // of reach.
    bool Standing(const CandidateLine& line) const;

    GameDatabase db_;
    const StatePlan& plan_;
    ExploreGoal goal_;
    const CandidateSet& lines_;
    FixedColumnLayout layout_{0, 1 << 30};
    CountingRandom random_;
    NullTrace trace_;
    MemoryTitle title_;
    SilentBeep beep_;
    Box box_;
    GameRuntime runtime_;
    RuntimeState::WriteLog written_;
    std::vector<GameObject*> objects_;    // the key's objects
    std::vector<Word> words_;             // key words, then extra words
    std::vector<uint32_t> flagWord_;      // by flag number: its word, or UINT32_MAX
    std::vector<uint32_t> bulbWord_;      // by bulb number
    std::vector<uint32_t> objectWord_;    // by object number
    std::vector<uint16_t> startPlace_;    // by object position, where it starts
    std::vector<uint32_t> placeWord_;     // by object position: its key word, or UINT32_MAX
    std::vector<uint16_t> cur_;           // the words of the state loaded
    std::vector<CounterClass> classes_;   // of the key's flags, which come first
    std::vector<uint16_t> movedObjects_;  // numbers, since the last load
    std::vector<bool> groupDone_;         // RestOfGroup has added the group's lines
    uint32_t loaded_ = UINT32_MAX;
    uint32_t answers_ = 0;
    unsigned quits_ = 0;
};

}  // namespace vm
