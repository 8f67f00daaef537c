// TChangeLocDlg, the shared text box on Qt: a label ("Location:" or "Message:"), a number
// label, a multi-line text of at most 32,000 characters, OK and Cancel. It implements the
// text box seam of the editor commands.
#pragma once

#include <QDialog>
#include <functional>

#include "editor/Chngloc.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vm {

struct AppContext;
class TSpellHighlighter;
namespace spell {
class Dictionary;
}

class TChangeLocDlg final : public QDialog, public ChangeLocDialog {
    Q_OBJECT
  public:
    TChangeLocDlg(AppContext& ctx, QWidget* parent);
    DialogResult Execute(ChangeLocState& state) override;

    QLabel* Label1 = nullptr;
    QLabel* NumberLabel = nullptr;
    QPlainTextEdit* TextBox = nullptr;
    // Underlines the misspelt words of the text with the dictionary `source` answers when a text
    // is shown.
    void SetSpelling(std::function<const spell::Dictionary*()> source);
    TSpellHighlighter* Spelling = nullptr;

  public slots:
    // OK: a text that is too long or holds a character without an 8-bit form is refused with
    // a message, and the dialog stays open with the text as typed.
    void accept() override;

  protected:
    void showEvent(QShowEvent* e) override;  // FormShow

  private:
    AppContext& ctx_;
    bool Unchanged() const;
    // OK with `text`: closes the box unless the command's check keeps it open.
    void Close(const std::string& text);

    ChangeLocState* state_ = nullptr;  // during Execute only
    QPushButton* okBtn_ = nullptr;
    std::string original_;  // the text as the command gave it
    QString shown_;         // the same text as the box showed it
};

}  // namespace vm
