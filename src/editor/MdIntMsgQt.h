// TModifyMessage on Qt: the internal message text box. It implements the dialog seam of the
// internal message commands.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "editor/MdIntMsg.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vm {

struct AppContext;
class TLineSpelling;
namespace spell {
class Dictionary;
}

class TModifyMessage final : public QDialog, public ModifyMessageDialog {
    Q_OBJECT
  public:
    TModifyMessage(AppContext& ctx, QWidget* parent);
    DialogResult Execute(ModifyMessageState& state) override;

    QLabel* MesgNum = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    // Underlines the misspelt words of the message with the dictionary `source` answers when
    // the box is shown.
    void SetSpelling(std::function<const spell::Dictionary*()> source);
    TLineSpelling* Spelling = nullptr;

  public slots:
    // OK: a character without an 8-bit form is refused with a message naming it; the dialog
    // stays open with the text as typed.
    void accept() override;

  protected:
    void showEvent(QShowEvent* e) override;  // FormShow: Edit1 has the focus

  private:
    AppContext& ctx_;
    ModifyMessageState* state_ = nullptr;  // during Execute only
    QPushButton* okBtn_ = nullptr;
};

}  // namespace vm
