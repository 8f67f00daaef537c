// TDelWordDlg, the dialog that asks for the word to delete, and the delete-word procedure,
// which keeps objects, exits and action tables consistent when a word goes.
#pragma once

#include <string>

#include "editor/DialogSeam.h"
#include "editor/Objclash.h"

namespace vm {

struct AppContext;

struct DelWordState {
    std::string Text;  // kept from one use to the next
};

using DelWordDialog = DialogSeam<DelWordState>;

// Deletes the word whose text is exactly `text` (the last such word), first asking about the
// objects, connections and action table entries that use it. Nothing changes until every
// question has been answered Yes; then everything it changed is one step of the history.
// Answers whether the word went.
bool DeleteWord(AppContext& ctx, ClashDialog& clashDlg, ClashState& clash, const std::string& text);

}  // namespace vm
