// TVocabDlg's commands: New Word, Delete Word and View Vocab. The editor writes no trace
// lines; every change goes to the vocabulary store (and, when a word is deleted, to the
// objects, exits and entries that used it). The sub-dialogs' states live here for the run.
#pragma once

#include "editor/AppContext.h"
#include "editor/Delword.h"
#include "editor/Later.h"
#include "editor/Objclash.h"
#include "editor/Vcbdlg.h"
#include "editor/Viewvcb.h"

namespace vm {

// The most words the vocabulary can hold.
inline constexpr uint16_t MaxWordCount = 65535;

class VocabularyEditor {
  public:
    // The dialogs the commands show.
    struct Dialogs {
        Later<AddWordDialog> addWordDlg;
        Later<DelWordDialog> delWordDlg;
        Later<ClashDialog> clashDlg;
        Later<ViewVocabDialog> viewVocabDlg;
    };

    VocabularyEditor(AppContext& ctx, Dialogs dialogs) : ctx_(ctx), dialogs_(std::move(dialogs)) {}

    void NewWordBtnClick();
    void ViewVocabBtnClick();
    // View Vocabulary with the row of the word at `position` current (from the tool windows).
    void ShowWord(uint16_t position);
    void DeleteWordBtnClick();

    AddWordState addWord;
    ViewVocabState viewVocab;
    DelWordState delWord;
    ClashState clash;

  private:
    AppContext& ctx_;
    Dialogs dialogs_;
};

}  // namespace vm
