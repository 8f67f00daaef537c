// What the Test window tells the authoring tools about the games played in it: each opening's
// new game, the lines typed and the answers given to the game's boxes, and the window closing;
// and what it asks them about a line of its output. The tools live in a layer above the
// runtime, so the window knows them only through this.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "runtime/DebugStops.h"

namespace vm {

class GameRuntime;

class TestWindowListener {
  public:
    virtual ~TestWindowListener() = default;
    // The window opened and is about to start a new game in `game`, which outlives the
    // listener.
    virtual void Opened(GameRuntime& game) = 0;
    // A line the player entered, as the game receives it.
    virtual void Typed(const std::string& line) = 0;
    // The player answered a box of the game (QUIT, END, ANYKEY).
    virtual void BoxAnswered(MsgButtons buttons, MsgAnswer answer) = 0;
    // The window has closed. `quiet`: the program is shutting down, nothing may be asked or
    // shown.
    virtual void Closed(bool quiet) = 0;
    // What to show for line `index` of the output area: who wrote it, for the author; empty
    // when that is not known.
    virtual std::vector<std::string> ExplainLine(size_t index) = 0;
    // The condacts that wrote line `index` of the output area, as breakpoints; empty when that
    // is not known.
    virtual std::vector<Breakpoint> WritersOf(size_t /*index*/) { return {}; }
    // The debugger changed the game while the last line typed stood at a stop: what it did
    // ("flag 11 set to 5"), for a recording to say.
    virtual void DebuggerChanged(const std::vector<std::string>& /*changes*/) {}
};

}  // namespace vm
