// The desktop program writes a change about two seconds after the author made it (here after
// 50 ms), without waiting for the close, and writes nothing while a test game runs modally
// (one that follows the edits lets them be saved).
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "Harness.h"
#include "app/BackgroundSave.h"
#include "app/BackgroundSaveQt.h"
#include "editor/Main.h"
#include "runtime/TestQt.h"

using namespace vm;
using vm::gui::Program;

class BackgroundSaveGuiTest : public QObject {
    Q_OBJECT
  private slots:
    void aChangeReachesTheDiskWhileTheProgramRuns() {
        Program p;
        p.Start();
        std::unique_ptr<BackgroundSaveQt> when;
        BackgroundSave save(*p.session, *p.dir, p.box, [&when] { when->Wake(); });
        save.Baseline();
        when = std::make_unique<BackgroundSaveQt>(save, p.windows->testUnit.get(), 50);
        QVERIFY(!p.HasFile("Project.vcb"));

        p.db->Vocabulary.AddWord("LAMP", "Noun", "20");             // as an editor command would
        QTest::keyClick(p.windows->mainMenu.get(), Qt::Key_Shift);  // the author's key
        QTRY_COMPARE(p.File("Project.vcb"), QByteArray("LAMP 20 Noun\r\n"));
        QVERIFY(!p.HasFile("Project.Loc"));  // unchanged stores are not written

        // A test game: its ABILITY-like change of the settings waits for the close.
        p.db->Locations.AddLocation(1, "A room.", ExitArray{});
        MGameTable t;
        t.Number = 3;
        p.db->Tables.AppendTable(t);
        p.db->Settings.StartLocation = 1;
        QTest::keyClick(p.windows->mainMenu.get(), Qt::Key_Shift);
        QTRY_VERIFY(p.HasFile("PROJECT.MSC"));
        const QByteArray settings = p.File("PROJECT.MSC");
        TTestUnit* w = p.windows->testUnit.get();
        vm::gui::WhenModal(w, [&] {
            QTRY_VERIFY(w->isVisible());
            p.db->Settings.MaxWeight = 9;
            QTest::keyClick(w->Edit1, Qt::Key_A);
            QTest::qWait(200);
            QCOMPARE(p.File("PROJECT.MSC"), settings);
        });
        p.windows->mainMenu->Button(MainButton::Test)->click();
        QTest::keyClick(p.windows->mainMenu.get(), Qt::Key_Shift);
        QTest::qWait(200);
        QCOMPARE(p.File("PROJECT.MSC"), settings);

        // A Test window that follows the edits stays open beside the editors: their changes
        // reach the disk while it is open.
        w->FollowEdits->setChecked(true);
        p.windows->mainMenu->Button(MainButton::Test)->click();
        QVERIFY(w->isVisible());
        p.db->Vocabulary.AddWord("ROPE", "Noun", "21");
        QTest::keyClick(w->Edit1, Qt::Key_Shift);
        QTRY_VERIFY(p.File("Project.vcb").contains("ROPE 21 Noun"));
        w->done(QDialog::Rejected);

        save.Finish();
        when.reset();
        p.Stop();
        QCOMPARE(p.File("PROJECT.MSC"), QByteArray("\x01\x00\x00\x00\x09\x00", 6));
    }
};

QTEST_MAIN(BackgroundSaveGuiTest)
#include "BackgroundSaveGuiTest.moc"
