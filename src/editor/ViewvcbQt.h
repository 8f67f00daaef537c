// TViewVcbDlg on Qt: the word list in a fixed-pitch font, rows in the order the command gives.
#pragma once

#include <QDialog>

#include "editor/Viewvcb.h"

class QListWidget;
class QPushButton;

namespace vm {

struct AppContext;

class TViewVcbDlg final : public QDialog, public ViewVocabDialog {
    Q_OBJECT
  public:
    TViewVcbDlg(AppContext& ctx, QWidget* parent);
    DialogResult Execute(ViewVocabState& state) override;

    QListWidget* ListBox = nullptr;
    QPushButton* OkBtn = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;  // FormShow
};

}  // namespace vm
