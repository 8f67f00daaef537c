// What every editor command works with: the game's stores, the seams to the desktop, the states
// of the two shared dialogs (number box and text box), which live for the whole run, and the
// history of what the commands changed, for Undo and Redo, and the copy of the game that the
// work in the background shares. The dialogs themselves are handed to
// each editor when it is created (its Dialogs).
#pragma once

#include "database/GameDatabase.h"
#include "editor/Chngloc.h"
#include "editor/Entrnum.h"
#include "editor/History.h"
#include "editor/SharedGameCopy.h"
#include "platform/Beep.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/Title.h"
#include "platform/Trace.h"
#include "runtime/DebugSession.h"

namespace vm {

struct AppContext {
    GameDatabase& db;
    MessageBox& box;
    Trace& trace;
    Beep& beep;
    Title& title;
    Random& random;

    // What the shared number box (TEnterNumberDlg) and text box (TChangeLocDlg) show: every
    // editor that uses them shares these states, so each box keeps what it last showed.
    EnterNumberState enterNumber{};
    ChangeLocState changeLoc{};

    // Every command that changes the game records its changes here as one step.
    EditHistory history{};

    // The copy of the game the work in the background shares, made again after each change.
    SharedGameCopy gameCopy{db, history};

    // The breakpoints the editors set and the Test window's debugger stops at.
    BreakpointList breakpoints{&db};
};

}  // namespace vm
