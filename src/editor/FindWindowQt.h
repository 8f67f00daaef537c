// TFindWindow, the Find window: a text (plain, whole words, either case or a regular
// expression) across the game, or the entries that use, set or read one element; one row per
// place found (element, line, text). A double click (or Enter) on a row opens its element in
// its editor. The search runs in the background on a copy of the game, so the window never
// waits for it: a newer search abandons an older one, whose rows never replace the newer's.
// Replace puts a text in place of the one found in every text of the game (not in
// words or entries), after a preview. It stays open beside the editors; Ctrl+F in the main
// window brings it up.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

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

class LatestRun;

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

    // Searches with what the boxes hold, in the background, and lists the places found when
    // the search is done; a search under way is abandoned.
    void RunFind();
    // Whether a search is under way.
    bool Searching() const;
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

  public:
    // One row of the results, made in the background with the copy of the game it names.
    struct Row {
        QString element, where, text;
        check::OpenTarget target;
    };

  private:
    void ModeChanged();
    // The rows of search `number`, unless a newer one has started since.
    void Found(uint64_t number, const std::vector<Row>& rows, size_t total, const QString& error);
    void Show(const std::vector<Row>& rows, size_t total);
    void RowActivated(QTreeWidgetItem* item);

    bool TakeQuery(find::Query& query);

    const GameDatabase& db_;
    EditHistory& history_;
    SharedGameCopy& gameCopy_;
    ReplaceCommand replace_;
    int listener_ = 0;
    Opener open_;
    bool listed_ = false;
    uint64_t edits_ = 0;          // the edits, Undos and Redos seen
    uint64_t editsAtSearch_ = 0;  // of them, those before the search under way
    // Last: it goes first, abandoning the search under way before the window goes.
    std::unique_ptr<LatestRun> run_;
};

}  // namespace vm
