// What every editor command works with: the game's stores and the seams to the desktop.
#pragma once

#include "database/GameDatabase.h"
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
};

}  // namespace vm
