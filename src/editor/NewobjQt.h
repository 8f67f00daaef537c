// TNewObjDlg, the object form on Qt. It implements the form seam of the object editor: it
// shows a NewObjState, lets the author edit it and writes it back when it closes.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "editor/Newobj.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace vm {

struct AppContext;
class TLineSpelling;
class TSpellHighlighter;
namespace spell {
class Dictionary;
}

class TNewObjDlg final : public QDialog, public NewObjDialog {
    Q_OBJECT
  public:
    TNewObjDlg(AppContext& ctx, QWidget* parent);
    DialogResult Execute(NewObjState& state) override;

    QLabel* ObjNumberLabel = nullptr;
    QLineEdit* ShortName = nullptr;
    QSpinBox* Weight = nullptr;
    QSpinBox* Value = nullptr;
    QLineEdit* PresentString = nullptr;
    QSpinBox* StartLocation = nullptr;
    QLineEdit* Noun = nullptr;
    QLineEdit* Adjective = nullptr;
    QGroupBox* Properties = nullptr;
    QCheckBox* Container = nullptr;
    QCheckBox* Wearable = nullptr;
    QCheckBox* Invisible = nullptr;
    QPlainTextEdit* Description = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    // Underlines the misspelt words of the short name, the present string and the
    // description with the dictionary `source` answers when the form is shown.
    void SetSpelling(std::function<const spell::Dictionary*()> source);
    TSpellHighlighter* Spelling = nullptr;
    TLineSpelling* ShortNameSpelling = nullptr;
    TLineSpelling* PresentSpelling = nullptr;

  public slots:
    // OK: a text holding a character without an 8-bit form, a description beyond 32,000
    // characters or an empty number box is refused with a message, and so is whatever the
    // command's check refuses; the form then stays open as typed, the focus on the field.
    void accept() override;

  protected:
    void showEvent(QShowEvent* e) override;  // FormShow

  private:
    void Show(const NewObjState& state);
    // Reads the widgets into `state`; answers false (and leaves `state` alone but for its
    // focus) when a field cannot be read, with `why` saying what is wrong.
    bool Read(NewObjState& state, std::string& why) const;
    QWidget* FieldWidget(NewObjState::Field field) const;

    AppContext& ctx_;
    NewObjState* state_ = nullptr;  // the state being shown, during Execute only
    QString shownDescription_;      // as the edit field held it when shown
};

}  // namespace vm
