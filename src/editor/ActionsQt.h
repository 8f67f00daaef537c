// The Qt views of the action table editor: TActDlg and its four small dialogs. They only copy
// the editor's states into their widgets and back; ActionTableEditor does the work.
#pragma once

#include <QDialog>

#include "editor/Actions.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vm {

class TActDlg : public QDialog {
    Q_OBJECT
  public:
    // The dialogs the actions menu's commands open.
    using Opens = ActionTableEditor::Dialogs;

    TActDlg(AppContext& ctx, Opens opens, QWidget* parent);
    ~TActDlg() override;
    ActionTableEditor& Editor() { return editor_; }

    QPushButton* NewTable;
    QPushButton* DelTable;
    QPushButton* SelTable;
    QPushButton* ViewTable;
    QPushButton* AddEntry;
    QPushButton* DelEntry;
    QPushButton* ModEntry;
    QPushButton* ViewEntries;
    QPushButton* ExitBtn;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;  // F9: a breakpoint on an entry

  private:
    void Run(void (ActionTableEditor::*command)());
    void ShowLabels();

    AppContext& ctx_;
    ActionTableEditor editor_;
    int listener_ = 0;
    QLabel* label1_;
    QLabel* label2_;
};

class TNewEntryDlg : public QDialog, public NewEntryDialog {
    Q_OBJECT
  public:
    TNewEntryDlg(AppContext& ctx, QWidget* parent);
    DialogResult Execute(NewEntryState& state) override;

    QLineEdit* VerbBox;
    QLineEdit* NounBox;
    QPushButton* OkButton;

  private:
    void OkButtonClick();

    AppContext& ctx_;
    NewEntryState* state_ = nullptr;
    QLabel* label1_;
};

class TEnterEntryDlg : public QDialog, public EnterEntryDialog {
    Q_OBJECT
  public:
    TEnterEntryDlg(AppContext& ctx, QWidget* parent);
    DialogResult Execute(EnterEntryState& state) override;

    QLineEdit* Edit1;
    QPushButton* OkButton;
    QLabel* HintLabel;  // what to do about a refused text
    QPushButton* HelpButton;

  protected:
    void keyPressEvent(QKeyEvent* e) override;  // F1: the guide at its condacts

  private:
    void ShowHint(const std::string& hint);

    AppContext& ctx_;
    EnterEntryState* state_ = nullptr;  // during Execute only
    QLabel* label1_;
    QLabel* label2_;
};

class TMatchDialog : public QDialog, public MatchDialog {
    Q_OBJECT
  public:
    TMatchDialog(AppContext& ctx, QWidget* parent);
    DialogResult Execute(MatchState& state) override;

  private:
    QLabel* label5_;
    QLabel* label1_;
    QLabel* label2_;
    QLabel* label6_;
    QPlainTextEdit* memo1_;
    QPushButton* noButton_;
    QPushButton* allButton_;
    MatchState* state_ = nullptr;  // during Execute only
};

class TViewInfoDlg : public QDialog, public ViewInfoDialog {
    Q_OBJECT
  public:
    TViewInfoDlg(AppContext& ctx, QWidget* parent);
    DialogResult Execute(ViewInfoState& state) override;

  protected:
    void keyPressEvent(QKeyEvent* e) override;  // F9: a breakpoint on the line's condact

  private:
    QLabel* label1_;
    QLabel* label2_;
    QPlainTextEdit* memo1_;
    ViewInfoState* state_ = nullptr;  // during Execute only
};

// Makes a line edit turn what the author types into capitals, keeping the cursor in place.
void ForceUpperCase(QLineEdit* edit);

}  // namespace vm
