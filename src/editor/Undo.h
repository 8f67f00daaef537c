// Undo and Redo as the author reaches them: Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y in the main window
// and the editors' menus, and the main window's buttons that name the next Undo and Redo.
#pragma once

#include <string>

namespace vm {

struct AppContext;
class EditHistory;

// Takes back the last change to the game (makes again the last one taken back), tracing it;
// with nothing to undo (or redo) the system's beep sounds and nothing changes.
bool UndoLastChange(AppContext& ctx);
bool RedoLastChange(AppContext& ctx);

// "Undo: Delete Word LAMP", or "Nothing to undo"; "Redo: ..." or "Nothing to redo".
std::string UndoCaption(const EditHistory& history);
std::string RedoCaption(const EditHistory& history);

}  // namespace vm
