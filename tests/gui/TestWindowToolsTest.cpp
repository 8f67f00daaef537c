// The Test window's authoring tools in the real window: the game played is kept as
// tests/last-game.vmt when the window closes (and passes when run), a write that fails is a
// warning that does not keep the window open, and clicking a line of the output shows what
// wrote it while the input line keeps the keyboard.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>

#include "Harness.h"
#include "authoring/TestRunner.h"
#include "authoring/Transcript.h"
#include "editor/Main.h"
#include "language/Catalogue.h"
#include "runtime/GameRuntime.h"
#include "runtime/TestQt.h"
#include "runtime/TsmcodeQt.h"

using namespace vm;
using vm::gui::Program;

namespace {

// One room; LOOK answers with a message from table 3's first entry.
void MakeGame(GameDatabase& db) {
    vm::gui::WhiteRoomGame(db);
    db.Messages.MessageList.push_back({1, "Nothing but white walls."});
    vm::gui::AnswerLook(db, {{op::MESSAGE, 1, 0}, {op::DONE, 0, 0}});
}

// Plays LOOK in the Test window and leaves it with Escape and Yes.
void PlayLookAndLeave(Program& p, const std::function<void(TTestUnit*)>& whilePlaying = {}) {
    TTestUnit* w = p.windows->testUnit.get();
    vm::gui::WhenModal(w, [&p, w, whilePlaying] {
        QTRY_VERIFY(!w->Memo1->toPlainText().isEmpty());
        QTest::keyClicks(w->Edit1, "look");
        QTest::keyClick(w->Edit1, Qt::Key_Return);
        if (whilePlaying) whilePlaying(w);
        // Yes to leaving; OK to a warning the closing may show.
        MessageBoxQt::NextAnswers = {MsgAnswer::Yes, MsgAnswer::Ok};
        QTest::keyClick(w, Qt::Key_Escape);
    });
    p.windows->mainMenu->Button(MainButton::Test)->click();
}

}  // namespace

class TestWindowToolsTest : public QObject {
    Q_OBJECT
  private slots:
    void theGamePlayedIsKeptAndPassesWhenRun() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        PlayLookAndLeave(p);
        const QByteArray file = p.File("tests/last-game.vmt");
        QVERIFY(
            file.contains("@seed 1\nYou are in a small white room.\n> LOOK\n"
                          "Nothing but white walls.\n"));
        const TranscriptParse parsed = ParseTranscript(file.toStdString());
        QVERIFY(parsed.transcript);
        QVERIFY(RunTranscript(*p.db, *parsed.transcript, {}).passed);
    }

    // Ctrl+Z takes back the last line: the output is the game's before it, the trace says so,
    // nothing stands to take back past the start, and the recording keeps the lines that stand.
    void ctrlZTakesBackTheLastLineAndTheRecordingKeepsWhatStands() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        TTestUnit* w = p.windows->testUnit.get();
        bool ran = false;
        vm::gui::WhenModal(w, [&] {
            QTRY_VERIFY(!w->Memo1->toPlainText().isEmpty());
            const QString opening = w->Memo1->toPlainText();
            QTest::keyClicks(w->Edit1, "look");
            QTest::keyClick(w->Edit1, Qt::Key_Return);
            const QString afterLook = w->Memo1->toPlainText();
            QTest::keyClicks(w->Edit1, "dance");
            QTest::keyClick(w->Edit1, Qt::Key_Return);
            QVERIFY(w->Memo1->toPlainText() != afterLook);
            const size_t traced = p.trace.Lines().size();

            QTest::keyClick(w->Edit1, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(w->Memo1->toPlainText(), afterLook);
            QCOMPARE(p.trace.Lines().size(), traced + 1);
            QCOMPARE(p.trace.Lines().back(),
                     std::string("Undo: \"DANCE\" taken back; the game played again from its "
                                 "start with the 1 line that stands."));
            // The line being typed stays; Ctrl+Z is not its own undo here.
            QTest::keyClicks(w->Edit1, "lo");
            QTest::keyClick(w->Edit1, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(w->Memo1->toPlainText(), opening);
            QCOMPARE(w->Edit1->text(), QString("LO"));
            QTest::keyClick(w->Edit1, Qt::Key_Z, Qt::ControlModifier);  // nothing stands: a beep
            QCOMPARE(w->Memo1->toPlainText(), opening);
            w->Edit1->clear();
            QTest::keyClicks(w->Edit1, "look");
            QTest::keyClick(w->Edit1, Qt::Key_Return);
            QCOMPARE(w->Memo1->toPlainText(), afterLook);
            MessageBoxQt::NextAnswers = {MsgAnswer::Yes, MsgAnswer::Ok};
            QTest::keyClick(w, Qt::Key_Escape);
            ran = true;
        });
        p.windows->mainMenu->Button(MainButton::Test)->click();
        QVERIFY(ran);
        const QByteArray file = p.File("tests/last-game.vmt");
        QVERIFY(file.contains("> LOOK\nNothing but white walls.\n"));
        QVERIFY(!file.contains("DANCE"));
        QCOMPARE(file.count("> "), 1);
        const TranscriptParse parsed = ParseTranscript(file.toStdString());
        QVERIFY(parsed.transcript);
        QVERIFY(RunTranscript(*p.db, *parsed.transcript, {}).passed);
    }

    // A colour set by the line taken back goes with it.
    void ctrlZTakesBackTheColoursTheLineSet() {
        Program p;
        p.Start();
        vm::gui::WhiteRoomGame(*p.db);
        vm::gui::AnswerLook(*p.db, {{op::BG, 4, 0}, {op::DONE, 0, 0}});
        TTestUnit* w = p.windows->testUnit.get();
        bool ran = false;
        vm::gui::WhenModal(w, [&] {
            QTRY_VERIFY(!w->Memo1->toPlainText().isEmpty());
            const std::optional<Rgb> before = w->Runtime().Output.Background;
            QTest::keyClicks(w->Edit1, "look");
            QTest::keyClick(w->Edit1, Qt::Key_Return);
            QVERIFY(w->Runtime().Output.Background != before);
            QTest::keyClick(w->Edit1, Qt::Key_Z, Qt::ControlModifier);
            QVERIFY(w->Runtime().Output.Background == before);
            MessageBoxQt::NextAnswers = {MsgAnswer::Yes, MsgAnswer::Ok};
            QTest::keyClick(w, Qt::Key_Escape);
            ran = true;
        });
        p.windows->mainMenu->Button(MainButton::Test)->click();
        QVERIFY(ran);
    }

    void aFailedWriteWarnsAndTheWindowStillCloses() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        QFile blocker(p.tmp.filePath("tests"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        MessageBoxQt::Shown.clear();
        PlayLookAndLeave(p);
        QVERIFY(!p.windows->testUnit->isVisible());
        QVERIFY(!MessageBoxQt::Shown.empty());
        QCOMPARE(MessageBoxQt::Shown.back().text,
                 std::string("The game just played was not recorded as tests/last-game.vmt: "
                             "cannot write tests/last-game.vmt: tests is not a folder"));
        QVERIFY(MessageBoxQt::Shown.back().icon == MsgIcon::Warning);
    }

    void clickingALineShowsItsWriterAndTypingGoesOn() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        bool ran = false;
        PlayLookAndLeave(p, [&](TTestUnit* w) {
            const QStringList lines = w->Memo1->toPlainText().split(u'\n');
            const qsizetype reply = lines.indexOf("Nothing but white walls.");
            QVERIFY(reply > 0);
            QTextCursor c(w->Memo1->document()->findBlockByNumber(static_cast<int>(reply)));
            const QPoint at = w->Memo1->cursorRect(c).center();
            QTest::mouseClick(w->Memo1->viewport(), Qt::LeftButton, {}, at);
            QVERIFY(w->Explanation->isVisible());
            QVERIFY(w->Explanation->text().startsWith(
                "table 3, entry 1, condact 1: MESSAGE 1\n> LOOK"));
            QVERIFY(w->Explanation->geometry().top() > at.y());
            QVERIFY(w->Edit1->hasFocus());

            QTest::keyClicks(w->Edit1, "l");
            QVERIFY(!w->Explanation->isVisible());
            w->Edit1->clear();

            // Below the last line there is nothing to explain.
            QTest::mouseClick(w->Memo1->viewport(), Qt::LeftButton, {},
                              QPoint(5, w->Memo1->viewport()->height() - 3));
            QVERIFY(!w->Explanation->isVisible());
            ran = true;
        });
        QVERIFY(ran);
    }
};

QTEST_MAIN(TestWindowToolsTest)
#include "TestWindowToolsTest.moc"
