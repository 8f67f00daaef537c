// The message editor through the real windows: add a message in the text box, see it traced,
// and find it in Project.Msg after shutdown.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>

#include "Harness.h"
#include "app/ProjectSession.h"
#include "app/WindowsQt.h"
#include "editor/AppContext.h"
#include "editor/ChnglocQt.h"
#include "editor/MesmenuQt.h"
#include "platform/ProjectDir.h"
#include "platform/Random.h"
#include "platform/TraceLog.h"
#include "platform/qt/MessageBoxQt.h"

using namespace vm;

// Drives the modal text box from inside its own event loop. A zero-delay timer is queued first,
// then the click opens the box and does not return until the timer's function has filled it and
// accepted it. After that the test checks the message list in memory and the trace. The inner
// block exists to destroy the windows, and Project.Msg is read after it, while the program's
// memory folder is still alive.
class MessageEditorGuiTest : public QObject {
    Q_OBJECT
  private slots:
    void newMessage_isTracedAndSavedToProjectMsg() {
        gui::MemoryProgram p;
        MessageBoxQt::NextAnswers = {MsgAnswer::Ok};  // an unexpected box must not hang
        {
            Windows windows(p.program);
            p.trace.TraceOn = true;
            auto* dlg = qobject_cast<TMessageDlg*>(windows.messageDlg.get());
            QVERIFY(dlg);
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Messages"));
            dlg->show();

            QString label;
            QTimer::singleShot(0, [&label] {
                QWidget* modal = QApplication::activeModalWidget();
                auto* text = qobject_cast<TChangeLocDlg*>(modal);
                // QFAIL leaves just this function, not the test, so the window in the way is
                // closed first; otherwise the click below would never return.
                if (!text) {
                    if (modal) modal->close();
                    QFAIL("the text box is not the active modal window");
                }
                label = text->Label1->text();
                QCOMPARE(text->windowTitle(), QStringLiteral("Add Message"));
                QCOMPARE(text->NumberLabel->text(), QStringLiteral("1"));
                text->TextBox->setPlainText(QStringLiteral("Hello\nworld"));
                text->accept();
            });
            QTest::mouseClick(dlg->NewMessageBtn, Qt::LeftButton);
            QCOMPARE(label, QStringLiteral("Message:"));
            QCOMPARE(windows.changeLocDlg->Label1->text(), QStringLiteral("Message:"));
            // The shared state still says "Location:" although the box showed "Message:", so a
            // later user of that state does not inherit the caption of this command.
            QCOMPARE(p.ctx.changeLoc.Label, std::string("Location:"));
            QCOMPARE(p.db.Messages.MessageList.size(), size_t(1));

            QTest::mouseClick(dlg->ExitBtn, Qt::LeftButton);
            QVERIFY(!dlg->isVisible());
            const auto& lines = p.trace.Lines();
            const std::vector<std::string> expected = {"  New Messages Clicked",
                                                       "    Message entered OK",
                                                       "    Message Entered into List",
                                                       "  Return to menu",
                                                       " ",
                                                       "Return to Main Menu",
                                                       " "};
            QVERIFY(lines.size() >= expected.size());
            // Compares just the last seven lines, so whatever was traced earlier does not matter.
            // The size check before it keeps the iterator from moving in front of the first line.
            QVERIFY(std::equal(expected.begin(), expected.end(), lines.end() - expected.size()));
        }
        // The length is given because the second byte is zero and would end a plain literal. It
        // adds up as 2 + 5 for Hello + 2 for CR LF + 5 for world + 1 = 15; the line feed typed in
        // the box has become CR LF.
        QCOMPARE(p.dir.files.at("Project.Msg"), std::string("\x01\x00Hello\r\nworld\x1a", 15));
        QVERIFY(MessageBoxQt::Shown.empty());
        MessageBoxQt::NextAnswers.clear();
    }
};

QTEST_MAIN(MessageEditorGuiTest)
#include "MessageEditorGuiTest.moc"
