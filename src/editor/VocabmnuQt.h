// TVocabDlg on Qt: the vocabulary editor's menu. It owns the editor's commands and finds its
// sub-dialogs through the ones handed to it when it is created.
#pragma once

#include <QDialog>

#include "editor/Later.h"
#include "editor/Vocabmnu.h"

class QPushButton;

namespace vm {

class TAddWordDlg;
class TDelWordDlg;
class TClashDlg;
class TViewVcbDlg;
struct AppContext;

class TVocabDlg final : public QDialog {
    Q_OBJECT
  public:
    // The dialogs the vocabulary menu opens.
    struct Opens {
        Later<TAddWordDlg> addWordDlg;
        Later<TDelWordDlg> delWordDlg;
        Later<TClashDlg> clashDlg;
        Later<TViewVcbDlg> viewVcbDlg;
    };

    TVocabDlg(AppContext& ctx, Opens opens, QWidget* parent);

    VocabularyEditor& Editor() { return editor_; }

    QPushButton* NewWordBtn = nullptr;
    QPushButton* DelWordBtn = nullptr;
    QPushButton* ViewVocabBtn = nullptr;
    QPushButton* ExitBtn = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;  // FormShow

  private:
    Opens opens_;
    VocabularyEditor editor_;
};

}  // namespace vm
