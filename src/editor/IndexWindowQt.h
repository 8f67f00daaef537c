// TIndexWindow, the Index window: the index of the game as a tree of sections (counts, the
// condacts used, the words of the texts, the largest and emptiest texts, the objects by where
// they start, every flag and bulb with the entries that set and read it, the messages no entry
// prints, the words nothing uses). A double click on a row that names a location, an object or
// an entry opens it in its editor. "Refresh" makes the index of the game as it is now.
#pragma once

#include <QDialog>
#include <functional>

#include "authoring/CheckRuns.h"
#include "authoring/Index.h"
#include "editor/History.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vm {

class TIndexWindow final : public QDialog {
    Q_OBJECT
  public:
    using Opener = std::function<void(const check::OpenTarget&)>;
    TIndexWindow(const GameDatabase& db, EditHistory& history, Opener open, QWidget* parent);
    ~TIndexWindow() override;

    void Refresh();

    QTreeWidget* Tree = nullptr;
    QPushButton* RefreshBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QLabel* Hint = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void RowActivated(QTreeWidgetItem* item);

    const GameDatabase& db_;
    EditHistory& history_;
    int listener_ = 0;
    Opener open_;
    bool made_ = false;
};

}  // namespace vm
