// TDelWordDlg, the dialog that asks for the word to delete, and the delete-word procedure,
// which keeps objects, exits and action tables consistent when a word goes.
#pragma once

#include <string>

#include "database/GameDatabase.h"
#include "editor/DialogSeam.h"
#include "editor/Objclash.h"

namespace vm {

class MessageBox;

struct DelWordState {
    std::string Text;  // kept from one use to the next
};

using DelWordDialog = DialogSeam<DelWordState>;

// Deletes the word whose text is exactly `text` (the last such word), first asking about the
// objects, connections and action table entries that use it. Nothing changes until every
// question has been answered Yes. Answers whether the word went.
bool DeleteWord(GameDatabase& db, MessageBox& box, ClashDialog& clashDlg, ClashState& clash,
                const std::string& text);

}  // namespace vm
