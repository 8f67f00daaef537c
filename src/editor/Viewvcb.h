// TViewVcbDlg, the word list: one fixed-pitch row per word, kept sorted as text the way a
// sorted list box orders its rows (so value 10 comes before value 2).
#pragma once

#include <string>
#include <vector>

#include "database/Vocabulary.h"
#include "editor/DialogSeam.h"

namespace vm {

inline constexpr const char* ViewVocabHeader = "Value   Word           Type";

struct ViewVocabState {
    std::vector<std::string> Rows;  // always in list-box order
    int Current = -1;               // the row shown current, -1 for none
};

using ViewVocabDialog = DialogSeam<ViewVocabState>;

// The row of one word: value padded to 8 characters, word padded to a total of 23, type name.
std::string VocabRow(const MGameVocab& word);

// The list box's order: letters compared without regard to case, then byte by byte.
bool ListBoxLess(const std::string& a, const std::string& b);

// Puts rows into the list box's order; rows that compare equal keep the order given.
void SortListBoxRows(std::vector<std::string>& rows);

}  // namespace vm
