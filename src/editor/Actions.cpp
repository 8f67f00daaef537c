/*
 * Carries out the commands that create, choose, delete and list a game's action tables and the
 * entries of the current one. Typically a command checks its preconditions, passes a state struct
 * to a modal dialog, and on OK changes the game through a GameEdit, which then goes to the history
 * as one Undo step. Choosing a table and toggling a breakpoint bypass GameEdit. The state structs
 * are members shared between commands, so a command that alters captions or listing lines puts
 * them back before it returns. ChooseEntry and AskEntryText hold the steps that several commands
 * share.
 */
#include "editor/Actions.h"

#include "language/EntryCompiler.h"
#include "language/EntryHint.h"
#include "language/EntryListing.h"

namespace vm {

void ActionTableEditor::Notify(const std::string& text, const std::string& title, MsgIcon icon) {
    ctx_.box.Show(text, title, icon, MsgButtons::Ok);
}

// Both texts are rebuilt from the game rather than adjusted, so this can follow any change of
// CurrentTable, Undo's included. It writes to form alone; the window copies the texts into its
// widgets afterwards.
void ActionTableEditor::RefreshLabels() {
    const uint16_t current = ctx_.db.Tables.CurrentTable;
    if (current == 0) {
        // No table has been current yet (or Undo took the first one back).
        form = ActDlgState{};
        return;
    }
    form.Label1 = "Current Table : " + std::to_string(current);
    form.Label2 = TableUsage(current);
}

// A true answer means that newEntry holds words the check accepted, and the callers rely on that
// when they turn them into keys with EntryKeyOf.
bool ActionTableEditor::AskWords() {
    const auto known = [this](NewEntryState& state) { return NewEntryOkButtonClick(ctx_, state); };
    return dialogs_.newEntryDlg->ExecuteChecked(newEntry, known) == DialogResult::Ok;
}

bool ActionTableEditor::AskTableNumber(const std::string& prompt) {
    ctx_.enterNumber.Caption = "Enter Table Number";
    ctx_.enterNumber.Prompt = prompt;
    return dialogs_.numberDlg->Execute(ctx_.enterNumber) == DialogResult::Ok;
}

void ActionTableEditor::FormShow() {
    if (ctx_.db.Tables.Count() > 0) {
        RefreshLabels();
        return;
    }
    Notify("There are no tables in this game yet.\n\rCreate a table before you can create entries",
           "Notice", MsgIcon::Information);
}

void ActionTableEditor::NewTableClick() {
    auto& tables = ctx_.db.Tables;
    const uint16_t number = tables.FirstFreeTableNumber();
    if (number == NoneIndex) {
        Notify(
            "This game already contains 65500 Action\r\nTables, which is the maximum "
            "allowed.\r\n\nA new table cannot be created.",
            "Error", MsgIcon::Warning);
        return;
    }
    MGameTable table;
    table.Number = number;
    // The new table and its selection go into one edit, so a single Undo takes back both.
    GameEdit edit(ctx_.db);
    edit.AppendTable(std::move(table));
    edit.SetCurrentTable(number);
    ctx_.history.Record("New Table " + std::to_string(number), std::move(edit));
    Notify("Table Created\r\nThe new table is now the CURRENT table.",
           "Table : " + std::to_string(number), MsgIcon::Information);
    RefreshLabels();
}

void ActionTableEditor::SelTableClick() {
    if (!AskTableNumber("Enter the table number you wish to be the CURRENT table.")) return;
    const uint16_t number = ctx_.enterNumber.Number;
    if (!SelectTable(number)) return;
    Notify("The current table is now table : " + std::to_string(number), "Table Selected",
           MsgIcon::Information);
}

// CurrentTable changes once the number is known to exist, so a refused choice leaves the former
// table current. The value is assigned directly, without GameEdit or the history, so selecting is
// not an Undo step.
bool ActionTableEditor::SelectTable(uint16_t number) {
    if (ctx_.db.Tables.FindTable(number) == NoneIndex) {
        Notify("The table specified does not exist.", "Error", MsgIcon::Warning);
        return false;
    }
    ctx_.db.Tables.CurrentTable = number;
    RefreshLabels();
    return true;
}

void ActionTableEditor::DelTableClick() {
    if (!AskTableNumber("Enter the number of the table you wish to delete:")) return;
    auto& tables = ctx_.db.Tables;
    // The typed number is turned into an index, which is what TableAt and DeleteTableAt take. The
    // two need not agree: table 7 has index 0 when it is first in the list.
    const uint16_t index = tables.FindTable(ctx_.enterNumber.Number);
    if (index == NoneIndex) {
        Notify("The table specified does not exist", "Error", MsgIcon::Warning);
    } else if (tables.TableAt(index).EntryCount() > 0) {
        Notify("The table specified contains entries.\n\n\rDeletion of this table is not allowed.",
               "Notice", MsgIcon::Information);
    } else {
        GameEdit edit(ctx_.db);
        edit.DeleteTableAt(index);
        ctx_.history.Record("Delete Table " + std::to_string(ctx_.enterNumber.Number),
                            std::move(edit));
        Notify("The table specified has been deleted", "Table deleted", MsgIcon::Information);
    }
}

void ActionTableEditor::ViewTableClick() {
    const auto& tables = ctx_.db.Tables;
    if (tables.Count() == 0) {
        Notify("There are no tables in the game!", "View Tables", MsgIcon::Warning);
        return;
    }
    for (const auto& table : tables.ActionTables)
        viewInfo.Memo1.push_back(std::to_string(table.Number) + "\t\t\t" +
                                 std::to_string(table.EntryCount()));
    dialogs_.viewInfoDlg->Execute(viewInfo);
    // Lines are appended to Memo1, so any left behind would head the next listing, here or in View
    // Entries, which shares viewInfo.
    viewInfo.Memo1.clear();
}

void ActionTableEditor::AddEntryClick() {
    auto& tables = ctx_.db.Tables;
    if (tables.FindTable(tables.CurrentTable) == NoneIndex) {
        // Nothing could take the compiled entry, so ask for nothing.
        Notify(
            "There is no current table to add the entry to.\r\nCreate a table with New "
            "Table or choose one with Select Table first.",
            "Add Entry", MsgIcon::Warning);
        return;
    }
    if (!AskWords()) return;
    ctx_.trace.AddText("  Verb is " + newEntry.VerbBox);
    ctx_.trace.AddText("  Noun is " + newEntry.NounBox);
    const uint16_t verb = EntryKeyOf(ctx_, newEntry.VerbBox);
    const uint16_t noun = EntryKeyOf(ctx_, newEntry.NounBox);
    ctx_.trace.AddText("  Verb value is " + std::to_string(verb));
    ctx_.trace.AddText("  Noun value is " + std::to_string(noun));
    enterEntry.Label2 = "\"" + newEntry.VerbBox + " " + newEntry.NounBox + "\" in table " +
                        std::to_string(tables.CurrentTable);
    // Cancel keeps all three boxes, so the next Add Entry offers them again.
    std::optional<MGameTableEntry> entry = AskEntryText(enterEntry, verb, noun, "Entry not added");
    if (!entry) return;
    // The tables cannot have changed while the dialogs were open, but look again rather
    // than keep an index across them.
    const uint16_t index = tables.FindTable(tables.CurrentTable);
    GameEdit edit(ctx_.db);
    // A full table is refused before the boxes are cleared below, so the words and the text are
    // still there for another attempt, perhaps in a different table.
    if (!edit.AppendEntry(index, std::move(*entry))) {
        Notify(
            "The current table already holds 65500 entries, which is the maximum "
            "allowed.\r\nThe entry was not added.",
            "Error", MsgIcon::Warning);
        return;
    }
    Notify("Entry added.", "Added", MsgIcon::Information);
    const std::string name = "Add Entry " + newEntry.VerbBox + " " + newEntry.NounBox;
    enterEntry.Edit1.clear();
    newEntry.VerbBox.clear();
    newEntry.NounBox.clear();
    // Sorting is part of the same edit as the append, so one Undo reverses both. It may move what
    // it sorts, so index must not be used after it.
    edit.SortTables();
    ctx_.history.Record(name, std::move(edit));
}

std::optional<MGameTableEntry> ActionTableEditor::AskEntryText(EnterEntryState& state,
                                                               uint16_t verb, uint16_t noun,
                                                               const std::string& refusedTitle) {
    // The text is compiled while the dialog is open: a refusal shows the compiler's reason and
    // leaves the text in the dialog for the author to correct.
    std::optional<MGameTableEntry> entry;
    // This may run several times while the dialog is open, and each run overwrites entry: a failed
    // compile leaves it empty, a good one fills it. The locals are captured by reference, so the
    // check must not be called once this method has returned.
    const auto compiles = [&](EnterEntryState& shown) {
        std::string refusal;
        entry = CompileEntry(shown.Edit1, verb, noun, ctx_.db, ctx_.trace, &refusal);
        // Below the text, what to do about the refusal.
        shown.Hint = entry ? std::string() : EntryHint(shown.Edit1, refusal, ctx_.db);
        if (entry) return true;
        ctx_.beep.Sound();
        Notify(refusal, refusedTitle, MsgIcon::Warning);
        return false;
    };
    if (dialogs_.enterEntryDlg->ExecuteChecked(state, compiles) != DialogResult::Ok)
        return std::nullopt;
    return entry;
}

std::optional<uint16_t> ActionTableEditor::ChooseEntry(const std::string& caption,
                                                       const std::string& prompt,
                                                       const std::string& question) {
    auto& tables = ctx_.db.Tables;
    // The verb and noun dialog and the match dialog are Add Entry's and Delete Entry's too:
    // they are left as they were found.
    const NewEntryState words = newEntry;
    const MatchState offer = match;
    newEntry.Caption = caption;
    newEntry.Prompt = prompt;
    newEntry.VerbBox.clear();
    newEntry.NounBox.clear();
    std::optional<uint16_t> chosen;
    if (AskWords()) {
        const uint16_t verb = EntryKeyOf(ctx_, newEntry.VerbBox);
        const uint16_t noun = EntryKeyOf(ctx_, newEntry.NounBox);
        const uint16_t count = tables.CountEntries(verb, noun);
        if (count == 0)
            Notify("There are no entries in this table with that Verb and Noun", "Notice",
                   MsgIcon::Information);
        match.Label6 = question;
        match.OfferAll = false;
        // Positions count the matches from 1. Nothing is edited inside the loop, so count stays
        // right and a No simply moves on: with three matches, the answers No, No, Yes choose the
        // third. A count of 0 shows no match at all, and Cancel leaves chosen empty.
        for (uint16_t position = 1; position <= count && !chosen; ++position) {
            const MGameTableEntry* entry = tables.GetEntryFromVerbAndNoun(verb, noun, position);
            match.Memo1 = ListEntry(*entry, ctx_.db.Vocabulary);
            match.Label1 = newEntry.VerbBox;
            match.Label2 = newEntry.NounBox;
            match.reply = MatchState::Reply::No;
            const bool answered = dialogs_.matchDlg->Execute(match) == DialogResult::Ok;
            match.Memo1.clear();
            if (!answered) break;
            if (match.reply != MatchState::Reply::No) {
                // The entry lies in the current table's own array, so the pointer difference is
                // its position there, from 0 and counted over entries of any verb and noun. The
                // second match gives 7 if it is the table's eighth entry.
                const auto& all = tables.TableAt(tables.FindTable(tables.CurrentTable)).Table;
                chosen = static_cast<uint16_t>(entry - all.data());
            }
        }
    }
    // Every way out of the choice passes here, cancelled or not. Delete Entry does not set
    // OfferAll or the question itself, so it depends on match being restored.
    newEntry = words;
    match = offer;
    return chosen;
}

void ActionTableEditor::BreakEntryClick() {
    auto& tables = ctx_.db.Tables;
    if (tables.FindTable(tables.CurrentTable) == NoneIndex) {
        Notify(
            "There is no current table to set a breakpoint in.\r\nChoose one with Select "
            "Table first.",
            "Breakpoint", MsgIcon::Warning);
        return;
    }
    const std::optional<uint16_t> chosen = ChooseEntry(
        "Breakpoint on an Action Table Entry", "Enter the verb and noun for the entry to stop at",
        "Do you wish to stop at this entry?");
    if (!chosen) return;
    const Breakpoint b{Breakpoint::Kind::Entry, tables.CurrentTable, *chosen, 0, std::nullopt};
    const bool set = ctx_.breakpoints.Toggle(b);
    Notify((set ? "Breakpoint set: " : "Breakpoint removed: ") + BreakpointText(b) +
               (set ? ".\r\nThe Test window's game stops as the entry starts." : "."),
           "Breakpoint", MsgIcon::Information);
}

void ActionTableEditor::ModEntryClick() {
    auto& tables = ctx_.db.Tables;
    // The test comes before any dialog because ChooseEntry and ChangeEntry index the tables with
    // FindTable's result without testing it.
    if (tables.FindTable(tables.CurrentTable) == NoneIndex) {
        Notify(
            "There is no current table whose entries could be modified.\r\nChoose one with "
            "Select Table first.",
            "Modify Entry", MsgIcon::Warning);
        return;
    }
    const std::optional<uint16_t> chosen = ChooseEntry(
        "Modify an Action Table Entry", "Enter the verb and noun for the entry to be modified",
        "Do you wish to modify this entry?");
    if (chosen) ChangeEntry(*chosen);
}

// SelectTable reports a missing table itself, so the lookup after it finds one. The parameter
// counts from 0 and the message from 1: position 4 in a table of 4 entries is reported as entry 5.
// The table stays selected even when the position is refused.
void ActionTableEditor::ModifyEntry(uint16_t table, uint16_t position) {
    if (!SelectTable(table)) return;
    const MGameTable& t = ctx_.db.Tables.TableAt(ctx_.db.Tables.FindTable(table));
    if (position >= t.EntryCount()) {
        Notify("Table " + std::to_string(table) + " has no entry " + std::to_string(position + 1) +
                   " (it has " + std::to_string(t.EntryCount()) + ").",
               "Error", MsgIcon::Warning);
        return;
    }
    ChangeEntry(position);
}

void ActionTableEditor::ChangeEntry(uint16_t position) {
    auto& tables = ctx_.db.Tables;
    const uint16_t number = tables.CurrentTable;
    // This is a copy because it is compared with the table after the dialog has closed; a
    // reference would compare the entry with itself. The position must lie inside the table, which
    // both callers have made sure of.
    const MGameTableEntry original = tables.TableAt(tables.FindTable(number)).Table[position];
    // A key that no word of its type has any more (a damaged file, a word deleted) is named by
    // its value.
    const auto keyText = [this](uint16_t key, WordType type) {
        const std::string text = EntryKeyText(key, type, ctx_.db.Vocabulary);
        return text.empty() ? std::to_string(key) : text;
    };
    const std::string verbText = keyText(original.Verb, WordType::Verb);
    const std::string nounText = keyText(original.Noun, WordType::Noun);
    const std::string words = verbText + " " + nounText;
    ctx_.trace.AddText("  Verb is " + verbText);
    ctx_.trace.AddText("  Noun is " + nounText);
    ctx_.trace.AddText("  Verb value is " + std::to_string(original.Verb));
    ctx_.trace.AddText("  Noun value is " + std::to_string(original.Noun));
    modifyEntry.Label2 = "\"" + words + "\" in table " + std::to_string(number) + ", entry " +
                         std::to_string(position + 1);
    // The text is made afresh from the entry each time, so a text abandoned with Cancel does not
    // come back, unlike Add Entry's.
    modifyEntry.Edit1 = EntryText(original);
    std::optional<MGameTableEntry> entry =
        AskEntryText(modifyEntry, original.Verb, original.Noun, "Entry not changed");
    if (!entry) return;  // Cancel: the entry stays as it was
    // The dialogs are modal, so the table cannot have changed; look again all the same rather
    // than put the entry over another one.
    const uint16_t index = tables.FindTable(number);
    // The order of the tests matters: the first true one ends the evaluation, so TableAt is not
    // given NoneIndex and Table is not read past its end.
    if (index == NoneIndex || position >= tables.TableAt(index).EntryCount() ||
        tables.TableAt(index).Table[position] != original) {
        Notify("The entry was changed elsewhere while it was open. It was not modified.", "Error",
               MsgIcon::Warning);
        return;
    }
    GameEdit edit(ctx_.db);
    edit.ReplaceEntryAt(index, position, std::move(*entry));
    // An edit still empty after the replacement means that the text compiled to what was already
    // there. Returning here keeps a step that changes nothing out of the history.
    if (edit.Empty()) {
        Notify("The entry is as it was: nothing was changed.", "Modify Entry",
               MsgIcon::Information);
        return;
    }
    ctx_.history.Record("Modify Entry " + words, std::move(edit));
    Notify("Entry changed.", "Modified", MsgIcon::Information);
}

void ActionTableEditor::DelEntryClick() {
    auto& tables = ctx_.db.Tables;
    newEntry.Caption = "Delete an Action Table Entry";
    newEntry.Prompt = "Enter the verb and noun for the entry to be deleted";
    if (AskWords()) {
        const uint16_t verb = EntryKeyOf(ctx_, newEntry.VerbBox);
        const uint16_t noun = EntryKeyOf(ctx_, newEntry.NounBox);
        if (tables.CountEntries(verb, noun) == 0) {
            Notify("There are no entries in this table with that Verb and Noun", "Notice",
                   MsgIcon::Information);
        } else {
            // A deleted match's successor takes its position and is offered next. Cancel ends
            // the offers; Delete All deletes this match and every one after it at once.
            GameEdit edit(ctx_.db);
            uint16_t position = 1;
            // Deletions take effect at once, before the edit is recorded, so the count is taken
            // afresh on each turn. With matches A, B and C, No to A moves position to 2, Yes to B
            // leaves two matches with C now at 2, and Yes to C leaves one, so 2 <= 1 ends the
            // loop.
            while (position <= tables.CountEntries(verb, noun)) {
                const MGameTableEntry* entry = tables.GetEntryFromVerbAndNoun(verb, noun, position);
                match.Memo1 = ListEntry(*entry, ctx_.db.Vocabulary);
                match.Label1 = newEntry.VerbBox;
                match.Label2 = newEntry.NounBox;
                match.reply = MatchState::Reply::Yes;
                const bool answered = dialogs_.matchDlg->Execute(match) == DialogResult::Ok;
                match.Memo1.clear();
                // Cancel ends the offers but takes nothing back: deletions already made stay in
                // edit and are recorded below.
                if (!answered) break;
                if (match.reply == MatchState::Reply::No) {
                    ++position;
                } else if (match.reply == MatchState::Reply::Yes) {
                    edit.DeleteEntry(verb, noun, position);
                } else if (ConfirmDeleteAll(tables.CountEntries(verb, noun) - position + 1)) {
                    // Deleting at a fixed position removes the matches from there to the end and
                    // spares the earlier ones answered with No. With five matches and position 3,
                    // the question names 5 - 3 + 1 = 3 entries and the loop stops when 2 are left.
                    // If the question is declined, position is unchanged and the same match is
                    // offered again.
                    while (tables.CountEntries(verb, noun) >= position)
                        edit.DeleteEntry(verb, noun, position);
                }
            }
            // Every entry this command deleted is one step.
            ctx_.history.Record("Delete Entry " + newEntry.VerbBox + " " + newEntry.NounBox,
                                std::move(edit));
        }
    }
    // Add Entry does not set the caption and prompt itself, so Delete Entry's texts would
    // otherwise appear there. The reset also runs after a Cancel or when nothing matched.
    newEntry.Caption = "NewActionTableEntry";
    newEntry.Prompt = "Enter the verb and noun for the new entry";
    newEntry.VerbBox.clear();
    newEntry.NounBox.clear();
}

bool ActionTableEditor::ConfirmDeleteAll(int count) {
    const std::string after =
        count > 1 ? " and the " + std::to_string(count - 1) + " after it" : "";
    const std::string entries = std::to_string(count) + (count == 1 ? " entry" : " entries");
    return ctx_.box.ShowDefaultNo(
               "Delete the match shown" + after + ": " + entries + " of table " +
                   std::to_string(ctx_.db.Tables.CurrentTable) + " with the verb and noun " +
                   newEntry.VerbBox + " " + newEntry.NounBox + "?",
               "Match Found", MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes;
}

void ActionTableEditor::ViewEntriesClick() {
    auto& tables = ctx_.db.Tables;
    if (tables.Count() == 0) {
        Notify("There are no tables in the database!", "View Entries", MsgIcon::Information);
        return;
    }
    const uint16_t index = tables.FindTable(tables.CurrentTable);
    if (index == NoneIndex) {
        Notify(
            "The 'Current' Table does not exist, and has\r\nbeen reset to the first table in "
            "the database.",
            "Notice", MsgIcon::Information);
        tables.CurrentTable = tables.TableAt(0).Number;
        RefreshLabels();  // the labels name the current table at once
        return;
    }
    const MGameTable& table = tables.TableAt(index);
    if (table.EntryCount() == 0) {
        Notify("This table has no entries.", "View Entries", MsgIcon::Information);
        return;
    }
    // What each line lists: a condact of an entry, or nothing (the lines between entries).
    std::vector<std::optional<Breakpoint>> lists;
    for (uint16_t position = 0; position < table.EntryCount(); ++position) {
        const MGameTableEntry& entry = table.Table[position];
        const std::vector<std::string> listing = ListEntry(entry, ctx_.db.Vocabulary);
        for (size_t i = 0; i < listing.size(); ++i) {
            viewInfo.Memo1.push_back(listing[i]);
            Breakpoint b{Breakpoint::Kind::Entry, table.Number, position, 0, std::nullopt};
            if (i < entry.TableEntry.size()) {
                b.kind = Breakpoint::Kind::Condact;
                b.condact = static_cast<uint16_t>(i);
            }
            lists.push_back(b);
        }
        viewInfo.Memo1.push_back(" ");
        lists.emplace_back();
    }
    // This closing line has no element in lists. Its line number equals lists.size(), which the
    // range test in the callback below answers with an empty string.
    viewInfo.Memo1.push_back(std::string(39, '-'));
    viewInfo.Caption = "View Table Entries";
    viewInfo.Label1.clear();
    viewInfo.Label2.clear();
    viewInfo.breakAtLine = [this, lists](size_t line) -> std::string {
        if (line >= lists.size() || !lists[line]) return "";
        const bool set = ctx_.breakpoints.Toggle(*lists[line]);
        return (set ? "Breakpoint set: " : "Breakpoint removed: ") + BreakpointText(*lists[line]);
    };
    dialogs_.viewInfoDlg->Execute(viewInfo);
    // The callback goes together with the lines it was made for. View Table Info uses the same
    // viewInfo, and F9 there would otherwise act on entry positions from this listing; it also
    // relies on the caption and column headings put back here.
    viewInfo.breakAtLine = nullptr;
    viewInfo.Memo1.clear();
    viewInfo.Caption = "View Table Information";
    viewInfo.Label1 = "Table Number:";
    viewInfo.Label2 = "Number of Entries:";
}

}  // namespace vm
