// TMainMenu, the main window: nine large buttons in the group box "Choose an option", About,
// Exit and the "Debug Window" check box. Closing it ends the program.
#pragma once

#include <QDialog>
#include <utility>
#include <vector>

class QCheckBox;
class QPushButton;

namespace vm {

struct AppContext;
struct Windows;
enum class MainButton;

class UndoBar;

class TMainMenu final : public QDialog {
    Q_OBJECT
  public:
    TMainMenu(AppContext& ctx, Windows& windows, QWidget* parent);

    QPushButton* Button(MainButton button) const;
    QCheckBox* CheckBox1 = nullptr;
    UndoBar* Undo() const { return undoBar_; }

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
    Windows& windows_;
    std::vector<std::pair<MainButton, QPushButton*>> buttons_;
    bool shownOnce_ = false;
    UndoBar* undoBar_ = nullptr;
};

}  // namespace vm
