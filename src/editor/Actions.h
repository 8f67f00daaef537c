// The action table editor (TActDlg): creates, selects, deletes and lists the tables, and
// adds, deletes and lists the entries of the current table. The commands are plain C++;
// the Qt dialog only forwards its buttons and shows the two labels.
#pragma once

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
    void ModEntryClick() {}
    void DelEntryClick();
    void ViewEntriesClick();
    // Makes a table current without asking (the windows that open a table in this editor);
    // says so and answers false when there is no such table.
    bool SelectTable(uint16_t number);

    // Sets the two labels from the current table ("None" while there is none).
    void RefreshLabels();

    ActDlgState form;
    NewEntryState newEntry;
    EnterEntryState enterEntry;
    MatchState match;
    ViewInfoState viewInfo;

  private:
    void Notify(const std::string& text, const std::string& title, MsgIcon icon);
    bool AskTableNumber(const std::string& prompt);
    // The verb and noun dialog, checking both boxes on OK; answers whether it closed with OK.
    bool AskWords();
    // Delete Entry's one question before `count` matches go at once (No is its default).
    bool ConfirmDeleteAll(int count);

    AppContext& ctx_;
    Dialogs dialogs_;
};

}  // namespace vm
