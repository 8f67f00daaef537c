// TEnterNumberDlg, the shared number box on Qt: caption, prompt, a number field from 1 to
// 65,535, OK and Cancel. It implements the number box seam of the editor commands.
#pragma once

#include <QDialog>

#include "editor/Entrnum.h"

class QLabel;
class QSpinBox;

namespace vm {

struct AppContext;

class TEnterNumberDlg final : public QDialog, public EnterNumberDialog {
    Q_OBJECT
  public:
    TEnterNumberDlg(AppContext& ctx, QWidget* parent);
    DialogResult Execute(EnterNumberState& state) override;

    QLabel* PromptLabel = nullptr;
    QSpinBox* NumberBox = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;  // FormShow

  public slots:
    // OK with an empty box (or a number out of range) is refused with a message, so no
    // command works on a number the author did not give.
    void accept() override;

  private:
    AppContext& ctx_;
};

}  // namespace vm
