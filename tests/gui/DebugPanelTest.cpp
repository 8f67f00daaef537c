// The Test window's Debug panel in the real windows: F9 shows it; a line that reaches a
// breakpoint set in an editor is held (the output area keeps the game before it) and played
// once the panel lets it go; F8 sets a breakpoint on the writer of the line clicked; Ctrl+Z at a
// stop gives the held line up; a change made at a stop reaches the game and the recording says
// so; a mistyped breakpoint or change is a message that changes nothing.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTreeWidget>

#include "Harness.h"
#include "editor/CheckWindowQt.h"
#include "editor/Main.h"
#include "language/Catalogue.h"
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

    // F9 on the Check window's finding about an entry: a breakpoint on that entry; again, gone.
    void f9InTheCheckWindowSetsABreakpointOnTheEntry() {
        Program p;
        p.Start();
        vm::gui::WhiteRoomGame(*p.db);
        vm::gui::AnswerLook(*p.db, {{op::MES, 40, 0}});
        p.windows->mainMenu->Button(MainButton::Check)->click();
        TCheckWindow* c = p.windows->checkWindow.get();
        QVERIFY(QTest::qWaitForWindowExposed(c));
        QVERIFY(vm::gui::Settle([c] { return c->Checking(); }));  // the check in the background
        QTreeWidgetItem* finding = c->Tree->topLevelItem(0)->child(0);
        QCOMPARE(finding->text(1), QString("table 3, entry 1 (LOOK *)"));
        c->Tree->setCurrentItem(c->Tree->topLevelItem(0));
        QTest::keyClick(c->Tree, Qt::Key_F9);
        QVERIFY2(p.ctx.breakpoints.All().empty(), "a run's own row names no entry");
        c->Tree->setCurrentItem(finding);
        QTest::keyClick(c->Tree, Qt::Key_F9);
        QCOMPARE(p.ctx.breakpoints.All().size(), 1u);
        QCOMPARE(BreakpointText(p.ctx.breakpoints.All()[0]), std::string("entry 3:1"));
        QCOMPARE(p.windows->testUnit->Debugger()->BreakList->count(), 1);
        QTest::keyClick(c->Tree, Qt::Key_F9);
        QVERIFY(p.ctx.breakpoints.All().empty());
    }
};

QTEST_MAIN(DebugPanelTest)
#include "DebugPanelTest.moc"
