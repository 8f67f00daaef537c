// The Explore window in the real program: the main window's Explore button opens it beside the
// editors, Run searches on its own thread and shows the report, a dead end opens in the Test
// window replayed to its state, the walkthrough is saved into the tests folder as a test that
// passes, and Stop ends a long search without claiming anything.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

#include "Harness.h"
#include "authoring/ExploreWindowQt.h"
#include "authoring/TestRunner.h"
#include "authoring/Transcript.h"
#include "editor/Main.h"
#include "language/Catalogue.h"
#include "runtime/TestQt.h"
#include "runtime/TsmcodeQt.h"

using namespace vm;
using vm::gui::Program;

namespace {

// The white room; OPEN DOOR leads to the garden (2) while flag 100 is clear, BREAK KEY sets it
// for good; PUSH counts flag 101 up to 60,000.
void MakeGame(GameDatabase& db) {
    vm::gui::WhiteRoomGame(db);
    db.Vocabulary.AddWord("OPEN", "Verb", "20");
    db.Vocabulary.AddWord("BREAK", "Verb", "21");
    db.Vocabulary.AddWord("PUSH", "Verb", "22");
    db.Vocabulary.AddWord("DOOR", "Noun", "30");
    db.Vocabulary.AddWord("KEY", "Noun", "31");
    db.Locations.AddLocation(2, "A garden.", ExitArray{});
    db.Messages.MessageList.push_back({1, "Snap."});
    MGameTable& t = db.Tables.TableAt(db.Tables.FindTable(3));
    t.Table.push_back({{{op::ZERO, 100, 0}, {op::GOTO, 2, 0}, {op::DESC, 0, 0}}, 20, 30});
    t.Table.push_back(
        {{{op::ZERO, 100, 0}, {op::SET, 100, 0}, {op::MESSAGE, 1, 0}, {op::DONE, 0, 0}}, 21, 31});
    t.Table.push_back(
        {{{op::LESSTHAN, 101, 60000}, {op::PLUS, 101, 1}, {op::DONE, 0, 0}}, 22, AnyWordStar});
}

TExploreWindow* OpenWindow(Program& p) {
    p.windows->mainMenu->Button(MainButton::Explore)->click();
    TExploreWindow* w = p.windows->exploreWindow.get();
    if (!QTest::qWaitForWindowExposed(w)) return nullptr;
    return w;
}

bool RunAndWait(TExploreWindow* w) {
    QSignalSpy finished(w, &TExploreWindow::Finished);
    QTest::mouseClick(w->RunBtn, Qt::LeftButton);
    return finished.count() > 0 || finished.wait(20000);
}

}  // namespace

class ExploreWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void runShowsTheReportAndSavesTheWalkthrough() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        TExploreWindow* w = OpenWindow(p);
        QVERIFY(w);
        QVERIFY(!w->isModal());
        w->GoalEdit->setText("at 2");
        w->StatesSpin->setValue(500);
        QVERIFY(RunAndWait(w));
        const QString report = w->Report->toPlainText();
        QVERIFY2(report.contains("Walkthrough, the shortest (1 line):\n  OPEN DOOR\n"),
                 qPrintable(report));
        // PUSH counts past the budget: nothing is said never to happen.
        QVERIFY(report.contains("it reached the budget of 500 states (100% used)"));
        QCOMPARE(w->Status->text(), QString("The budget ended the search."));
        QVERIFY(w->SaveBtn->isEnabled());
        QVERIFY(w->RunBtn->isEnabled());
        QVERIFY(!w->StopBtn->isEnabled());

        MessageBoxQt::NextAnswers = {MsgAnswer::Ok};
        QTest::mouseClick(w->SaveBtn, Qt::LeftButton);
        QCOMPARE(MessageBoxQt::Shown.back().text,
                 std::string("The walkthrough was saved as tests/explore-at-2.vmt."));
        const QByteArray saved = p.File("tests/explore-at-2.vmt");
        QVERIFY(saved.startsWith("@seed 0\n"));
        const TranscriptParse t = ParseTranscript(saved.toStdString());
        QVERIFY(t.transcript);
        QVERIFY(RunTranscript(*p.db, *t.transcript, TestRunOptions{}).passed);
    }

    void deadEndOpensInTheTestWindowAtItsState() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        // Without PUSH the space closes: breaking the key is the one dead end.
        p.db->Tables.TableAt(p.db->Tables.FindTable(3)).Table.pop_back();
        TExploreWindow* w = OpenWindow(p);
        QVERIFY(w);
        w->GoalEdit->setText("at 2");
        QVERIFY(RunAndWait(w));
        QCOMPARE(w->Status->text(), QString("The whole state space was searched."));
        QCOMPARE(w->Progress->value(), 1000);
        QCOMPARE(w->DeadEnds->count(), 1);
        QCOMPARE(w->DeadEnds->item(0)->text(),
                 QString("1 after \"BREAK KEY\" at location 1: BREAK KEY"));
        TTestUnit* test = p.windows->testUnit.get();
        bool replayed = false;
        vm::gui::WhenModal(test, [&] {
            QTRY_VERIFY(test->Memo1->toPlainText().contains("Snap."));
            QCOMPARE(test->Runtime().State().GetFlag(100), uint16_t{65500});
            replayed = true;
            MessageBoxQt::NextAnswers = {MsgAnswer::Yes};
            QTest::keyClick(test, Qt::Key_Escape);
        });
        QTest::mouseClick(w->OpenBtn, Qt::LeftButton);
        QVERIFY(replayed);
    }

    void stopEndsTheSearchAsNotClosed() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        TExploreWindow* w = OpenWindow(p);
        QVERIFY(w);
        w->GoalEdit->setText("at 9");
        QSignalSpy finished(w, &TExploreWindow::Finished);
        QVERIFY(w->Run());
        QVERIFY(w->StopBtn->isEnabled());
        QVERIFY(!w->RunBtn->isEnabled());
        QTest::mouseClick(w->StopBtn, Qt::LeftButton);
        QVERIFY(finished.count() > 0 || finished.wait(20000));
        QVERIFY(w->Result());
        QVERIFY(!w->Result()->closed);
        QVERIFY(!w->Report->toPlainText().contains("the game is unwinnable"));
    }

    void badGoalIsRefusedWithABox() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        TExploreWindow* w = OpenWindow(p);
        QVERIFY(w);
        w->GoalEdit->setText("win");
        MessageBoxQt::NextAnswers = {MsgAnswer::Ok};
        QVERIFY(!w->Run());
        QVERIFY(MessageBoxQt::Shown.back().text.find("is none of") != std::string::npos);
        QVERIFY(!w->Running());
    }
};

QTEST_MAIN(ExploreWindowTest)
#include "ExploreWindowTest.moc"
