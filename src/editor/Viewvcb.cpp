// The rows of the word list and the order in which the list box keeps them.
#include "editor/Viewvcb.h"

#include <algorithm>

namespace vm {

namespace {

void PadTo(std::string& s, size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
}

unsigned char Folded(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

}  // namespace

std::string VocabRow(const MGameVocab& word) {
    std::string row = std::to_string(word.Value);
    PadTo(row, 8);
    row += word.Word;
    PadTo(row, 23);
    row += WTypeToString(word.WType);
    return row;
}

bool ListBoxLess(const std::string& a, const std::string& b) {
    const bool folded =
        std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                     [](char x, char y) { return Folded(x) < Folded(y); });
    if (folded) return true;
    const bool foldedGreater =
        std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                     [](char x, char y) { return Folded(x) < Folded(y); });
    if (foldedGreater) return false;
    // Equal but for case: settle it by the bytes so that the order is total.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

void SortListBoxRows(std::vector<std::string>& rows) {
    std::stable_sort(rows.begin(), rows.end(), ListBoxLess);
}

}  // namespace vm
