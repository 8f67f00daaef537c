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
// objects, connections and action table entries that use its value. Every confirmed step
// stays in effect even when a later question is answered No. Answers whether the word went.
bool DeleteWord(GameDatabase& db, MessageBox& box, ClashDialog& clashDlg, ClashState& clash,
                const std::string& text);

}  // namespace vm
