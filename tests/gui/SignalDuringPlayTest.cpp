// A termination signal (a logout, `kill`) while the author plays in the Test window shuts the
// program down without asking anything and without waiting for an answer.
#include <QPushButton>
#include <csignal>

#include "Harness.h"
#include "editor/Main.h"
#include "platform/qt/SignalsQt.h"
#include "runtime/TestQt.h"

using namespace vm;
using vm::gui::Program;

class SignalDuringPlayTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { ResetTerminationRequested(); }

    void signalWithTheTestWindowOpen_leavesWithoutTheQuestion() {
        Program p;
        p.Start();
        p.db->Vocabulary.AddWord("LOOK", "Verb", "1");
        p.db->Locations.AddLocation(1, "A small white room.", ExitArray{});
        MGameTable t;
        t.Number = 3;
        p.db->Tables.AppendTable(t);
        p.db->Settings.StartLocation = 1;
        QuitOnTerminationSignals(qApp);

        TTestUnit* w = p.windows->testUnit.get();
        bool played = false;
        QTimer::singleShot(0, [&] { p.windows->mainMenu->Button(MainButton::Test)->click(); });
        vm::gui::WhenModal([&] {
            QTRY_VERIFY(w->isVisible());
            played = true;
            std::raise(SIGTERM);
        });
        MessageBoxQt::Shown.clear();
        QApplication::exec();  // the signal ends every loop, the Test window's and this one
        QVERIFY(played);
        QVERIFY(TerminationRequested());
        for (const auto& shown : MessageBoxQt::Shown)
            QVERIFY2(shown.text != "Do you want to leave the test game?", shown.text.c_str());

        p.Stop();
        for (const char* name : {"PROJECT.MSC", "Project.vcb", "Project.Loc", "Project.Msg",
                                 "Project.Obj", "Project.Int", "Project.Tab"})
            QVERIFY2(p.HasFile(name), name);
        QCOMPARE(p.File("Project.vcb"), QByteArray("LOOK 1 Verb\r\n"));
    }

    void boxesDuringASignalShutdown_goToStandardErrorAndDoNotWait() {
        MessageBoxQt box;
        MessageBoxQt::NextAnswers.clear();
        MessageBoxQt::Shown.clear();
        BeginSignalShutdown();
        // No queued answer and no one to click: a real box would wait here for ever.
        QVERIFY(box.Show("Project.Tab could not be written.", "Save Error", MsgIcon::Warning,
                         MsgButtons::Ok) == MsgAnswer::Ok);
        QVERIFY(box.Show("Leave?", "Project", MsgIcon::Question, MsgButtons::YesNo) ==
                MsgAnswer::No);
        QVERIFY(box.Show("Go on?", "Project", MsgIcon::Question, MsgButtons::OkCancel) ==
                MsgAnswer::Cancel);
        QCOMPARE(MessageBoxQt::Shown.size(), size_t(3));
        QCOMPARE(MessageBoxQt::Shown.front().title, std::string("Save Error"));
    }
};

QTEST_MAIN(SignalDuringPlayTest)
#include "SignalDuringPlayTest.moc"
