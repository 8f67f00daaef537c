// The Find window over a small game: Ctrl+F in the main window opens it, Return finds, the rows
// name element, line and text, a double click opens the location in its editor, an element's
// uses are listed, and a pattern that cannot be used is said in the window.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "Harness.h"
#include "editor/ChnglocQt.h"
#include "editor/FindWindowQt.h"
#include "editor/Main.h"
#include "editor/MainQt.h"
#include "editor/ReplacePreviewQt.h"
#include "editor/ViewvcbQt.h"
#include "language/Catalogue.h"

using namespace vm;
using vm::gui::Program;

namespace {

void MakeGame(GameDatabase& db) {
    db.Vocabulary.AddWord("LOOK", "Verb", "1");
    db.Locations.AddLocation(1, "A hall.", ExitArray{});
    db.Locations.AddLocation(2, "A yard.\r\nA well stands in the yard.", ExitArray{});
    db.Messages.MessageList.push_back({40, "The well is deep."});
    MGameTable t;
    t.Number = 3;
    MGameTableEntry e;
    // Verb 1 is the number given to LOOK above, which is why this entry is later listed as "LOOK
    // *"; the noun is left unset and shows as the star.
    e.Verb = 1;
    e.TableEntry = {{op::MES, 40, 0}, {op::DONE, 0, 0}};
    t.Table.push_back(e);
    db.Tables.AppendTable(t);
    db.Settings.StartLocation = 1;
}

// The three columns are compared as one list, in the order element, line, text.
QStringList Row(const QTreeWidgetItem* item) {
    return {item->text(0), item->text(1), item->text(2)};
}

// The search under way is done and listed.
bool Found(TFindWindow* w) {
    // Settle gives up after 10 seconds and answers false. Once the search has ended it also runs
    // the pending events, so that the posted result is in the tree before a test reads it.
    return vm::gui::Settle([w] { return w->Searching(); });
}

}  // namespace

// Each slot builds its own Program over its own temporary directory, so words added or texts
// replaced in one test don't reach the next.
class FindWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void ctrlFOpensItAndReturnFinds() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        QTest::keyClick(p.windows->mainMenu.get(), Qt::Key_F, Qt::ControlModifier);
        TFindWindow* w = p.windows->findWindow.get();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(!w->isModal());
        // Typed in capitals on purpose: with Match case off, "WELL" must still find the lower-case
        // "well" of both texts.
        QTest::keyClicks(w->Pattern, "WELL");
        QTest::keyClick(w->Pattern, Qt::Key_Return);
        QVERIFY(Found(w));
        QCOMPARE(w->Tree->topLevelItemCount(), 2);
        QCOMPARE(Row(w->Tree->topLevelItem(0)),
                 (QStringList{"location 2", "line 2", "A well stands in the yard."}));
        QCOMPARE(Row(w->Tree->topLevelItem(1)),
                 (QStringList{"message 40", "line 1", "The well is deep."}));
        QCOMPARE(w->Status->text(), QString("2 places found."));

        // Match case: nothing holds "WELL" in capitals.
        w->MatchCase->setChecked(true);
        w->FindBtn->click();
        QVERIFY(Found(w));
        QCOMPARE(w->Tree->topLevelItemCount(), 0);
        QCOMPARE(w->Status->text(), QString("Nothing found."));

        // A regular expression that does not parse is said, and lists nothing.
        w->Regex->setChecked(true);
        // The group is opened and never closed, which makes the pattern invalid.
        w->Pattern->setText("(well");
        w->FindBtn->click();
        QVERIFY(Found(w));
        QVERIFY(w->Status->text().startsWith("The regular expression is not valid"));
    }

    void doubleClickOpensTheLocation() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        p.windows->mainMenu->Button(MainButton::Find)->click();
        TFindWindow* w = p.windows->findWindow.get();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->Pattern->setText("yard");
        w->FindBtn->click();
        QVERIFY(Found(w));
        QTreeWidgetItem* row = w->Tree->topLevelItem(0);
        // topLevelItem answers null when the list is empty; the test ends here rather than
        // double-clicking a null row.
        QVERIFY(row);
        TChangeLocDlg* text = p.windows->changeLocDlg.get();
        bool opened = false;
        // Set up before the double click, because that call returns only when the modal editor
        // closes. The check runs inside the editor's event loop, and WhenModal then closes the
        // editor even if the check failed.
        vm::gui::WhenModal(text, [&] {
            opened = true;
            // The \r\n of the stored text comes back from the text box as a plain \n.
            QCOMPARE(text->TextBox->toPlainText(), QString("A yard.\nA well stands in the yard."));
        });
        vm::gui::DoubleClick(w->Tree, row);
        QVERIFY(opened);
    }

    // A message opens in the message editor's text box, a word in the word list on its row.
    void doubleClickOpensAMessageAndAWord() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        // A third place holding "well". Words are listed ahead of locations and messages, so this
        // one becomes row 0 and the message the last row.
        p.db->Vocabulary.AddWord("WELL", "Noun", "7");
        TFindWindow* w = p.windows->findWindow.get();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->Pattern->setText("well");
        w->FindBtn->click();
        QVERIFY(Found(w));
        QCOMPARE(w->Tree->topLevelItem(0)->text(0), QString("word WELL (noun 7)"));
        QTreeWidgetItem* message = w->Tree->topLevelItem(w->Tree->topLevelItemCount() - 1);
        QCOMPARE(message->text(0), QString("message 40"));
        TChangeLocDlg* text = p.windows->changeLocDlg.get();
        QString shown;
        // The text is copied while the editor is open and compared after it has closed; if the
        // editor never ran, `shown` stays empty and the comparison fails.
        vm::gui::WhenModal(
            text, [&] { shown = text->NumberLabel->text() + ": " + text->TextBox->toPlainText(); });
        vm::gui::DoubleClick(w->Tree, message);
        QCOMPARE(shown, QString("40: The well is deep."));

        TViewVcbDlg* list = p.windows->viewVcbDlg.get();
        QString current;
        vm::gui::WhenModal(list, [&] {
            // With no current row, `current` stays empty and the check after the double click
            // fails.
            if (list->ListBox->currentItem()) current = list->ListBox->currentItem()->text();
        });
        vm::gui::DoubleClick(w->Tree, w->Tree->topLevelItem(0));
        QVERIFY2(current.startsWith("7") && current.contains("WELL"), qPrintable(current));
    }

    void replaceAfterThePreviewAndUndoItAll() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        TFindWindow* w = p.windows->findWindow.get();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->Pattern->setText("well");
        w->Replacement->setText("fountain");
        TReplacePreview* preview = p.windows->replacePreview.get();
        vm::gui::WhenModal(preview, [&] {
            QCOMPARE(preview->Tree->topLevelItemCount(), 2);
            // The third column shows the text as it would be after the replacement, not as it
            // stands.
            QCOMPARE(preview->Tree->topLevelItem(1)->text(2), QString("The fountain is deep."));
            // Nothing has changed while the preview is open; the message is left out.
            QCOMPARE(p.db->Messages.MessageList[0].Text, std::string("The well is deep."));
            // Row 1 is message 40, so only location 2 stays ticked for the replacement.
            preview->Tree->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
            preview->findChild<QPushButton*>("ReplaceBtn")->click();
        });
        // Opens the preview and returns once it is closed; the body above has by then unticked the
        // message and pressed the preview's own ReplaceBtn.
        w->ReplaceBtn->click();
        QVERIFY(Found(w));
        // LocationAt takes a position counted from 0, not a location number: position 1 holds
        // location 2.
        QCOMPARE(p.db->Locations.LocationAt(1).Text,
                 std::string("A yard.\r\nA fountain stands in the yard."));
        QCOMPARE(p.db->Messages.MessageList[0].Text, std::string("The well is deep."));
        // The window finds again: only the message still holds the word.
        QCOMPARE(w->Tree->topLevelItemCount(), 1);
        // A single Undo must bring the old text back.
        QVERIFY(p.ctx.history.Undo(*p.db, p.ctx.trace));
        QCOMPARE(p.db->Locations.LocationAt(1).Text,
                 std::string("A yard.\r\nA well stands in the yard."));
    }

    void theEntriesThatUseAnElement() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        TFindWindow* w = p.windows->findWindow.get();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->ModeBox->setCurrentIndex(TFindWindow::Uses);
        // In this mode the pattern names an element, such as "message 40", so matching whole words
        // has no meaning.
        QVERIFY(!w->WholeWord->isEnabled());
        w->Pattern->setText("message 40");
        w->FindBtn->click();
        QVERIFY(Found(w));
        QCOMPARE(w->Tree->topLevelItemCount(), 1);
        // Entries and condacts are counted from 1: MES 40 is the first condact of the only entry
        // in table 3. The message's own text is not listed, since it is not a use.
        QCOMPARE(Row(w->Tree->topLevelItem(0)),
                 (QStringList{"table 3, entry 1 (LOOK *)", "condact 1", "MES 40"}));
        // Only flags and bulbs are set.
        w->ModeBox->setCurrentIndex(TFindWindow::Sets);
        // The pattern is still "message 40", and a message can't be set: the row of the search
        // before must go and the status must say why.
        w->FindBtn->click();
        QVERIFY(Found(w));
        QCOMPARE(w->Tree->topLevelItemCount(), 0);
        QVERIFY(w->Status->text().startsWith("Only a flag or a bulb"));
    }
};

// Supplies main with a QApplication and runs the private slots. The .moc is included below because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(FindWindowTest)
#include "FindWindowTest.moc"
