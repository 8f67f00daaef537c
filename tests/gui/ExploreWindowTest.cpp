// The Explore window offscreen: a goal that cannot be read, a search with its report and paths,
// a dead end's path replayed in the Test window, and a path saved as a test.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "Harness.h"
#include "authoring/ExploreRun.h"
#include "authoring/GardenGame.h"
#include "editor/ExploreWindowQt.h"
#include "editor/Main.h"
#include "language/Catalogue.h"
#include "runtime/TestQt.h"
#include "runtime/TsmcodeQt.h"

using namespace vm;
using vm::gui::Program;
using vm::testing::C;

namespace {

// The garden game (a walkthrough and a dead end) as the program's game.
void GardenGame(GameDatabase& db) {
    vm::testing::TinyGame g;
    vm::testing::GardenGame(g);
    db = g.db;
}

TExploreWindow* OpenExplore(Program& p) {
    p.windows->mainMenu->Button(MainButton::Explore)->click();
    TExploreWindow* w = p.windows->exploreWindow.get();
    return QTest::qWaitForWindowExposed(w) ? w : nullptr;
}

}  // namespace

class ExploreWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void aGoalThatCannotBeReadIsSaidAndNothingRuns() {
        Program p;
        p.Start();
        GardenGame(*p.db);
        TExploreWindow* w = OpenExplore(p);
        QVERIFY(w);
        QVERIFY(!w->isModal());
        w->GoalEdit->setText("fly away");
        MessageBoxQt::NextAnswers = {MsgAnswer::Ok};
        QTest::mouseClick(w->ExploreBtn, Qt::LeftButton);
        QVERIFY(MessageBoxQt::Shown.back().text.starts_with("The goal cannot be read: "));
        QVERIFY(!w->Run().Running());
        QVERIFY(w->ExploreBtn->isEnabled());
        p.Stop();
    }

    void aSearchShowsItsReportAndAPathPlaysInTheTestWindow() {
        Program p;
        p.Start();
        GardenGame(*p.db);
        TExploreWindow* w = OpenExplore(p);
        QVERIFY(w);
        QTest::mouseClick(w->ExploreBtn, Qt::LeftButton);
        QTRY_VERIFY(w->ExploreBtn->isEnabled() && w->Run().Result());
        QVERIFY(!w->StopBtn->isEnabled());
        QVERIFY(w->Report->toPlainText().contains("Dead ends: "));
        QCOMPARE(w->Paths->count(), 2);
        QCOMPARE(w->Paths->item(0)->text(), QString("Walkthrough to end (2 lines)"));
        QVERIFY(w->PlayBtn->isEnabled());

        // The dead end's path, replayed: the Test window opens in the state it leads to.
        w->Paths->setCurrentRow(1);
        TTestUnit* test = p.windows->testUnit.get();
        bool played = false;
        vm::gui::WhenModal(test, [&] {
            QTRY_VERIFY(test->Memo1->toPlainText().contains("Snap."));
            QVERIFY(test->Memo1->toPlainText().contains("BREAK DOOR"));
            played = true;
            MessageBoxQt::NextAnswers = {MsgAnswer::Yes};  // leave the game
            QTest::keyClick(test, Qt::Key_Escape);
        });
        QTest::mouseClick(w->PlayBtn, Qt::LeftButton);
        QVERIFY(played);

        // Saved as a test; a second save asks before it replaces the file.
        MessageBoxQt::NextAnswers = {MsgAnswer::Ok};
        QTest::mouseClick(w->SaveBtn, Qt::LeftButton);
        QCOMPARE(MessageBoxQt::Shown.back().text,
                 std::string("Saved as tests/explore-dead-end-1.vmt."));
        QVERIFY(p.File("tests/explore-dead-end-1.vmt").contains("> BREAK DOOR\nSnap.\n"));
        MessageBoxQt::NextAnswers = {MsgAnswer::No};
        QTest::mouseClick(w->SaveBtn, Qt::LeftButton);
        QCOMPARE(MessageBoxQt::Shown.back().text,
                 std::string("tests/explore-dead-end-1.vmt exists already. Replace it?"));
        p.Stop();
    }

    // After an edit the results are older than the game: the window says so, a path plays
    // only as far as the game still answers it, and saving it asks first.
    void aStaleRunSaysSoAndPlaysOnlyWhatStillHolds() {
        Program p;
        p.Start();
        GardenGame(*p.db);
        TExploreWindow* w = OpenExplore(p);
        QVERIFY(w);
        QTest::mouseClick(w->ExploreBtn, Qt::LeftButton);
        QTRY_VERIFY(w->ExploreBtn->isEnabled() && w->Run().Result());
        QVERIFY(w->StaleLabel->isHidden());

        GameEdit edit(*p.db);
        edit.SetLocationText(1, "A lawn.");  // the garden, which OPEN DOOR describes
        p.ctx.history.Record("Modify Location 2", std::move(edit));
        QVERIFY(!w->StaleLabel->isHidden());
        QVERIFY(w->StaleLabel->text().startsWith("The game has changed since this exploration"));

        w->Paths->setCurrentRow(0);  // the walkthrough: OPEN DOOR, WIN
        TTestUnit* test = p.windows->testUnit.get();
        bool played = false;
        vm::gui::WhenModal(test, [&] {
            QTRY_VERIFY(test->Memo1->toPlainText().contains("A lawn."));
            QVERIFY(!test->Memo1->toPlainText().contains("WIN"));
            played = true;
            MessageBoxQt::NextAnswers = {MsgAnswer::Yes};  // leave the game
            QTest::keyClick(test, Qt::Key_Escape);
        });
        MessageBoxQt::NextAnswers = {MsgAnswer::Ok};  // the note
        MessageBoxQt::Shown.clear();
        QTest::mouseClick(w->PlayBtn, Qt::LeftButton);
        QVERIFY(played);
        QCOMPARE(MessageBoxQt::Shown.front().text,
                 std::string("The game has changed since this exploration: the reply to line 1 "
                             "(OPEN DOOR) is not the one it saw, so the path is played up to "
                             "that line only."));

        MessageBoxQt::NextAnswers = {MsgAnswer::No};
        QTest::mouseClick(w->SaveBtn, Qt::LeftButton);
        QVERIFY(MessageBoxQt::Shown.back().text.starts_with(
            "The game has changed since this exploration. The test would expect"));
        QVERIFY(MessageBoxQt::Shown.back().defaultNo);
        QVERIFY(!p.HasFile("tests/explore-walkthrough.vmt"));

        // A new search is of the game as it is.
        QTest::mouseClick(w->ExploreBtn, Qt::LeftButton);
        QTRY_VERIFY(w->ExploreBtn->isEnabled() && w->Run().Result());
        QVERIFY(w->StaleLabel->isHidden());
        p.Stop();
    }

    void stopEndsTheSearchWithTheReportOfWhatItSearched() {
        Program p;
        p.Start();
        // Two counters that are shown (so every value is a state of its own): a space no search
        // closes before the Stop below.
        vm::testing::TinyGame g;
        vm::testing::GardenGame(g);
        g.Word("PUSH", "Verb", 23);
        g.Word("PULL", "Verb", 24);
        for (uint16_t verb : {uint16_t{23}, uint16_t{24}}) {
            const uint16_t flag = verb == 23 ? 101 : 102;
            g.Entry(3, verb, AnyWordStar, {C(op::PLUS, flag, 1), C(op::PRINT, flag), C(op::DONE)});
            g.Entry(2, AnyWordStar, AnyWordStar, {C(op::EQ, flag, 60000), C(op::GOTO, 1)});
        }
        *p.db = g.db;
        TExploreWindow* w = OpenExplore(p);
        QVERIFY(w);
        QTest::mouseClick(w->ExploreBtn, Qt::LeftButton);
        QVERIFY(w->StopBtn->isEnabled());
        QTest::mouseClick(w->StopBtn, Qt::LeftButton);
        QTRY_VERIFY(w->ExploreBtn->isEnabled() && w->Run().Result());
        QVERIFY(w->Run().Result()->stopped);
        const QString report = w->Report->toPlainText();
        QVERIFY(
            report.contains("Stopped: the search was stopped before the state space was closed"));
        QVERIFY(!report.contains("never runnable"));
        QVERIFY(!report.contains("never shown"));
        QVERIFY(!report.contains("game is unwinnable"));
        QVERIFY(w->StatusLabel->text().startsWith("Stopped. "));
        p.Stop();
    }
};

QTEST_MAIN(ExploreWindowTest)
#include "ExploreWindowTest.moc"
