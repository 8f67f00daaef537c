// What every editor command works with: the game's stores, the seams to the desktop, the two
// shared dialogs (number box and text box), whose states live for the whole run, and the
// history of what the commands changed, for Undo and Redo.
#pragma once

#include "database/GameDatabase.h"
#include "editor/Chngloc.h"
#include "editor/Entrnum.h"
#include "editor/History.h"
#include "platform/Beep.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/Title.h"
#include "platform/Trace.h"

namespace vm {

struct AppContext {
    GameDatabase& db;
    MessageBox& box;
    Trace& trace;
    Beep& beep;
    Title& title;
    Random& random;

    // The shared number box (TEnterNumberDlg) and text box (TChangeLocDlg). The views are
    // bound when the windows are created; tests bind fakes.
    EnterNumberState enterNumber{};
    ChangeLocState changeLoc{};
    EnterNumberDialog* enterNumberDlg = nullptr;
    ChangeLocDialog* changeLocDlg = nullptr;

    // Every command that changes the game records its changes here as one step.
    EditHistory history{};
};

}  // namespace vm
