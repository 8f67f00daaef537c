// TVocabDlg on Qt: the vocabulary editor's menu. It owns the editor's commands and finds its
// sub-dialogs through the windows when a button is clicked.
#pragma once

#include <QDialog>

#include "editor/Vocabmnu.h"

class QPushButton;

namespace vm {

struct AppContext;
struct Windows;

class TVocabDlg final : public QDialog {
    Q_OBJECT
  public:
    TVocabDlg(AppContext& ctx, Windows& windows, QWidget* parent);

    VocabularyEditor& Editor() { return editor_; }

    QPushButton* NewWordBtn = nullptr;
    QPushButton* DelWordBtn = nullptr;
    QPushButton* ViewVocabBtn = nullptr;
    QPushButton* ExitBtn = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;  // FormShow

  private:
    Windows& windows_;
    VocabularyEditor editor_;
};

}  // namespace vm
