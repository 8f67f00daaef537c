// TAddWordDlg, the new-word dialog of the vocabulary editor: the word, its type (typed or
// picked from the seven names) and its value. The New Word command checks them while the
// dialog is open and empties all three boxes after every use; the value box starts at 1 when
// the program starts.
#pragma once

#include <string>

#include "editor/DialogSeam.h"

namespace vm {

struct AddWordState {
    std::string Word;         // upper case as typed, the game's 8-bit characters
    std::string Type;         // one of "Verb" .. "Other", or whatever the author typed
    std::string Value = "1";  // the number box's text: 1 .. 65,500, at most 5 digits, or empty
    enum class Field { Word, Type, Value } focus = Field::Word;  // where a refusal puts the focus
};

using AddWordDialog = DialogSeam<AddWordState>;

}  // namespace vm
