// TNewEntryDlg: the verb and noun of an action table entry. Its OK button validates both
// boxes against the vocabulary and keeps the dialog open on a refusal.
#pragma once

#include <string>

#include "editor/AppContext.h"
#include "editor/DialogSeam.h"

namespace vm {

struct NewEntryState {
    std::string Caption = "New Action Table Entry";
    std::string Prompt = "Enter the verb and noun for the new entry.";
    std::string VerbBox;  // upper case
    std::string NounBox;  // upper case
    enum class Focus { Verb, Noun } focus = Focus::Verb;
};

using NewEntryDialog = DialogSeam<NewEntryState>;

// OkButtonClick: answers whether the dialog may close with OK. A refusal shows its box and
// moves the focus back to the box at fault.
bool NewEntryOkButtonClick(AppContext& ctx, NewEntryState& state);

// The key a box stands for: "*" 0, "#" 65535, otherwise the value of the word with that text.
uint16_t EntryKeyOf(const AppContext& ctx, const std::string& box);

}  // namespace vm
