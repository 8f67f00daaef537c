// TFindWindow, the Find window: a text (plain, whole words, either case or a regular
// expression) across the game, or the entries that use, set or read one element; one row per
// place found (element, line, text). A double click (or Enter) on a row opens its element in
// its editor. Replace puts a text in place of the one found in every text of the game (not in
// words or entries), after a preview. It stays open beside the editors; Ctrl+F in the main
// window brings it up.
#pragma once

#include <QDialog>
#include <functional>

#include "authoring/Find.h"
#include "editor/Replace.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vm {

class TFindWindow final : public QDialog {
    Q_OBJECT
  public:
    using Opener = std::function<void(const check::OpenTarget&)>;
    // What the box holds: a text to find, or an element whose uses to list.
    enum Mode { FindText, Uses, Sets, Reads };
    // Where a text is looked for, in the order of the Look in box.
    enum LookIn { Everywhere, Words, Locations, Objects, Messages, IntMessages, Entries };

    TFindWindow(AppContext& ctx, Later<ReplacePreviewDialog> preview, Opener open, QWidget* parent);
    ~TFindWindow() override;

    // Searches with what the boxes hold and lists the places found.
    void RunFind();
    // Replaces what the boxes find with the Replace box's text, after the preview; then finds
    // again.
    void RunReplace();

    QLineEdit* Pattern = nullptr;
    QComboBox* ModeBox = nullptr;
    QComboBox* LookInBox = nullptr;
    QCheckBox* WholeWord = nullptr;
    QCheckBox* MatchCase = nullptr;
    QCheckBox* Regex = nullptr;
    QLineEdit* Replacement = nullptr;
    QPushButton* FindBtn = nullptr;
    QPushButton* ReplaceBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QTreeWidget* Tree = nullptr;
    QLabel* Status = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void ModeChanged();
    void Show(const std::vector<find::Hit>& hits, size_t total);
    void RowActivated(QTreeWidgetItem* item);

    bool TakeQuery(find::Query& query);

    const GameDatabase& db_;
    EditHistory& history_;
    ReplaceCommand replace_;
    int listener_ = 0;
    Opener open_;
    bool listed_ = false;
};

}  // namespace vm
