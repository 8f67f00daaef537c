// The action table editor (TActDlg): creates, selects, deletes and lists the tables, and
// adds, modifies, deletes and lists the entries of the current table. The commands are plain C++;
// the Qt dialog only forwards its buttons and shows the two labels.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/AppContext.h"
#include "editor/Inputent.h"
#include "editor/Later.h"
#include "editor/MatchDlg.h"
#include "editor/Newentry.h"
#include "editor/Viewinfo.h"

namespace vm {

struct ActDlgState {
    std::string Label1 = "Current Table : None";
    std::string Label2 = "Usage : None";
};

class ActionTableEditor {
  public:
    // The dialogs the commands show: the shared number box and the four small dialogs of the
    // tables and entries.
    struct Dialogs {
        Later<EnterNumberDialog> numberDlg;
        Later<NewEntryDialog> newEntryDlg;
        Later<EnterEntryDialog> enterEntryDlg;
        Later<MatchDialog> matchDlg;
        Later<ViewInfoDialog> viewInfoDlg;
    };

    ActionTableEditor(AppContext& ctx, Dialogs dialogs) : ctx_(ctx), dialogs_(std::move(dialogs)) {}

    void FormShow();
    void NewTableClick();
    void SelTableClick();
    void DelTableClick();
    void ViewTableClick();
    void AddEntryClick();
    // Chooses an entry of the current table as Delete Entry does (verb and noun, then the
    // matches one at a time), shows its text in the entry box and puts what that compiles to
    // in its place: same table, same position, one Undo step.
    void ModEntryClick();
    // Modify Entry on the entry at `position` (from 0) of table `table`, chosen in another
    // window: the table becomes current and the entry box opens on that entry at once.
    void ModifyEntry(uint16_t table, uint16_t position);
    void DelEntryClick();
    // View Entries; F9 on a listed condact there sets or removes a breakpoint on it.
    void ViewEntriesClick();
    // Chooses an entry of the current table as Modify Entry does and sets a breakpoint on it,
    // or removes the one it has (F9 in the editor).
    void BreakEntryClick();
    // Makes a table current without asking (the windows that open a table in this editor);
    // says so and answers false when there is no such table.
    bool SelectTable(uint16_t number);

    // Sets the two labels from the current table ("None" while there is none).
    void RefreshLabels();

    ActDlgState form;
    NewEntryState newEntry;
    EnterEntryState enterEntry;
    // The entry box as Modify Entry shows it; Add Entry's own text stays in enterEntry.
    EnterEntryState modifyEntry{"Modify Entry",
                                "In the box below, change the tokens and data of the entry of:", "",
                                "", ""};
    MatchState match;
    ViewInfoState viewInfo;

  private:
    void Notify(const std::string& text, const std::string& title, MsgIcon icon);
    bool AskTableNumber(const std::string& prompt);
    // The verb and noun dialog, checking both boxes on OK; answers whether it closed with OK.
    bool AskWords();
    // The entry box over `state`, its text compiled with the keys while it is open (a refusal
    // shows the compiler's reason under `refusedTitle` and keeps the box open); the entry when
    // it closed with OK.
    std::optional<MGameTableEntry> AskEntryText(EnterEntryState& state, uint16_t verb,
                                                uint16_t noun, const std::string& refusedTitle);
    // The verb and noun dialog, then the matches one at a time, each offered with `question`:
    // the position of the entry chosen in the current table.
    std::optional<uint16_t> ChooseEntry(const std::string& caption, const std::string& prompt,
                                        const std::string& question);
    // Modify Entry from the entry box on: the entry at `position` of the current table.
    void ChangeEntry(uint16_t position);
    // Delete Entry's one question before `count` matches go at once (No is its default).
    bool ConfirmDeleteAll(int count);

    AppContext& ctx_;
    Dialogs dialogs_;
};

}  // namespace vm
