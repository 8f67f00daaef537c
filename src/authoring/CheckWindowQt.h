// TCheckWindow, the Check window: the checker's runs, newest on top, each a group headed by
// its time and counts, one row per diagnostic (severity, element, problem, check). A double
// click (or Enter) on a row opens its element in its editor. It stays open beside the editors;
// "Check again" checks the game as it is now.
#pragma once

#include <QDialog>
#include <functional>

#include "authoring/CheckRuns.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vm {

class TCheckWindow final : public QDialog {
    Q_OBJECT
  public:
    using Opener = std::function<void(const check::OpenTarget&)>;
    TCheckWindow(const GameDatabase& db, Opener open, QWidget* parent);

    // Checks the game and puts the run on top, folding the older runs.
    void RunCheck();
    const check::CheckRuns& Runs() const { return runs_; }

    QPushButton* CheckBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QTreeWidget* Tree = nullptr;
    QLabel* Hint = nullptr;

  protected:
    // The first show checks the game, so that the window never opens empty.
    void showEvent(QShowEvent* e) override;

  private:
    void RowActivated(QTreeWidgetItem* item);

    const GameDatabase& db_;
    Opener open_;
    check::CheckRuns runs_;
};

}  // namespace vm
