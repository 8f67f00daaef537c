// TMainMenu, the main window: nine large buttons in the group box "Choose an option" with the
// column of the authoring tools (Tests, Explore, Check, Map) beside them, About, Exit and the
// "Debug Window" check box. Closing it ends the program.
#pragma once

#include <QDialog>
#include <functional>
#include <utility>
#include <vector>

#include "editor/Later.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vm {

struct AppContext;
enum class MainButton;

class TDebugWindow;
class TraceLog;
class UndoBar;

class TMainMenu final : public QDialog {
    Q_OBJECT
  public:
    // The windows the main window opens: the dialog of each large button (nullptr for Exit,
    // and for a tool the program has no window for) and the trace window.
    struct Opens {
        std::function<QDialog*(MainButton)> MenuDialog;
        Later<TDebugWindow> debugWindow;
        std::function<void()> SaveCopyAs;  // empty: no Save a Copy As... button
    };

    TMainMenu(AppContext& ctx, TraceLog& traceLog, Opens opens, QWidget* parent);

    QPushButton* Button(MainButton button) const;
    QCheckBox* CheckBox1 = nullptr;
    UndoBar* Undo() const { return undoBar_; }
    // A line under the buttons about the folder (that changes are not kept in it); an empty
    // text hides it.
    void SetFolderNote(const QString& text);
    QLabel* FolderNote() const { return folderNote_; }
    // Puts a line below the Undo bar and the folder note (the status of the tests and checks).
    void AddStatusLine(QWidget* line);

  signals:
    // The window has closed: the program ends.
    void closed();

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void ButtonClick(MainButton button);
    void CheckBox1Click();
    void ExitBtnClick();

    AppContext& ctx_;
    TraceLog& traceLog_;
    Opens opens_;
    std::vector<std::pair<MainButton, QPushButton*>> buttons_;
    bool shownOnce_ = false;
    UndoBar* undoBar_ = nullptr;
    QLabel* folderNote_ = nullptr;
};

}  // namespace vm
