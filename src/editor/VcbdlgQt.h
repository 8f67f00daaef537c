// TAddWordDlg on Qt, and the capitals-forcing validator that the vocabulary's text boxes use.
#pragma once

#include <QDialog>
#include <QValidator>

#include "editor/Vcbdlg.h"

class QComboBox;
class QLineEdit;

namespace vm {

struct AppContext;

// Turns every letter into its capital as it is typed or pasted, keeping a letter whose capital
// has no 8-bit form in the game's characters (so that upper-casing never makes a text
// unstorable).
class CapitalsValidator final : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
    static QString Capitals(const QString& text);
};

class TAddWordDlg final : public QDialog, public AddWordDialog {
    Q_OBJECT
  public:
    TAddWordDlg(AppContext& ctx, QWidget* parent);
    DialogResult Execute(AddWordState& state) override;

    QLineEdit* WordBox = nullptr;
    QComboBox* TypeBox = nullptr;
    QLineEdit* ValueBox = nullptr;

  public slots:
    void accept() override;

  protected:
    void showEvent(QShowEvent* e) override;  // FormShow

  private:
    void Read(AddWordState& state) const;

    AppContext& ctx_;
    AddWordState* state_ = nullptr;  // during Execute only
};

}  // namespace vm
