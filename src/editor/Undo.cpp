// Undo and Redo of the last change.
#include "editor/Undo.h"

#include "editor/AppContext.h"

namespace vm {

// Passes Undo and Redo to the edit history and beeps when it answers false. The captions test
// CanUndo or CanRedo first, so a name is asked for only when there is a step to name.
bool UndoLastChange(AppContext& ctx) {
    if (ctx.history.Undo(ctx.db, ctx.trace)) return true;
    ctx.beep.Sound();
    return false;
}

bool RedoLastChange(AppContext& ctx) {
    if (ctx.history.Redo(ctx.db, ctx.trace)) return true;
    ctx.beep.Sound();
    return false;
}

std::string UndoCaption(const EditHistory& history) {
    return history.CanUndo() ? "Undo: " + history.UndoName() : "Nothing to undo";
}

std::string RedoCaption(const EditHistory& history) {
    return history.CanRedo() ? "Redo: " + history.RedoName() : "Nothing to redo";
}

}  // namespace vm
