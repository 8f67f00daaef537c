// TCheckWindow, the Check window: the checker's runs, newest on top, each a group headed by
// its time and counts, one row per diagnostic (severity, element, problem, check). A double
// click (or Enter) on a row opens its element in its editor. It stays open beside the editors;
// "Check again" checks the game as it is now. "Check spelling" (off at start, remembered while
// the program runs) adds the spelling notes; "Add to dictionary" puts a spelling row's word in
// the author's word list beside the project files, and its rows go. The language box chooses
// the dictionary (kept in the user's settings; English when the one chosen is not installed).
// A run is made in the background on a copy of the game, so the window never waits for it; a
// newer run abandons an older one, whose result is never shown.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>

#include "authoring/CheckRuns.h"
#include "editor/History.h"
#include "editor/SharedGameCopy.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vm {

class LatestRun;

class TCheckWindow final : public QDialog {
    Q_OBJECT
  public:
    using Opener = std::function<void(const check::OpenTarget&)>;
    // `history` tells of the edits after a run: the window then says that its runs are older
    // than the game.
    TCheckWindow(const GameDatabase& db, EditHistory& history, Opener open, QWidget* parent);
    ~TCheckWindow() override;

    // Checks the game in the background; the run goes on top when it is done, folding the
    // older runs. A run under way is abandoned.
    void RunCheck();
    // Whether a run is under way.
    bool Checking() const;
    // The language the spelling is checked in: the one chosen when its dictionary is
    // installed, English otherwise.
    std::string Language() const;
    // The files start-up could not read completely, which every run lists first.
    void SetLoadErrors(std::vector<check::Diagnostic> errors) {
        runs_.SetLoadErrors(std::move(errors));
    }
    const check::CheckRuns& Runs() const { return runs_; }
    // The folder the author's word list (Project.words) is kept in: the project's, now.
    void SetWordListFolder(std::function<std::filesystem::path()> folder) {
        wordListFolder_ = std::move(folder);
    }
    // The dictionary with the game's words and the word list as they are now, for the text
    // boxes that underline misspelt words; nullptr when it cannot be had.
    const spell::Dictionary* SpellingDictionary() { return Dictionary(); }
    // Adds the current spelling row's word to the word list; its rows leave every run.
    void AddToDictionary();
    // The copy of the game the runs share with the other work in the background (by default
    // one of the window's own).
    void SetGameCopy(SharedGameCopy& copy) { gameCopy_ = &copy; }
    // F9 on a finding about an entry: a breakpoint on the condact it names, else on the entry
    // (set, or removed); the hint says which (EditorJump::BreakAt).
    void SetBreakAt(std::function<std::string(uint16_t, uint16_t, uint16_t)> breakAt) {
        breakAt_ = std::move(breakAt);
    }
    void BreakAtCurrent();

    QPushButton* CheckBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QCheckBox* SpellingBox = nullptr;
    QComboBox* LanguageBox = nullptr;
    QPushButton* AddWordBtn = nullptr;
    QTreeWidget* Tree = nullptr;
    QLabel* Hint = nullptr;

  protected:
    // The first show checks the game, so that the window never opens empty.
    void showEvent(QShowEvent* e) override;

  private:
    // The run numbered `number` is done: it goes on top unless a newer one has started.
    void Checked(uint64_t number, check::CheckRun run, const std::string& problem);
    void Show(const check::CheckRun& run);
    void LanguageChosen();
    void RowActivated(QTreeWidgetItem* item);
    // The severity, element and check columns as wide as their widest text; the problem
    // takes the rest.
    void FitColumns();
    // The dictionary with the game's words and the word list as they are now; nullptr with the
    // reason in the hint when it cannot be had.
    const spell::Dictionary* Dictionary();
    void CurrentChanged();

    const GameDatabase& db_;
    EditHistory& history_;
    int listener_ = 0;
    Opener open_;
    check::CheckRuns runs_;
    SharedGameCopy ownCopy_;
    SharedGameCopy* gameCopy_ = &ownCopy_;
    std::unique_ptr<spell::Dictionary> dictionary_;
    std::string dictionaryLanguage_;
    std::function<std::filesystem::path()> wordListFolder_;
    std::string languageNote_;  // why the language chosen is not the one used
    uint64_t edits_ = 0;        // the edits, Undos and Redos seen
    uint64_t editsAtRun_ = 0;   // of them, those before the run under way
    // The background run's own dictionary (a hunspell handle serves one thread).
    std::unique_ptr<spell::Dictionary> runDictionary_;
    std::string runLanguage_;
    std::function<std::string(uint16_t, uint16_t, uint16_t)> breakAt_;
    // Last: it goes first, abandoning the run under way before what it uses goes.
    std::unique_ptr<LatestRun> run_;
};

}  // namespace vm
