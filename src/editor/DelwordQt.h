// TDelWordDlg on Qt: the word to delete, in capitals; its text stays for the next use.
#pragma once

#include <QDialog>

#include "editor/Delword.h"

class QLineEdit;

namespace vm {

struct AppContext;

class TDelWordDlg final : public QDialog, public DelWordDialog {
    Q_OBJECT
  public:
    TDelWordDlg(AppContext& ctx, QWidget* parent);
    DialogResult Execute(DelWordState& state) override;

    QLineEdit* WordBox = nullptr;

  public slots:
    void accept() override;

  protected:
    void showEvent(QShowEvent* e) override;  // FormShow

  private:
    AppContext& ctx_;
};

}  // namespace vm
