// The main window's logic: the trace line of each button, the checks of the Test button and
// its refusal, the start-up trace and the Debug Window check box. The Qt view is MainQt.
#pragma once

#include <string>

#include "runtime/GameRuntime.h"  // CanStartTest

namespace vm {

struct AppContext;
struct GameDatabase;
class TraceLog;

enum class MainButton {
    Vocabulary,
    Locations,
    Objects,
    Connections,
    Miscellaneous,
    Messages,
    Internal,
    Actions,
    Test,
    About,
    Exit,
    // The authoring tools: windows of their own that stay open beside the editors.
    Tests,
    Explore,
    Check,
    Map,
    // Save a Copy As...: the whole game into another folder, to go on working there.
    SaveCopy,
    // The guide to the game language (also F1).
    Guide,
    // Find across the game (also Ctrl+F) and the index of the game.
    Find,
    Index
};

// Whether a button opens a window that stays open beside the others (the authoring tools)
// rather than a dialog that holds the main window until it closes.
bool OpensToolWindow(MainButton button);

inline constexpr const char* TestRefusalText =
    "Unable to play the game, because one or more of\r\nLocations, Internal Messages, Action "
    "Tables or Vocabulary\n\ris missing, or str game's Starting Location has not been "
    "defined.\n\rCorrect the problem and try again";

// The line a button writes to the trace before it opens its dialog; "" when it writes none.
// The Test button's line is written only when the game may start (TestButtonClick).
std::string MainButtonTraceLine(MainButton button);

// The Test button before the Test window opens: traces "Entering TEST" and answers true, or
// shows the refusal box and answers false.
bool TestButtonClick(AppContext& ctx);

// The main window's first show: "PROGRAM START" and a line holding one space.
void ProgramStartTrace(AppContext& ctx);

// The Debug Window check box: inverts TraceOn and answers the new value (true: the trace
// window is to be shown and brought to the front, false: hidden).
bool ToggleTrace(TraceLog& log);

}  // namespace vm
