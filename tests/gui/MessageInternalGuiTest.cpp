// The internal message editor through the real windows: a new internal message typed into
// TModifyMessage reaches Project.Int after shutdown, and a View stops at Cancel.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "Harness.h"
#include "app/ProjectSession.h"
#include "app/WindowsQt.h"
#include "editor/AppContext.h"
#include "editor/IntdlgQt.h"
#include "editor/MdIntMsgQt.h"
#include "platform/ProjectDir.h"
#include "platform/Random.h"
#include "platform/TraceLog.h"
#include "platform/qt/MessageBoxQt.h"

using namespace vm;

namespace {

// Plays both sides of a modal dialog: the test clicks a button, and a timer queued beforehand
// finds the open TModifyMessage through the helper here and answers it. The helper returns null
// after closing a modal window of another kind, so callers must check the result before use. The
// test first adds a message, then starts a View and cancels it, and reads the saved file once the
// inner block has destroyed the windows.
TModifyMessage* ActiveModify() {
    QWidget* modal = QApplication::activeModalWidget();
    auto* dlg = qobject_cast<TModifyMessage*>(modal);
    if (!dlg && modal) modal->close();  // never leave the test hanging in a modal loop
    return dlg;
}

}  // namespace

class MessageInternalGuiTest : public QObject {
    Q_OBJECT
  private slots:
    void newInternalMessage_isSavedToProjectInt() {
        gui::MemoryProgram p;
        MessageBoxQt::NextAnswers = {MsgAnswer::Ok};  // an unexpected box must not hang
        {
            Windows windows(p.program);
            auto* dlg = qobject_cast<TIntMsgDlg*>(windows.intMsgDlg.get());
            QVERIFY(dlg);
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Internal Messages"));
            // The count before the click fixes the numbers used below: with 53 messages present,
            // the new one must get 54.
            QCOMPARE(p.db.IntMessages.Count(), 53);
            dlg->show();

            QString caption, number;
            QTimer::singleShot(0, [&] {
                TModifyMessage* m = ActiveModify();
                // QFAIL returns from this function alone. The helper has already closed a wrong
                // window, so the click can return and the test goes on to its own checks.
                if (!m) QFAIL("TModifyMessage is not the active modal window");
                caption = m->windowTitle();
                number = m->MesgNum->text();
                QTest::keyClicks(m->Edit1, QStringLiteral("You feel sleepy."));
                m->accept();
            });
            QTest::mouseClick(dlg->NewMessageBtn, Qt::LeftButton);
            QCOMPARE(caption, QStringLiteral("Add a new Message"));
            QCOMPARE(number, QStringLiteral("54"));
            QCOMPARE(p.db.IntMessages.GetMessageText(54), std::string("You feel sleepy."));

            int shown = 0;
            // This timer fires once and answers one dialog. If the walk went on after the Cancel,
            // the next dialog would have nothing to close it and the click would not return.
            QTimer::singleShot(0, [&] {
                TModifyMessage* m = ActiveModify();
                if (!m) QFAIL("TModifyMessage is not the active modal window");
                ++shown;
                caption = m->GroupBox1->title();
                m->reject();  // Cancel stops the sequence
            });
            QTest::mouseClick(dlg->ViewMessagesBtn, Qt::LeftButton);
            QCOMPARE(shown, 1);
            QCOMPARE(caption, QStringLiteral("Message Text:"));
            QTest::mouseClick(dlg->ExitBtn, Qt::LeftButton);
            QVERIFY(!dlg->isVisible());
        }
        const std::string& file = p.dir.files.at("Project.Int");
        // Compares just the end of the file, where the new message must follow number 53 as
        // number, space, text and CR LF. The earlier messages are not pinned here.
        QVERIFY(file.ends_with("53 You can't, you're wearing the _\r\n54 You feel sleepy.\r\n"));
        QVERIFY(MessageBoxQt::Shown.empty());
        MessageBoxQt::NextAnswers.clear();
    }
};

QTEST_MAIN(MessageInternalGuiTest)
#include "MessageInternalGuiTest.moc"
