// The Tests window in the real program: the Tests button opens it beside the main window, it
// lists the tests folder, Run All runs in the background and marks each file, a failure's diff
// and an unreadable file's line are shown, the game's unsaved edits are what runs, and a
// double click on a never-run entry of the coverage opens its table in the action table editor.
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTreeWidget>

#include "Harness.h"
#include "authoring/TestSuite.h"
#include "editor/ActionsQt.h"
#include "editor/Main.h"
#include "editor/TestsWindowQt.h"
#include "language/Catalogue.h"

using namespace vm;
using vm::gui::Program;

namespace {

// One room; LOOK shows message 1; table 5 is never reached.
void MakeGame(GameDatabase& db) {
    vm::gui::WhiteRoomGame(db);
    db.Messages.MessageList.push_back({1, "Nothing but white walls."});
    vm::gui::AnswerLook(db, {{op::MESSAGE, 1, 0}, {op::DONE, 0, 0}});
    MGameTable t5;
    t5.Number = 5;
    t5.Table.push_back(MGameTableEntry{{{op::DONE, 0, 0}}, 0, 0});
    db.Tables.AppendTable(t5);
}

void WriteTest(Program& p, const char* name, const char* text) {
    QDir(p.tmp.path()).mkpath("tests");
    QFile f(p.tmp.filePath(QString("tests/") + name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QStringList Results(TTestsWindow* w) {
    QStringList out;
    for (int i = 0; i < w->Files->topLevelItemCount(); ++i)
        out << w->Files->topLevelItem(i)->text(0) + " " + w->Files->topLevelItem(i)->text(1);
    return out;
}

}  // namespace

class TestsWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void runAllMarksEachFileAndShowsTheFailure() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        WriteTest(p, "look.vmt", "> look\nNothing but white walls.\n");
        WriteTest(p, "wrong.vmt", "> look\nA red room.\n");
        WriteTest(p, "broken.vmt", "> look\n@seed 3\n");
        WriteTest(p, "last-game.vmt", "> look\n");
        p.windows->mainMenu->Button(MainButton::Tests)->click();
        TTestsWindow* w = p.windows->testsWindow.get();
        QVERIFY(w->isVisible());
        QVERIFY(!w->isModal());
        QCOMPARE(Results(w),
                 (QStringList{"broken.vmt not run", "look.vmt not run", "wrong.vmt not run"}));

        QTest::mouseClick(w->RunAllBtn, Qt::LeftButton);
        QTRY_VERIFY(!w->Suite().Running() && w->RunAllBtn->isEnabled());
        QCOMPARE(Results(w),
                 (QStringList{"broken.vmt ERROR", "look.vmt passed", "wrong.vmt FAILED"}));
        QCOMPARE(w->SummaryLabel->text(), QString("3 files: 1 passed, 1 failed, 1 error"));
        // Nothing selected: the first file that went wrong is shown.
        QVERIFY(w->Details->toPlainText().startsWith(
            "broken.vmt, line 2: misplaced header '@seed': the headers @seed and @width"));
        w->Files->topLevelItem(2)->setSelected(true);
        QCOMPARE(w->Details->toPlainText(),
                 QString("wrong.vmt: failed at turn 1 (line 1)\n> look\n--- expected\n+++ actual\n"
                         "-A red room.\n+Nothing but white walls."));

        // The game as it is in memory now, unsaved: the selected file alone runs again.
        p.db->Messages.MessageList[0].Text = "A red room.";
        QTest::mouseClick(w->RunBtn, Qt::LeftButton);
        QTRY_VERIFY(!w->Suite().Running() && w->RunAllBtn->isEnabled());
        QCOMPARE(Results(w),
                 (QStringList{"broken.vmt ERROR", "look.vmt passed", "wrong.vmt passed"}));

        // The game changes back; Accept Replies asks, No leaves the file, Yes writes the reply.
        p.db->Messages.MessageList[0].Text = "Nothing but white walls.";
        QVERIFY(w->BlessBtn->isEnabled());
        MessageBoxQt::NextAnswers = {MsgAnswer::No};
        QTest::mouseClick(w->BlessBtn, Qt::LeftButton);
        QVERIFY(MessageBoxQt::Shown.back().text.starts_with(
            "Write the game's replies into the turns of wrong.vmt whose reply no longer matches?"));
        QVERIFY(p.File("tests/wrong.vmt").contains("A red room."));
        MessageBoxQt::NextAnswers = {MsgAnswer::Yes};
        QTest::mouseClick(w->BlessBtn, Qt::LeftButton);
        QVERIFY(p.File("tests/wrong.vmt").contains("> look\nNothing but white walls.\n"));
        QTRY_VERIFY(!w->Suite().Running());
        QCOMPARE(Results(w),
                 (QStringList{"broken.vmt ERROR", "look.vmt passed", "wrong.vmt passed"}));
        w->close();
    }

    // The coverage is that of the game the files last ran on: after an edit, Accept Replies
    // runs them again on the game as it is, and the coverage follows.
    void acceptRepliesRefreshesTheCoverage() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        WriteTest(p, "look.vmt", "> look\nNothing but white walls.\n");
        p.windows->mainMenu->Button(MainButton::Tests)->click();
        TTestsWindow* w = p.windows->testsWindow.get();
        QTest::mouseClick(w->RunAllBtn, Qt::LeftButton);
        QTRY_VERIFY(!w->Suite().Running() && w->RunAllBtn->isEnabled());
        QCOMPARE(Results(w), (QStringList{"look.vmt passed"}));
        QVERIFY(w->CoverageView->toPlainText().contains("Entries never run:\nTable 5, entry 1"));

        // LOOK now runs table 5 first, whose DONE ends it with nothing said.
        p.db->Tables.TableAt(p.db->Tables.FindTable(3))
            .Table[0]
            .TableEntry.insert(
                p.db->Tables.TableAt(p.db->Tables.FindTable(3)).Table[0].TableEntry.begin(),
                MGameCondAct{op::TABLE, 5, 0});
        w->Files->topLevelItem(0)->setSelected(true);
        MessageBoxQt::NextAnswers = {MsgAnswer::Yes};
        QTest::mouseClick(w->BlessBtn, Qt::LeftButton);
        QTRY_VERIFY(!w->Suite().Running() && w->RunAllBtn->isEnabled());
        QCOMPARE(Results(w), (QStringList{"look.vmt passed"}));
        QVERIFY(!w->CoverageView->toPlainText().contains("Table 5, entry 1"));
        w->close();
    }

    void doubleClickOnANeverRunEntryOpensItsTable() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        WriteTest(p, "look.vmt", "> look\nNothing but white walls.\n");
        p.windows->mainMenu->Button(MainButton::Tests)->click();
        TTestsWindow* w = p.windows->testsWindow.get();
        QTest::mouseClick(w->RunAllBtn, Qt::LeftButton);
        QTRY_VERIFY(!w->Suite().Running() && w->RunAllBtn->isEnabled());
        const QString coverage = w->CoverageView->toPlainText();
        QVERIFY(coverage.contains("Table 5: 0 of 1 entry ran"));
        w->Tabs->setCurrentWidget(w->CoverageView);
        const int line = static_cast<int>(coverage.split(u'\n').indexOf("Table 5, entry 1"));
        QVERIFY(line > 0);
        const QTextBlock block = w->CoverageView->document()->findBlockByNumber(line);
        w->CoverageView->setTextCursor(QTextCursor(block));
        w->CoverageView->centerCursor();
        const QPoint at = w->CoverageView->cursorRect(QTextCursor(block)).center();
        bool opened = false;
        vm::gui::WhenModal(p.windows->actDlg.get(), [&] {
            opened = p.windows->actDlg->isVisible();
            QCOMPARE(p.db->Tables.CurrentTable, uint16_t{5});
        });
        QTest::mouseDClick(w->CoverageView->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(opened);
        w->close();
    }
};

QTEST_MAIN(TestsWindowTest)
#include "TestsWindowTest.moc"
