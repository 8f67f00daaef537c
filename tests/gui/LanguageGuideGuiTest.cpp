// The guide to the game language in the program: F1 or the Language Guide button of the main
// window, and F1 or Help in the entry box, open it beside the editors; a refused entry text
// gets the hint below it in the entry box.
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTextBrowser>
#include <QWindow>
#include <QtTest>

#include "Harness.h"
#include "editor/ActionsQt.h"
#include "editor/GuideQt.h"
#include "editor/Main.h"
#include "platform/qt/ResourcesQt.h"

using namespace vm;

namespace {
// With VM_SCREENSHOT_DIR set (under a virtual X server), the screen is grabbed.
void Grab(const char* name) {
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QTest::qWait(400);
    QProcess::execute("import", {"-window", "root", dir + "/" + name});
}
// With VM_LOOK_DIR set, a window is saved as a picture there for a look by eye.
void Snapshot(QWidget* w, const char* name) {
    const QString dir = qEnvironmentVariable("VM_LOOK_DIR");
    if (!dir.isEmpty()) w->grab().save(dir + "/" + name + ".png");
}
}  // namespace

class LanguageGuideGuiTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitResources(); }

    void f1AndTheButton_openTheGuideBesideTheMainWindow() {
        gui::Program p;
        p.Start();
        TGuideWindow* guide = p.windows->guideWindow.get();
        QVERIFY(!guide->isVisible());
        QTest::keyClick(p.windows->mainMenu.get(), Qt::Key_F1);
        QVERIFY(QTest::qWaitForWindowExposed(guide));
        QVERIFY(!guide->parentWidget());
        QCOMPARE(guide->windowHandle()->transientParent(), nullptr);
        // The Markdown of docs/LANGUAGE.md, built in, as headings and tables.
        const QString text = guide->Browser()->toPlainText();
        QVERIFY(text.contains("The turn, in order"));
        QVERIFY(text.contains("Exits are taken before table 3"));
        QVERIFY(!text.contains("## "));
        QVERIFY(text.contains("LISTOBJ"));
        Grab("guide.png");
        guide->hide();
        p.windows->mainMenu->Button(MainButton::Guide)->click();
        QVERIFY(guide->isVisible());
        p.Stop();
    }

    void aRefusedEntry_getsItsHint_andF1InTheBoxOpensTheCondacts() {
        gui::MemoryProgram p;
        p.dir.files["Project.Vcb"] = "LOOK 7 Verb\r\n";
        MessageBoxQt::Shown.clear();
        // The "no tables yet" notice, "Table Created" and the refusal.
        MessageBoxQt::NextAnswers = {MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Ok};
        Windows windows(p.program);
        TActDlg* dlg = windows.actDlg.get();
        dlg->show();
        QTest::mouseClick(dlg->NewTable, Qt::LeftButton);
        bool sawHint = false;
        QTimer::singleShot(0, [&] {
            auto* words = qobject_cast<TNewEntryDlg*>(QApplication::activeModalWidget());
            if (!words) return;
            words->VerbBox->setText("LOOK");
            words->NounBox->setText("*");
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<TEnterEntryDlg*>(QApplication::activeModalWidget());
                if (!box) return;
                QVERIFY(box->HintLabel->isHidden());
                box->Edit1->setText("SAY 12");
                QTest::mouseClick(box->OkButton, Qt::LeftButton);
                QCOMPARE(MessageBoxQt::Shown.back().text, std::string("SAY not matched"));
                QVERIFY(box->isVisible());
                QVERIFY(!box->HintLabel->isHidden());
                QVERIFY2(box->HintLabel->text().startsWith(
                             "SAY is not a condact. Nearest: MESSAGE message, MES message"),
                         qPrintable(box->HintLabel->text()));
                Snapshot(box, "entry-hint");
                QTest::keyClick(box->Edit1, Qt::Key_F1);
                TGuideWindow* guide = windows.guideWindow.get();
                QVERIFY(guide->isVisible());
                QCOMPARE(guide->Browser()->textCursor().selectedText(),
                         QStringLiteral("Every condact"));
                Grab("guide-entry-hint.png");
                guide->hide();
                QTest::mouseClick(box->HelpButton, Qt::LeftButton);
                QVERIFY(guide->isVisible());
                guide->hide();
                sawHint = true;
                box->reject();
            });
            QTest::mouseClick(words->OkButton, Qt::LeftButton);
        });
        QTest::mouseClick(dlg->AddEntry, Qt::LeftButton);
        QVERIFY(sawHint);
        MessageBoxQt::NextAnswers.clear();
    }
};

QTEST_MAIN(LanguageGuideGuiTest)
#include "LanguageGuideGuiTest.moc"
