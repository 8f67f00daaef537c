// The Test window's Debug panel in the real windows: F9 shows it; a line that reaches a
// breakpoint set in an editor is held (the output area keeps the game before it) and played
// once the panel lets it go; F8 sets a breakpoint on the writer of the line clicked; Ctrl+Z at a
// stop gives the held line up; a change made at a stop reaches the game and the recording says
// so; a mistyped breakpoint or change is a message that changes nothing.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTreeWidget>
#include <csignal>

#include "Harness.h"
#include "authoring/ExploreRun.h"
#include "authoring/GardenGame.h"
#include "authoring/TestSuite.h"
#include "editor/CheckWindowQt.h"
#include "editor/ExploreWindowQt.h"
#include "editor/History.h"
#include "editor/Main.h"
#include "editor/TestsWindowQt.h"
#include "language/Catalogue.h"
#include "platform/qt/SignalsQt.h"
#include "runtime/DebugPanelQt.h"
#include "runtime/GameRuntime.h"
#include "runtime/TestQt.h"
#include "runtime/TsmcodeQt.h"

using namespace vm;
using vm::gui::Program;

namespace {

// One room; LOOK sets flag 11 to 5 and shows a message from table 3's first entry.
void MakeGame(GameDatabase& db) {
    vm::gui::WhiteRoomGame(db);
    db.Messages.MessageList.push_back({1, "Nothing but white walls."});
    vm::gui::AnswerLook(db, {{op::LET, 11, 5}, {op::MESSAGE, 1, 0}, {op::DONE, 0, 0}});
}

void Type(TTestUnit* w, const char* line) {
    QTest::keyClicks(w->Edit1, line);
    QTest::keyClick(w->Edit1, Qt::Key_Return);
}

int Count(const QString& text, const QString& part) {
    return static_cast<int>(text.count(part));
}

}  // namespace

class DebugPanelTest : public QObject {
    Q_OBJECT
  private slots:
    void aLineHeldAtABreakpointIsPlayedOnceLetGo() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        // Set where the editors set it; the panel lists it.
        p.ctx.breakpoints.Add({Breakpoint::Kind::Condact, 3, 0, 1, std::nullopt});
        TTestUnit* w = p.windows->testUnit.get();
        bool ran = false;
        vm::gui::WhenModal(w, [&] {
            QTRY_VERIFY(!w->Memo1->toPlainText().isEmpty());
            DebugPanel* d = w->Debugger();
            QCOMPARE(d->BreakList->count(), 1);
            QCOMPARE(d->BreakList->item(0)->text(), QString("condact 3:1:2"));
            QVERIFY(!d->isVisible());
            Type(w, "look");
            QVERIFY2(d->isVisible(), "a stop shows the panel");
            QVERIFY(d->Session().Stopped());
            QCOMPARE(Count(w->Memo1->toPlainText(), "LOOK"), 0);
            QVERIFY(d->ListingMemo->toPlainText().contains("> "));
            QVERIFY(d->Status->text().contains("condact 3:1:2"));
            QVERIFY(d->WatchList->findItems("flag 11 = 5 (was 0)", Qt::MatchExactly).size() == 1);
            // Another line waits for the held one.
            Type(w, "look");
            QVERIFY(d->Status->text().contains("held"));
            QCOMPARE(Count(w->Memo1->toPlainText(), "LOOK"), 0);
            w->Edit1->clear();
            // The trace names the stop.
            QVERIFY(p.trace.Lines().back().find("Debugger: stopped at turn 1") == 0);
            // F10 where the panel has the keyboard steps once; Back's Step goes back to it.
            const uint64_t step = d->Session().Stop().step;
            QTest::keyClick(d->StepBtn, Qt::Key_F10);
            QCOMPARE(d->Session().Stop().step, step + 1);
            d->BackStepBtn->click();
            QCOMPARE(d->Session().Stop().step, step);
            d->ContinueBtn->click();
            QVERIFY(!d->Session().Stopped());
            QCOMPARE(Count(w->Memo1->toPlainText(), "Nothing but white walls."), 1);
            QCOMPARE(w->Runtime().State().GetFlag(11), 5);

            // F8 on a clicked line: the breakpoint on the condact that wrote it goes, and comes
            // again.
            const int reply = static_cast<int>(
                w->Memo1->toPlainText().split(u'\n').indexOf("Nothing but white walls."));
            const QTextCursor line(w->Memo1->document()->findBlockByNumber(reply));
            QTest::mouseClick(w->Memo1->viewport(), Qt::LeftButton, {},
                              w->Memo1->cursorRect(line).center());
            QVERIFY2(w->Explanation->text().contains("F8: a breakpoint on the condact"),
                     qPrintable(w->Explanation->text()));
            QTest::keyClick(w->Edit1, Qt::Key_F8);
            QVERIFY(p.ctx.breakpoints.All().empty());
            QCOMPARE(d->BreakList->count(), 0);
            QTest::keyClick(w->Edit1, Qt::Key_F8);
            QCOMPARE(p.ctx.breakpoints.All().size(), 1u);
            QCOMPARE(BreakpointText(p.ctx.breakpoints.All().back()), std::string("condact 3:1:2"));
            ran = true;
        });
        p.windows->mainMenu->Button(MainButton::Test)->click();
        QVERIFY(ran);
    }

    void ctrlZAtAStopGivesTheLineUpAndAChangeIsRecorded() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        TTestUnit* w = p.windows->testUnit.get();
        bool ran = false;
        vm::gui::WhenModal(w, [&] {
            QTRY_VERIFY(!w->Memo1->toPlainText().isEmpty());
            QTest::keyClick(w->Edit1, Qt::Key_F9);
            DebugPanel* d = w->Debugger();
            QVERIFY(d->isVisible());
            // Mistyped: a message, nothing set.
            MessageBoxQt::NextAnswers = {MsgAnswer::Ok};
            QTest::keyClicks(d->BreakEdit, "flag 300");
            d->AddBtn->click();
            QCOMPARE(MessageBoxQt::Shown.size(), 1u);
            QVERIFY(p.ctx.breakpoints.All().empty());
            d->BreakEdit->clear();
            // One on what the game lacks is set, and says why it never stops.
            QTest::keyClicks(d->BreakEdit, "object 9999");
            d->AddBtn->click();
            QCOMPARE(d->BreakList->item(0)->text(),
                     QString("object 9999 (never stops: the game has no object 9999)"));
            d->BreakList->setCurrentRow(0);
            d->RemoveBtn->click();
            QTest::keyClicks(d->BreakEdit, "flag 11");
            d->AddBtn->click();
            QCOMPARE(d->BreakList->count(), 1);

            Type(w, "look");
            QVERIFY(d->Session().Stopped());
            QTest::keyClick(w->Edit1, Qt::Key_Z, Qt::ControlModifier);
            QVERIFY(!d->Session().Holding());
            QCOMPARE(Count(w->Memo1->toPlainText(), "LOOK"), 0);
            // The line given up stays in the input line, to be changed and tried again.
            QCOMPARE(w->Edit1->text(), QString("LOOK"));
            w->Edit1->clear();

            Type(w, "look");
            QVERIFY(d->Session().Stopped());
            MessageBoxQt::NextAnswers = {MsgAnswer::Ok};
            const size_t shown = MessageBoxQt::Shown.size();
            QTest::keyClicks(d->ChangeEdit, "flag 11=x");
            d->ChangeBtn->click();
            QCOMPARE(MessageBoxQt::Shown.size(), shown + 1);
            d->ChangeEdit->clear();
            QTest::keyClicks(d->ChangeEdit, "flag 11=9");
            d->ChangeBtn->click();
            QVERIFY(d->WatchList->findItems("flag 11 = 9 (was 0)", Qt::MatchExactly).size() == 1);
            d->ContinueBtn->click();
            QCOMPARE(w->Runtime().State().GetFlag(11), 9);
            MessageBoxQt::NextAnswers = {MsgAnswer::Yes, MsgAnswer::Ok};
            QTest::keyClick(w, Qt::Key_Escape);
            ran = true;
        });
        p.windows->mainMenu->Button(MainButton::Test)->click();
        QVERIFY(ran);
        QVERIFY2(!w->Debugger()->isVisible(), "the panel goes with the Test window");
        const QByteArray file = p.File("tests/last-game.vmt");
        QVERIFY2(file.contains("the debugger changed the game") &&
                     file.contains("#   turn 1: flag 11 set to 9\n"),
                 file.constData());
    }

    // Ctrl+Z again and again at stops: the held line goes first, then the lines that stand, one
    // by one, then a beep. Closing the window with a line held drops the line; the next opening
    // starts afresh and stops again; the program closing (a signal) with a line held leaves.
    void ctrlZAgainAndClosingWithALineHeld() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        p.ctx.breakpoints.Add({Breakpoint::Kind::Condact, 3, 0, 1, std::nullopt});
        TTestUnit* w = p.windows->testUnit.get();
        DebugPanel* d = w->Debugger();
        bool ran = false;
        vm::gui::WhenModal(w, [&] {
            QTRY_VERIFY(!w->Memo1->toPlainText().isEmpty());
            Type(w, "look");
            d->ContinueBtn->click();
            QCOMPARE(Count(w->Memo1->toPlainText(), "LOOK"), 1);
            w->Edit1->clear();
            Type(w, "look");
            QVERIFY(d->Session().Holding());
            const auto undo = [&] { QTest::keyClick(w->Edit1, Qt::Key_Z, Qt::ControlModifier); };
            undo();
            QVERIFY(!d->Session().Holding());
            QCOMPARE(Count(w->Memo1->toPlainText(), "LOOK"), 1);  // the played line stands
            undo();
            QCOMPARE(Count(w->Memo1->toPlainText(), "LOOK"), 0);
            QCOMPARE(w->Runtime().State().GetFlag(11), 0);
            undo();  // nothing stands: a beep, nothing else
            QVERIFY(!d->Session().Holding());
            w->Edit1->clear();
            Type(w, "look");
            QVERIFY2(d->Session().Stopped(), "the count starts again with the game");
            QCOMPARE(d->Session().Stop().turn, 1u);
            MessageBoxQt::NextAnswers = {MsgAnswer::Yes};
            QTest::keyClick(w, Qt::Key_Escape);
            ran = true;
        });
        p.windows->mainMenu->Button(MainButton::Test)->click();
        QVERIFY(ran);
        QVERIFY(!d->Session().Holding());
        QVERIFY(!p.File("tests/last-game.vmt").contains("LOOK"));

        ran = false;
        vm::gui::WhenModal(w, [&] {
            QTRY_VERIFY(!w->Memo1->toPlainText().isEmpty());
            QVERIFY(!d->Session().Stopped());
            QVERIFY(d->Status->text().startsWith("Playing"));
            w->Edit1->clear();
            Type(w, "look");
            QVERIFY(d->Session().Stopped());
            QCOMPARE(d->Session().Stop().turn, 1u);
            ran = true;
        });
        p.windows->mainMenu->Button(MainButton::Test)->click();
        QVERIFY(ran);

        // The program closes by a signal while a line is held.
        QuitOnTerminationSignals(qApp);
        ran = false;
        QTimer::singleShot(0, [&] { p.windows->mainMenu->Button(MainButton::Test)->click(); });
        vm::gui::WhenModal([&] {
            QTRY_VERIFY(w->isVisible() && !w->Memo1->toPlainText().isEmpty());
            w->Edit1->clear();
            Type(w, "look");
            QVERIFY(d->Session().Holding());
            ran = true;
            std::raise(SIGTERM);
        });
        QApplication::exec();
        QVERIFY(ran);
        p.Stop();
        ResetTerminationRequested();
        QVERIFY(p.HasFile("Project.Tab"));
        QVERIFY(!p.File("tests/last-game.vmt").contains("LOOK"));
    }

    // A change at a stop before ANYKEY in the same line: the window's game makes it, and makes
    // it again when Ctrl+Z plays the game again to take a later line back.
    void aChangeBeforeABoxStandsInTheWindowAndAfterCtrlZ() {
        Program p;
        p.Start();
        vm::gui::WhiteRoomGame(*p.db);
        vm::gui::AnswerLook(*p.db, {{op::LET, 11, 5}, {op::ANYKEY, 0, 0}, {op::PLUS, 11, 1}});
        const Breakpoint anyKey{Breakpoint::Kind::Condact, 3, 0, 1, std::nullopt};
        p.ctx.breakpoints.Add(anyKey);
        TTestUnit* w = p.windows->testUnit.get();
        DebugPanel* d = w->Debugger();
        bool ran = false;
        vm::gui::WhenModal(w, [&] {
            QTRY_VERIFY(!w->Memo1->toPlainText().isEmpty());
            Type(w, "look");
            QVERIFY(d->Session().Stopped());
            QTest::keyClicks(d->ChangeEdit, "flag 11=40");
            d->ChangeBtn->click();
            MessageBoxQt::NextAnswers = {MsgAnswer::Ok};  // ANYKEY, asked once
            d->ContinueBtn->click();
            QVERIFY(!d->Session().Holding());
            QCOMPARE(w->Runtime().State().GetFlag(11), 41);
            QVERIFY(!d->Status->text().contains("went another way"));
            p.ctx.breakpoints.Remove(anyKey);
            MessageBoxQt::NextAnswers = {MsgAnswer::Ok};
            Type(w, "look");
            QCOMPARE(w->Runtime().State().GetFlag(11), 6);
            QTest::keyClick(w->Edit1, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(w->Runtime().State().GetFlag(11), 41);
            MessageBoxQt::NextAnswers = {MsgAnswer::Yes};
            QTest::keyClick(w, Qt::Key_Escape);
            ran = true;
        });
        p.windows->mainMenu->Button(MainButton::Test)->click();
        QVERIFY(ran);
    }

    // A Test window that followed the edits and no longer does stays open beside the editors:
    // a change of the game while a line is held gives the line up, and it can be typed again.
    void anEditWhileALineIsHeldGivesTheLineUp() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        p.ctx.breakpoints.Add({Breakpoint::Kind::Condact, 3, 0, 1, std::nullopt});
        TTestUnit* w = p.windows->testUnit.get();
        w->FollowEdits->setChecked(true);
        p.windows->mainMenu->Button(MainButton::Test)->click();  // returns at once
        QTRY_VERIFY(w->isVisible() && !w->Memo1->toPlainText().isEmpty());
        w->FollowEdits->setChecked(false);
        DebugPanel* d = w->Debugger();
        Type(w, "look");
        QVERIFY(d->Session().Holding());
        GameEdit edit(*p.db);
        edit.RemoveMessageAt(0);
        edit.AppendMessage({1, "Grey walls now."});
        p.ctx.history.Record("Change Message 1", std::move(edit));
        QVERIFY(!d->Session().Holding());
        QVERIFY(d->Status->text().startsWith("The game was changed while a line was held"));
        QVERIFY(p.trace.Lines().back().ends_with("given up: the game was changed"));
        QCOMPARE(w->Edit1->text(), QString("LOOK"));
        QTest::keyClick(w->Edit1, Qt::Key_Return);
        QVERIFY(d->Session().Stopped());
        d->ContinueBtn->click();
        QCOMPARE(Count(w->Memo1->toPlainText(), "Grey walls now."), 1);
        // The program closes with the window open beside the editors and a line held.
        w->Edit1->clear();
        Type(w, "look");
        QVERIFY(d->Session().Holding());
        p.Stop();
        QCOMPARE(p.File("tests/last-game.vmt").count("> LOOK\n"), 1);  // the held one is not
    }

    // F9 on the Check window's finding: a breakpoint on the condact it names (MES 40, the
    // second condact), or on the entry when it is about the whole entry; again, gone.
    void f9InTheCheckWindowSetsABreakpointOnTheCondactOrEntry() {
        Program p;
        p.Start();
        vm::gui::WhiteRoomGame(*p.db);
        vm::gui::AnswerLook(*p.db, {{op::DONE, 0, 0}});
        vm::gui::AnswerLook(*p.db, {{op::NEWLINE, 0, 0}, {op::MES, 40, 0}});
        p.windows->mainMenu->Button(MainButton::Check)->click();
        TCheckWindow* c = p.windows->checkWindow.get();
        QVERIFY(QTest::qWaitForWindowExposed(c));
        QVERIFY(vm::gui::Settle([c] { return c->Checking(); }));  // the check in the background
        c->Tree->setCurrentItem(c->Tree->topLevelItem(0));
        QTest::keyClick(c->Tree, Qt::Key_F9);
        QVERIFY2(p.ctx.breakpoints.All().empty(), "a run's own row names no entry");
        QTreeWidgetItem *aboutMes = nullptr, *aboutEntry = nullptr;
        for (int i = 0; i < c->Tree->topLevelItem(0)->childCount(); ++i) {
            QTreeWidgetItem* row = c->Tree->topLevelItem(0)->child(i);
            if (row->text(2).startsWith("MES 40")) aboutMes = row;
            if (row->text(2).startsWith("can never run")) aboutEntry = row;
        }
        QVERIFY(aboutMes && aboutEntry);
        QCOMPARE(aboutMes->text(1), QString("table 3, entry 2 (LOOK *)"));
        c->Tree->setCurrentItem(aboutMes);
        QTest::keyClick(c->Tree, Qt::Key_F9);
        QCOMPARE(p.ctx.breakpoints.All().size(), 1u);
        QCOMPARE(BreakpointText(p.ctx.breakpoints.All()[0]), std::string("condact 3:2:2"));
        QVERIFY(c->Hint->text().startsWith("Breakpoint set: condact 3:2:2"));
        QCOMPARE(p.windows->testUnit->Debugger()->BreakList->count(), 1);
        c->Tree->setCurrentItem(aboutEntry);
        QTest::keyClick(c->Tree, Qt::Key_F9);
        QCOMPARE(BreakpointText(p.ctx.breakpoints.All().back()), std::string("entry 3:2"));
        QTest::keyClick(c->Tree, Qt::Key_F9);
        c->Tree->setCurrentItem(aboutMes);
        QTest::keyClick(c->Tree, Qt::Key_F9);
        QVERIFY(p.ctx.breakpoints.All().empty());
        QCOMPARE(c->Hint->text(), QString("Breakpoint removed: condact 3:2:2"));
    }

    // F9 in the Tests window's coverage: on a never-run entry's heading, the entry; on a line of
    // its listing, that condact; elsewhere, nothing.
    void f9InTheCoverageSetsABreakpointOnTheEntryOrCondact() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        MGameTable t5;
        t5.Number = 5;
        t5.Table.push_back(MGameTableEntry{{{op::PLUS, 11, 1}, {op::DONE, 0, 0}}, 0, 0});
        t5.Table.push_back(MGameTableEntry{{}, 0, 0});  // no condacts: its line names the keys
        p.db->Tables.AppendTable(t5);
        QDir(p.tmp.path()).mkpath("tests");
        QFile f(p.tmp.filePath("tests/look.vmt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("> look\nNothing but white walls.\n");
        f.close();
        p.windows->mainMenu->Button(MainButton::Tests)->click();
        TTestsWindow* w = p.windows->testsWindow.get();
        QTest::mouseClick(w->RunAllBtn, Qt::LeftButton);
        QTRY_VERIFY(!w->Suite().Running() && w->RunAllBtn->isEnabled());
        w->Tabs->setCurrentWidget(w->CoverageView);
        const QStringList lines = w->CoverageView->toPlainText().split(u'\n');
        const int heading = static_cast<int>(lines.indexOf("Table 5, entry 1"));
        const int empty = static_cast<int>(lines.indexOf("Table 5, entry 2"));
        QVERIFY(heading > 0 && empty > heading);
        const auto f9At = [&](int line) {
            w->CoverageView->setTextCursor(
                QTextCursor(w->CoverageView->document()->findBlockByNumber(line)));
            QTest::keyClick(w->CoverageView, Qt::Key_F9);
            return p.ctx.breakpoints.All().empty() ? std::string()
                                                   : BreakpointText(p.ctx.breakpoints.All().back());
        };
        QCOMPARE(f9At(heading), std::string("entry 5:1"));
        QCOMPARE(f9At(heading), std::string());
        QCOMPARE(f9At(heading + 2), std::string("condact 5:1:2"));  // DONE
        QCOMPARE(f9At(heading + 2), std::string());
        QCOMPARE(f9At(empty + 1), std::string("entry 5:2"));  // no condact to stop at
        QCOMPARE(f9At(empty + 1), std::string());
        QCOMPARE(f9At(0), std::string());  // the summary names no entry
        w->close();
    }

    // F9 on an entry line of the Explore window's report: a breakpoint on that entry. A path
    // played from there runs to its end without stopping, and says so; a line typed after it
    // stops.
    void f9InTheExploreReportAndAPathPlayedPastTheBreakpoints() {
        Program p;
        p.Start();
        {
            vm::testing::TinyGame g;
            vm::testing::GardenGame(g);
            *p.db = g.db;
        }
        p.windows->mainMenu->Button(MainButton::Explore)->click();
        TExploreWindow* e = p.windows->exploreWindow.get();
        QVERIFY(QTest::qWaitForWindowExposed(e));
        QTest::mouseClick(e->ExploreBtn, Qt::LeftButton);
        QTRY_VERIFY(e->ExploreBtn->isEnabled() && e->Run().Result());
        const QStringList lines = e->Report->toPlainText().split(u'\n');
        int line = -1;
        for (int i = 0; i < lines.size() && line < 0; ++i)
            if (lines[i].trimmed().startsWith("Table 3, entry 2 ")) line = i;
        QVERIFY2(line >= 0, qPrintable(e->Report->toPlainText()));
        e->Report->setTextCursor(QTextCursor(e->Report->document()->findBlockByNumber(line)));
        QTest::keyClick(e->Report, Qt::Key_F9);
        QCOMPARE(p.ctx.breakpoints.All().size(), 1u);
        QCOMPARE(BreakpointText(p.ctx.breakpoints.All()[0]), std::string("entry 3:2"));

        // The dead end's path is BREAK DOOR, which runs that entry.
        e->Paths->setCurrentRow(1);
        TTestUnit* test = p.windows->testUnit.get();
        bool played = false;
        vm::gui::WhenModal(test, [&] {
            QTRY_VERIFY(test->Memo1->toPlainText().contains("Snap."));
            DebugPanel* d = test->Debugger();
            QVERIFY(!d->Session().Holding());
            bool said = false;
            for (const std::string& t : p.trace.Lines())
                said = said || t.starts_with("Debugger: the path's 1 line played without stops");
            QVERIFY(said);
            Type(test, "break door");
            QVERIFY2(d->Session().Stopped(), "a line typed after the path stops");
            QCOMPARE(d->Session().Stop().reason, std::string("entry 3:2"));
            QCOMPARE(d->Session().Stop().turn, 2u);
            d->ContinueBtn->click();
            QVERIFY(!d->Session().Holding());
            QCOMPARE(Count(test->Memo1->toPlainText(), "BREAK DOOR"), 2);
            played = true;
            MessageBoxQt::NextAnswers = {MsgAnswer::Yes};  // leave the game
            QTest::keyClick(test, Qt::Key_Escape);
        });
        QTest::mouseClick(e->PlayBtn, Qt::LeftButton);
        QVERIFY(played);
        p.Stop();
    }
};

QTEST_MAIN(DebugPanelTest)
#include "DebugPanelTest.moc"
