// TClashDlg on Qt: "Word in Use", with the object's number and Short Name and the objects that
// would change; Yes or No.
#pragma once

#include <QDialog>

#include "editor/Objclash.h"

class QLabel;
class QPushButton;

namespace vm {

struct AppContext;

class TClashDlg final : public QDialog, public ClashDialog {
    Q_OBJECT
  public:
    TClashDlg(AppContext& ctx, QWidget* parent);
    // OK stands for Yes; No and Escape answer Cancel.
    DialogResult Execute(ClashState& state) override;

    QLabel* NumberLabel = nullptr;
    QLabel* NameLabel = nullptr;
    QLabel* AffectedLabel = nullptr;  // the word and every object that would change
    QPushButton* YesBtn = nullptr;
    QPushButton* NoBtn = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;  // FormShow
};

}  // namespace vm
