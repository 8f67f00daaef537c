// What a test game tells a listener about itself as it plays: the entries it starts and how far
// they get, the condacts it runs, the locations it describes, the exits it follows, the texts it
// shows, the objects it moves, the words the player typed and the turn cycle's own steps. The
// authoring tools build coverage and "which entry wrote this line" on it. Every event is called
// directly by the runtime, before the output it leads to is written; a game without a listener
// pays one test of a null pointer per event.
#pragma once

#include <cstdint>

namespace vm {

class RuntimeObserver {
  public:
    // The turn cycle's own writing, beside the entries' condacts.
    enum class Step : uint8_t {
        Echo,          // the line the player typed, written back
        Prompt,        // the prompt that ends every turn
        Description,   // the turn cycle describes the player's location (start, a move)
        NoEntryReply,  // no entry of the scanned table matched the phrase's words
    };

    virtual ~RuntimeObserver() = default;

    // Whether FlagWritten and BulbWritten are wanted: every flag write of a turn would cost a
    // call (and a read of the value before) for the observers that ignore them.
    bool hearsWrites = false;

    // A turn-based game (GameTurns) resumes a turn that waited for a box or a pause by playing
    // it again, unheard, from the state it began in up to the wait. An observer that makes
    // changes of its own at counted events (the debugger's) must make them in that replay too:
    // with hearsTurnReplays it hears the replay's events as well, told Began as each turn
    // begins, Again as the replay starts over from there and Live where the replay reaches the
    // wait and the turn goes on for real.
    enum class TurnPhase : uint8_t { Began, Again, Live };
    bool hearsTurnReplays = false;
    virtual void TurnReplay(TurnPhase /*phase*/) {}

    // Entry `entryPosition` (0-based, in table order) of table number `table`: its keys matched
    // (or the scan does not match words) and the executor starts it.
    virtual void EntryStarted(uint16_t /*table*/, uint16_t /*entryPosition*/) {}
    // The same entry reached its first action, or its end, without a condition failing.
    virtual void EntryConditionsHeld(uint16_t /*table*/, uint16_t /*entryPosition*/) {}
    // Condact `condactIndex` (0-based, counting every condact of the entry) starts.
    virtual void CondactStarted(uint16_t /*table*/, uint16_t /*entryPosition*/,
                                uint16_t /*condactIndex*/) {}
    // The player's location (number) is about to be described, by the turn cycle or by DESC.
    virtual void LocationDescribed(uint16_t /*location*/) {}
    // The location in a flag moved through exit `direction` (1..13) of `from` to `to`.
    virtual void ExitTaken(uint16_t /*from*/, uint16_t /*direction*/, uint16_t /*to*/) {}
    // An author's message (number) or internal message (number) is shown.
    virtual void MessageShown(uint16_t /*message*/) {}
    virtual void IntMessageShown(uint16_t /*message*/) {}
    // An action changed where the object (number) is; the store already says where it is now.
    virtual void ObjectMoved(uint16_t /*object*/) {}
    // A vocabulary word (its position in the vocabulary) is one of the words of a typed line.
    virtual void WordTyped(uint16_t /*wordPosition*/) {}
    // A flag (or bulb) was written, from `before` to `after` (the same value when the write
    // changed nothing); a new game's fresh flags and bulbs are no writes.
    virtual void FlagWritten(uint16_t /*flag*/, uint16_t /*before*/, uint16_t /*after*/) {}
    virtual void BulbWritten(uint16_t /*bulb*/, bool /*before*/, bool /*after*/) {}
    // A run of table `table` starts (the turn cycle's, a TABLE's or a DESC's) and, with its
    // entries done, ends; a run of a table the game lacks, or one refused for its depth or the
    // turn's budget, is neither.
    virtual void TableRunStarted(uint16_t /*table*/) {}
    virtual void TableRunEnded(uint16_t /*table*/) {}
    // A step of the turn cycle is about to write. `table` is the scanned table for
    // NoEntryReply, 65535 otherwise.
    virtual void TurnStep(Step /*step*/, uint16_t /*table*/) {}
};

}  // namespace vm
