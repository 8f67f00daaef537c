// The main window's status line of the tests and checks that run by themselves: it follows
// an edit and its Undo, says the first failure, and a click opens the Tests window (a test
// failed) or the Check window.
#include <QDir>
#include <QPushButton>
#include <QTreeWidget>

#include "Harness.h"
#include "app/WindowsQt.h"
#include "authoring/TestSuite.h"
#include "editor/AutoRunQt.h"
#include "editor/CheckWindowQt.h"
#include "editor/History.h"
#include "editor/TestsWindowQt.h"
#include "editor/UndoQt.h"
#include "language/Catalogue.h"

using namespace vm;
using vm::gui::Program;

class AutoRunStatusTest : public QObject {
    Q_OBJECT
  private slots:
    void followsTheEditsAndOpensTheWindowOfTheFailure() {
        Program p;
        QDir(p.tmp.path()).mkpath("tests");
        QFile f(p.tmp.filePath("tests/look.vmt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("> look\nNothing but white walls.\n");
        f.close();
        p.Start();
        vm::gui::WhiteRoomGame(*p.db);
        p.db->Messages.MessageList.push_back({1, "Nothing but white walls."});
        vm::gui::AnswerLook(*p.db, {{op::MESSAGE, 1, 0}, {op::DONE, 0, 0}});
        AutoRunStatusQt* status = p.windows->autoRunStatus;
        QVERIFY(status->isVisible());
        QVERIFY(status->y() > p.windows->mainMenu->Undo()->y());

        // The game as built is checked once the edit after it settles.
        {
            GameEdit edit(*p.db);
            edit.ChangeIntMessage(4, "Pardon?");
            p.ctx.history.Record("Change Internal Message 4", std::move(edit));
        }
        QTRY_VERIFY_WITH_TIMEOUT(status->toolTip().startsWith("1 test passes · no errors"), 5000);

        // A test file written while the program runs (here by another program) is run, and
        // one taken away is no longer counted.
        QFile wrong(p.tmp.filePath("tests/wrong.vmt"));
        QVERIFY(wrong.open(QIODevice::WriteOnly));
        wrong.write("> look\nA dragon.\n");
        wrong.close();
        QTRY_VERIFY_WITH_TIMEOUT(status->toolTip().startsWith("wrong.vmt fails at turn 1 (line "
                                                              "1) · 1 of 2 tests pass"),
                                 5000);
        QVERIFY(wrong.remove());
        QTRY_VERIFY_WITH_TIMEOUT(status->toolTip().startsWith("1 test passes · no errors"), 5000);

        // The message LOOK shows is taken away: the test fails and the checker says why.
        {
            GameEdit edit(*p.db);
            edit.RemoveMessageAt(0);
            p.ctx.history.Record("Delete Message 1", std::move(edit));
        }
        QTRY_VERIFY_WITH_TIMEOUT(
            status->toolTip().startsWith("look.vmt fails at turn 1 (line 1) · 0 of 1 test "
                                         "passes · 1 error"),
            5000);
        QTest::mouseClick(status, Qt::LeftButton);
        TTestsWindow* tests = p.windows->testsWindow.get();
        QVERIFY(tests->isVisible());
        QTRY_VERIFY(!tests->Suite().Running() && tests->RunAllBtn->isEnabled());
        QCOMPARE(tests->Files->topLevelItem(0)->text(1), QString("FAILED"));
        tests->hide();

        // Undone, the test passes again and a click shows the checker's findings.
        p.ctx.history.Undo(*p.db, p.ctx.trace);
        QTRY_VERIFY_WITH_TIMEOUT(status->toolTip().startsWith("1 test passes · no errors"), 5000);
        const size_t runs = p.windows->checkWindow->Runs().Runs().size();
        QTest::mouseClick(status, Qt::LeftButton);
        QVERIFY(p.windows->checkWindow->isVisible());
        QTRY_VERIFY(p.windows->checkWindow->Runs().Runs().size() > runs);
        p.Stop();
    }
};

QTEST_MAIN(AutoRunStatusTest)
#include "AutoRunStatusTest.moc"
