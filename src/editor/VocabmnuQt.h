// TVocabDlg on Qt: the vocabulary editor's menu. It owns the editor's commands and hands them
// the sub-dialogs it is given when it is created.
#pragma once

#include <QDialog>

#include "editor/Vocabmnu.h"

class QPushButton;

namespace vm {

struct AppContext;

class TVocabDlg final : public QDialog {
    Q_OBJECT
  public:
    // The dialogs the vocabulary menu's commands open.
    using Opens = VocabularyEditor::Dialogs;

    TVocabDlg(AppContext& ctx, Opens opens, QWidget* parent);

    VocabularyEditor& Editor() { return editor_; }

    QPushButton* NewWordBtn = nullptr;
    QPushButton* DelWordBtn = nullptr;
    QPushButton* ViewVocabBtn = nullptr;
    QPushButton* ExitBtn = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;  // FormShow

  private:
    VocabularyEditor editor_;
};

}  // namespace vm
