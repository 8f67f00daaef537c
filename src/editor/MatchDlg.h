// TMatchDialog: offers one matching entry for deletion (or, for Modify Entry, to be changed).
// It closes with OK and the author's reply ("&Yes", "&No" - the default button - or "&Delete
// All" of this match and the ones after it, offered only for deletion), or with Cancel,
// Escape or the close box, which end the offers. Hiding it clears the memo.
#pragma once

#include <string>
#include <vector>

#include "editor/DialogSeam.h"

namespace vm {

struct MatchState {
    std::string Caption = "Match Found";
    std::string Label5 = "The following entry was found which matches the verb and noun of:";
    std::string Label1;  // the verb box's text
    std::string Label2;  // the noun box's text
    std::vector<std::string> Memo1;
    std::string Label6 = "Do you wish to delete this entry?";
    bool OfferAll = true;                                  // the "&Delete All" button is there
    enum class Reply { Yes, No, All } reply = Reply::Yes;  // set by the view on OK
};

using MatchDialog = DialogSeam<MatchState>;

}  // namespace vm
