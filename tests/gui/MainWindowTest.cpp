// The main window started on a real project directory: the Test button's refusal, the Debug
// Window check box and Exit writing every file.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

#include "Harness.h"
#include "editor/AboutQt.h"
#include "editor/DebugQt.h"
#include "editor/Main.h"
#include "runtime/TestQt.h"

using namespace vm;
using vm::gui::Program;

// Starts the desktop program afresh in each test, drives its main window by clicks and keys, and
// judges the result by the trace lines, the recorded message boxes and the project files. Program
// works on a temporary directory; the shutdown-order test uses MemoryProgram instead, whose
// project directory logs writes. The box queue and record are static and outlive a test, and Start
// resets both, so answers for start-up boxes go into Start and later ones are queued after it.
// Files of the editors are written as the windows go, so tests call Stop, or destroy Windows,
// before reading them.
class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void startupShowsTraceWithProgramStart() {
        Program p;
        p.Start();
        QVERIFY(p.windows->debugWindow->isVisible());
        QCOMPARE(p.windows->debugWindow->pos(), QPoint(0, 0));
        QVERIFY(p.trace.TraceOn);
        // The first five loads happen before the trace window exists and trace nothing.
        QCOMPARE(p.trace.Lines().front(), std::string("PROGRAM START"));
        QCOMPARE(p.trace.Lines().at(1), std::string(" "));
        // 13 is the length of "PROGRAM START", so only the window's first line is compared.
        QCOMPARE(p.windows->debugWindow->Memo1->toPlainText().left(13), QString("PROGRAM START"));
        QCOMPARE(p.title.GetTitle(), std::string("Project 1995/6 - Vellumark"));
    }

    void damagedSettingsAreReportedAndStartUpGoesOn() {
        Program p;
        // Two little-endian words, 5 and 2, with the third word cut off. The explicit length is
        // needed because the bytes contain zeros, which would end a plain C string after the first
        // byte.
        p.Start({{"PROJECT.MSC", std::string("\x05\x00\x02\x00", 4)}}, {MsgAnswer::Ok});
        QCOMPARE(MessageBoxQt::Shown.size(), size_t{1});
        QVERIFY(p.windows->mainMenu->isVisible());
        QCOMPARE(p.db->Settings.StartLocation, uint16_t{5});
        QCOMPARE(p.db->Settings.MaxObjects, uint16_t{2});
        QCOMPARE(p.db->Settings.MaxWeight, uint16_t{0});
        QVERIFY(p.HasFile("Project.Int"));  // the later windows were still created and loaded
        p.Stop();
        // The missing weight is written back as a zero word, so the file grows from four bytes to
        // six.
        QCOMPARE(p.File("PROJECT.MSC"), QByteArray("\x05\x00\x02\x00\x00\x00", 6));
    }

    void testButtonRefusedOnNewProject() {
        Program p;
        p.Start();
        MessageBoxQt::NextAnswers = {MsgAnswer::Ok};
        p.windows->mainMenu->Button(MainButton::Test)->click();
        // Start emptied the record before opening the program, so a count of one also shows that
        // start-up raised no box.
        QCOMPARE(MessageBoxQt::Shown.size(), size_t{1});
        QCOMPARE(MessageBoxQt::Shown[0].text, std::string(TestRefusalText));
        QCOMPARE(MessageBoxQt::Shown[0].title, std::string("Error"));
        QVERIFY(MessageBoxQt::Shown[0].icon == MsgIcon::Information);
        QVERIFY(!p.windows->testUnit->isVisible());
        for (const std::string& line : p.trace.Lines()) QVERIFY(line != "Entering TEST");
    }

    void enterPressesTheFocusedButton() {
        Program p;
        p.Start();
        QCOMPARE(p.windows->mainMenu->focusWidget(),
                 p.windows->mainMenu->Button(MainButton::Vocabulary));
        QPushButton* about = p.windows->mainMenu->Button(MainButton::About);
        // Focus begins on Vocabulary; moving it shows that Return follows the focus.
        about->setFocus();
        bool opened = false;
        // Must be scheduled before the key press, which does not return while the dialog is modal.
        // The timer fires inside the dialog's own event loop and then closes it.
        vm::gui::WhenModal(p.windows->aboutBox.get(), [&] { opened = true; });
        QTest::keyClick(about, Qt::Key_Return);
        QVERIFY(opened);
        QCOMPARE(p.trace.Lines().back(), std::string("Showing About Box"));
    }

    void debugCheckBoxTurnsTraceOffAndOn() {
        Program p;
        p.Start();
        QCheckBox* box = p.windows->mainMenu->CheckBox1;
        QVERIFY(box->isChecked());
        box->click();
        QVERIFY(!box->isChecked());
        QVERIFY(!p.trace.TraceOn);
        QVERIFY(!p.windows->debugWindow->isVisible());
        const size_t before = p.trace.Lines().size();
        // With tracing off the line is dropped, not kept for later.
        p.trace.AddText("lost");
        QCOMPARE(p.trace.Lines().size(), before);

        box->click();
        QVERIFY(box->isChecked());
        QVERIFY(p.trace.TraceOn);
        QVERIFY(p.windows->debugWindow->isVisible());
    }

    void traceKeepsTheLinesThatFit() {
        Program p;
        p.Start();
        TDebugWindow& w = *p.windows->debugWindow;
        const int fit = w.LinesThatFit();
        QVERIFY(fit > 5);
        QCOMPARE(p.trace.MaxTraceLines, static_cast<size_t>(fit));
        for (int i = 0; i < fit + 10; ++i) p.trace.AddText("line " + std::to_string(i));
        QCOMPARE(p.trace.Lines().size(), static_cast<size_t>(fit));
        QCOMPARE(p.trace.Lines().back(), "line " + std::to_string(fit + 9));
        // The text box holds one block per line, so it must be trimmed along with the trace.
        QCOMPARE(w.Memo1->document()->blockCount(), fit);

        // A larger font keeps fewer lines.
        QFont big = w.Memo1->font();
        big.setPixelSize(30);
        w.ApplyFont(big);
        QVERIFY(p.trace.MaxTraceLines < static_cast<size_t>(fit));
        // The count is checked after one more line, when the lower limit must have taken effect.
        p.trace.AddText("next");
        QCOMPARE(p.trace.Lines().size(), p.trace.MaxTraceLines);
    }

    // Recording, the trace window and the check mark agree, whichever way the trace window
    // was hidden or shown; one click of the check box always brings it back.
    void traceWindowAndCheckBoxAlwaysAgree() {
        Program p;
        p.Start();
        TDebugWindow& w = *p.windows->debugWindow;
        QCheckBox* box = p.windows->mainMenu->CheckBox1;
        // Reads all three afresh at each call; one string lets a failure show which of them
        // disagrees.
        const auto state = [&] {
            return QString("%1 %2 %3")
                .arg(p.trace.TraceOn ? "on" : "off", w.isVisible() ? "shown" : "hidden",
                     box->isChecked() ? "checked" : "unchecked");
        };
        const QString on = "on shown checked", off = "off hidden unchecked";
        QCOMPARE(state(), on);
        // The close box: the window system asks the window to close.
        QVERIFY(w.windowHandle()->close());
        QCOMPARE(state(), off);
        box->click();
        QCOMPARE(state(), on);
        // A double click on the trace turns it off at once.
        QTest::mouseDClick(w.Memo1->viewport(), Qt::LeftButton);
        QCOMPARE(state(), off);
        box->click();
        QCOMPARE(state(), on);
        box->click();
        QCOMPARE(state(), off);
        box->click();
        QCOMPARE(state(), on);
    }

    void shutdownWritesTheFilesInReverseOrderOfTheirOwners() {
        gui::MemoryProgram p;
        auto windows = std::make_unique<Windows>(p.program);
        // Start-up writes only the default internal messages.
        QCOMPARE(p.dir.writeLog, std::vector<std::string>{"Project.Int"});
        // Forgets the start-up write so that the log holds shutdown's writes alone.
        p.dir.writeLog.clear();
        windows.reset();
        const std::vector<std::string> order = {"Project.Tab", "Project.Int", "Project.Obj",
                                                "Project.Msg", "Project.Loc", "Project.vcb",
                                                "PROJECT.MSC"};
        QCOMPARE(p.dir.writeLog, order);
    }

    void exitWritesAllSevenFiles() {
        Program p;
        p.Start();
        QVERIFY(p.HasFile("Project.Int"));  // the default internal messages, at start-up
        p.windows->mainMenu->Button(MainButton::Exit)->click();
        QVERIFY(!p.windows->mainMenu->isVisible());
        QVERIFY(!p.windows->debugWindow->isVisible());
        // Exit has only hidden the windows as far as checked above; Stop closes the program before
        // the files are read.
        p.Stop();
        // Three zero words: start location, object limit and weight limit of a new project.
        QCOMPARE(p.File("PROJECT.MSC"), QByteArray(6, '\0'));
        for (const char* name :
             {"Project.vcb", "Project.Loc", "Project.Msg", "Project.Obj", "Project.Tab"}) {
            // Checked first because File also returns an empty array for a file that does not
            // exist.
            QVERIFY2(p.HasFile(name), name);
            QVERIFY2(p.File(name).isEmpty(), name);
        }
        QVERIFY(!p.File("Project.Int").isEmpty());
    }
};

// Supplies a main that creates the application object widgets need and runs the private slots as
// tests.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
