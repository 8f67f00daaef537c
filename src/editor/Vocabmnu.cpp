// The vocabulary editor's commands. Checks of a new word run in a fixed order while the dialog
// is open, and the first group all speak, so the author sees every fault at once.
#include "editor/Vocabmnu.h"

#include <algorithm>

namespace vm {

namespace {

// The vocabulary file separates a word from its value by the first space and ends a word's
// line at CR LF, so a word can hold neither.
bool HasSpaceOrControl(const std::string& word) {
    return std::any_of(word.begin(), word.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// The value box's text as a word's value: 1 to 65,500, digits only, nothing brought into range.
bool IsWordValue(const std::string& text) {
    if (text.empty() || text.size() > 5) return false;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int value = std::stoi(text);
    return value >= 1 && value <= MaxNumber;
}

}  // namespace

void VocabularyEditor::NewWordBtnClick() {
    VocabularyStore& vocab = ctx_.db.Vocabulary;
    if (vocab.Count() >= MaxWordCount) {
        // Word positions are 16-bit with 65535 meaning none: one more word could not be found.
        ctx_.box.Show("The vocabulary is full: it holds 65,535 words.\n\rDelete a word first.",
                      "Error", MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    const auto acceptable = [&](AddWordState& state) {
        const std::string& word = state.Word;
        bool refused = false;
        auto refuse = [&](const char* text, AddWordState::Field field) {
            ctx_.box.Show(text, "Error", MsgIcon::None, MsgButtons::Ok);
            if (!refused) state.focus = field;
            refused = true;
        };
        if (vocab.WordExists(word))
            refuse("Word Entered is already in Vocabulary", AddWordState::Field::Word);
        if (!IsValidWordType(state.Type)) refuse("Invalid Word Type", AddWordState::Field::Type);
        if (HasSpaceOrControl(word)) {
            refuse("A word cannot contain a space.\n\rType it as one word of letters.",
                   AddWordState::Field::Word);
        } else if (word.size() > MaxWordLength) {
            // The store keeps only 10 characters; refusing keeps the author from getting a
            // shortened word, or a second copy of a word that is already there.
            refuse("A word can have at most 10 letters.\n\rShorten it and try again.",
                   AddWordState::Field::Word);
        }
        if (refused) return false;  // every fault of these is told at once
        if (word.empty()) {
            ctx_.box.Show("Word has no letters!  Not created", "Error", MsgIcon::Warning,
                          MsgButtons::Ok);
            state.focus = AddWordState::Field::Word;
            return false;
        }
        if (!IsWordValue(state.Value)) {
            ctx_.box.Show("Value: a word's value is a whole number from 1 to 65500.", "Error",
                          MsgIcon::Warning, MsgButtons::Ok);
            state.focus = AddWordState::Field::Value;
            return false;
        }
        return true;
    };
    if (dialogs_.addWordDlg->ExecuteChecked(addWord, acceptable) == DialogResult::Ok) {
        GameEdit edit(ctx_.db);
        edit.AddWord(addWord.Word, addWord.Type, addWord.Value);
        ctx_.history.Record("New Word " + addWord.Word, std::move(edit));
    }
    addWord.Word.clear();
    addWord.Type.clear();
    addWord.Value.clear();
}

void VocabularyEditor::ViewVocabBtnClick() {
    ShowWord(NoneIndex);
}

void VocabularyEditor::ShowWord(uint16_t position) {
    const VocabularyStore& vocab = ctx_.db.Vocabulary;
    if (vocab.Count() == 0) {
        ctx_.box.Show("There are no words in the vocabulary yet!", "View Vocabulary",
                      MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    std::vector<std::string> rows;
    rows.reserve(vocab.Count());
    for (uint16_t i = 0; i < vocab.Count(); ++i) rows.push_back(VocabRow(vocab.WordAt(i)));
    SortListBoxRows(rows);
    viewVocab.Current = -1;
    if (position < vocab.Count()) {
        const std::string row = VocabRow(vocab.WordAt(position));
        const auto it = std::find(rows.begin(), rows.end(), row);
        if (it != rows.end()) viewVocab.Current = static_cast<int>(it - rows.begin());
    }
    viewVocab.Rows = std::move(rows);
    dialogs_.viewVocabDlg->Execute(viewVocab);
    viewVocab.Rows.clear();
    viewVocab.Current = -1;
}

void VocabularyEditor::DeleteWordBtnClick() {
    if (ctx_.db.Vocabulary.Count() == 0) {
        ctx_.box.Show("There are no words in the database", "Error", MsgIcon::Warning,
                      MsgButtons::Ok);
        return;
    }
    if (dialogs_.delWordDlg->Execute(delWord) != DialogResult::Ok) return;
    DeleteWord(ctx_, *dialogs_.clashDlg, clash, delWord.Text);
}

}  // namespace vm
