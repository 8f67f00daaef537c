// The vocabulary editor's commands. Checks of a new word run in a fixed order and all of them
// speak before the dialog is shown again, so the author sees every fault at once.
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

}  // namespace

void VocabularyEditor::NewWordBtnClick(AddWordDialog& dlg) {
    VocabularyStore& vocab = ctx_.db.Vocabulary;
    if (vocab.WordCount() >= MaxWordCount) {
        // Word positions are 16-bit with 65535 meaning none: one more word could not be found.
        ctx_.box.Show("The vocabulary is full: it holds 65,535 words.\n\rDelete a word first.",
                      "Error", MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    while (dlg.Execute(addWord) == DialogResult::Ok) {
        const std::string word = addWord.Word;
        bool refused = false;
        auto refuse = [&](const char* text) {
            ctx_.box.Show(text, "Error", MsgIcon::None, MsgButtons::Ok);
            refused = true;
        };
        if (vocab.WordExists(word)) refuse("Word Entered is already in Vocabulary");
        if (!IsValidWordType(addWord.Type)) refuse("Invalid Word Type");
        if (HasSpaceOrControl(word)) {
            refuse("A word cannot contain a space.\n\rType it as one word of letters.");
        } else if (word.size() > MaxWordLength) {
            // The store keeps only 10 characters; refusing keeps the author from getting a
            // shortened word, or a second copy of a word that is already there.
            refuse("A word can have at most 10 letters.\n\rShorten it and try again.");
        }
        if (refused) continue;  // the dialog shows again with its contents

        if (word.empty()) {
            ctx_.box.Show("Word has no letters!  Not created", "Error", MsgIcon::Warning,
                          MsgButtons::Ok);
        } else {
            try {
                vocab.AddWord(word, addWord.Type, addWord.Value);
            } catch (const ConversionError& e) {
                ctx_.box.Show(e.what(), "Error", MsgIcon::Warning, MsgButtons::Ok);
            }
        }
        break;
    }
    addWord.Word.clear();
    addWord.Type.clear();
    addWord.Value.clear();
}

void VocabularyEditor::ViewVocabBtnClick(ViewVocabDialog& dlg) {
    const VocabularyStore& vocab = ctx_.db.Vocabulary;
    if (vocab.WordCount() == 0) {
        ctx_.box.Show("There are no words in the vocabulary yet!", "View Vocabulary",
                      MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    std::vector<std::string> rows;
    rows.reserve(vocab.WordCount());
    for (uint16_t i = 0; i < vocab.WordCount(); ++i) rows.push_back(VocabRow(vocab.WordAt(i)));
    SortListBoxRows(rows);
    viewVocab.Rows = std::move(rows);
    dlg.Execute(viewVocab);
    viewVocab.Rows.clear();
}

void VocabularyEditor::DeleteWordBtnClick(DelWordDialog& dlg, ClashDialog& clashDlg) {
    if (ctx_.db.Vocabulary.WordCount() == 0) {
        ctx_.box.Show("There are no words in the database", "Error", MsgIcon::Warning,
                      MsgButtons::Ok);
        return;
    }
    if (dlg.Execute(delWord) != DialogResult::Ok) return;
    DeleteWord(ctx_.db, ctx_.box, clashDlg, clash, delWord.Text);
}

}  // namespace vm
