// The Test window over a small game: a game starts each time the window opens, a typed line
// is answered, Escape asks before leaving, and the height stays while the width follows.
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <functional>

#include "Harness.h"
#include "editor/Main.h"
#include "language/Catalogue.h"
#include "runtime/GameRuntime.h"
#include "runtime/TestQt.h"
#include "runtime/TsmcodeQt.h"

using namespace vm;
using vm::gui::AnswerLook;
using vm::gui::Program;
using vm::gui::WhiteRoomGame;

namespace {

// An empty output area gives a list with one empty string, not an empty list, so first() and
// last() hold even then, while size() counts 1.
QStringList Lines(TTestUnit* w) {
    return w->Memo1->toPlainText().split(u'\n');
}

}  // namespace

// Most window tests follow one pattern: fill the database, hand WhenModal a callback, then click
// the Test button. The order matters, because click() comes back only once the modal window has
// closed, so whatever is to happen while it is open must be arranged beforehand. A failing QVERIFY
// inside a callback leaves the callback alone, not the test method.
class TestWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void typedLineIsAnswered() {
        Program p;
        p.Start();
        WhiteRoomGame(*p.db);
        TTestUnit* w = p.windows->testUnit.get();
        // Set as the callback's last step, so checking it after the click shows that the callback
        // ran and got to its end.
        bool ran = false;
        vm::gui::WhenModal(w, [&] {
            QVERIFY(w->isVisible());
            // The window can be visible before its game has written anything, so the first text is
            // waited for before any line is read.
            QTRY_VERIFY(!w->Memo1->toPlainText().isEmpty());
            QStringList lines = Lines(w);
            QCOMPARE(lines.first(), QString("You are in a small white room."));
            QCOMPARE(lines.last(), QString::fromStdString(p.db->IntMessages.GetMessageText(3)));
            // The line above the closing message holds one space; an empty string would not match.
            QCOMPARE(lines.at(lines.size() - 2), QString(" "));

            // The game's own capitals (those vellumark-cli makes); a character the game's set
            // lacks is not taken (a box names it).
            MessageBoxQt::NextAnswers = {MsgAnswer::Ok};
            // Sent as single key events that carry their text, since these characters have no key
            // code of their own. The é becomes É and ÿ becomes Ÿ, the snowman is dropped, and ß
            // stays because it has no single capital in the set: "café ÿ☃ß" ends as "CAFÉ Ÿß".
            for (const QChar c : QString::fromUtf8("caf\u00e9 \u00ff\u2603\u00df"))
                QTest::sendKeyEvent(QTest::Click, w->Edit1, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
            QCOMPARE(w->Edit1->text(), QString::fromUtf8("CAF\u00c9 \u0178\u00df"));
            // The one queued answer has been used up, so a box did come up for the snowman.
            QVERIFY(MessageBoxQt::NextAnswers.empty());
            w->Edit1->clear();
            QTest::keyClicks(w->Edit1, "look");
            QCOMPARE(w->Edit1->text(), QString("LOOK"));
            QTest::keyClick(w->Edit1, Qt::Key_Return);
            QVERIFY(w->Edit1->text().isEmpty());
            lines = Lines(w);
            const qsizetype echo = lines.indexOf("LOOK");
            QVERIFY(echo > 0);
            // No entry of table 3 matches: the reply for a verb the tables do not know.
            QCOMPARE(lines.at(echo + 1),
                     QString::fromStdString(w->Runtime().State().IntMessText(6)));

            // Enter on an empty line does nothing.
            const QString before = w->Memo1->toPlainText();
            QTest::keyClick(w->Edit1, Qt::Key_Return);
            QCOMPARE(w->Memo1->toPlainText(), before);

            // The answer has to be queued before the key is sent: the question is asked and
            // answered inside keyClick. No keeps the window open, and the second Escape, with Yes,
            // closes it.
            MessageBoxQt::NextAnswers = {MsgAnswer::No};
            QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY(w->isVisible());
            QCOMPARE(MessageBoxQt::Shown.back().text,
                     std::string("Do you want to leave the test game?"));
            QVERIFY(MessageBoxQt::Shown.back().buttons == MsgButtons::YesNo);
            MessageBoxQt::NextAnswers = {MsgAnswer::Yes};
            QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY(!w->isVisible());
            ran = true;
        });
        p.windows->mainMenu->Button(MainButton::Test)->click();
        QVERIFY(ran);
        QVERIFY(!w->isVisible());
        bool entered = false;
        // The whole trace is searched, as other lines may have followed this one by the time the
        // window has closed.
        for (const std::string& line : p.trace.Lines()) entered |= line == "Entering TEST";
        QVERIFY(entered);

        // Opening the window again starts a new game: the old lines are gone.
        vm::gui::WhenModal(w, [&] {
            // The old game's lines stay on screen until the new game clears them.
            QTRY_VERIFY(!Lines(w).contains("LOOK"));
            QCOMPARE(Lines(w).first(), QString("You are in a small white room."));
        });
        p.windows->mainMenu->Button(MainButton::Test)->click();
    }

    // A character the game's words cannot hold is not typed, and a box names it.
    void aCharacterWithoutAnEightBitFormIsRefusedWithABox() {
        Program p;
        p.Start();
        WhiteRoomGame(*p.db);
        TTestUnit* w = p.windows->testUnit.get();
        bool ran = false;
        vm::gui::WhenModal(w, [&] {
            QTRY_VERIFY(!w->Memo1->toPlainText().isEmpty());
            // Emptied so that the counts below take in only the boxes raised from here on.
            MessageBoxQt::Shown.clear();
            MessageBoxQt::NextAnswers = {MsgAnswer::Ok};
            QTest::keyClicks(w->Edit1, "lo");
            // Inserted after "LO", the snowman is the third character of "LO☃ok", hence position 3
            // in the message. Only that character is dropped; the rest of the paste stays and is
            // capitalised, which gives "LOOK".
            w->Edit1->insert(QString::fromUtf8("\u2603ok"));  // as a paste puts it in
            QCOMPARE(w->Edit1->text(), QString("LOOK"));
            QCOMPARE(MessageBoxQt::Shown.size(), size_t{1});
            QCOMPARE(MessageBoxQt::Shown[0].text,
                     std::string("The character U+2603 at position 3 cannot be stored in a game "
                                 "text. It was not typed."));
            // A character of the game's set is taken without a word.
            w->Edit1->insert(QString::fromUtf8("\u00e9"));
            QCOMPARE(w->Edit1->text(), QString::fromUtf8("LOOK\u00c9"));
            // Still the one box from the snowman: é was taken as É without another.
            QCOMPARE(MessageBoxQt::Shown.size(), size_t{1});
            ran = true;
            MessageBoxQt::NextAnswers = {MsgAnswer::Yes};
            QTest::keyClick(w, Qt::Key_Escape);
        });
        p.windows->mainMenu->Button(MainButton::Test)->click();
        QVERIFY(ran);
    }

    // A game starts when the window opens, but must not start again when the window merely becomes
    // active after a box has closed. A restart would show by clearing the echoed "LOOK".
    void anyKeyBoxDoesNotStartANewGame() {
        Program p;
        p.Start();
        WhiteRoomGame(*p.db);
        AnswerLook(*p.db, {{op::ANYKEY, 0, 0}, {op::DONE, 0, 0}});
        TTestUnit* w = p.windows->testUnit.get();
        bool ran = false;
        vm::gui::WhenModal(w, [&] {
            QTRY_VERIFY(!w->Memo1->toPlainText().isEmpty());
            MessageBoxQt::NextAnswers = {MsgAnswer::Ok};
            QTest::keyClicks(w->Edit1, "look");
            QTest::keyClick(w->Edit1, Qt::Key_Return);
            QCOMPARE(MessageBoxQt::Shown.back().title, std::string("VLM"));
            // The box closing hands activation back to the window.
            QEvent activate(QEvent::WindowActivate);
            // sendEvent delivers the event before it returns, so the test does not depend on the
            // platform sending an activation of its own.
            QApplication::sendEvent(w, &activate);
            // A restart could come a little later from the event loop, so the loop runs for a
            // while first. Waiting with QTRY_VERIFY would prove nothing, as "LOOK" is already
            // there at the start.
            QTest::qWait(400);
            QVERIFY(Lines(w).contains("LOOK"));
            ran = true;
        });
        p.windows->mainMenu->Button(MainButton::Test)->click();
        QVERIFY(ran);
    }

    // ANYKEY's box says "Press a key...": any key closes it, a key that only modifies others
    // (Shift, Ctrl, Alt) does not.
    void anyKeyBoxClosesOnAnyKey() {
        Program p;
        p.Start();
        WhiteRoomGame(*p.db);
        AnswerLook(*p.db, {{op::ANYKEY, 0, 0}, {op::DONE, 0, 0}});
        TTestUnit* w = p.windows->testUnit.get();
        struct Case {
            const char* name;
            Qt::Key key;
            bool closes;
        };
        // Escape and Enter are listed because a message box handles them by itself; the letter,
        // digit, F1 and modifier cases test the rule for all other keys.
        const Case cases[] = {
            {"a letter", Qt::Key_A, true},
            {"a digit", Qt::Key_5, true},
            {"F1", Qt::Key_F1, true},
            {"Space", Qt::Key_Space, true},
            {"Enter", Qt::Key_Return, true},
            {"Escape", Qt::Key_Escape, true},
            {"Shift alone", Qt::Key_Shift, false},
            {"Ctrl alone", Qt::Key_Control, false},
        };
        vm::gui::WhenModal(w, [&] {
            QTRY_VERIFY(!w->Memo1->toPlainText().isEmpty());
            for (const Case& c : cases) {
                bool boxShown = false, closed = false;
                // No answer is queued here, so a real QMessageBox opens and keyClick with Return
                // blocks in its event loop. The timer is set first and fires inside that loop,
                // where it can reach the box.
                QTimer::singleShot(0, [&] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    if (!box) return;
                    boxShown = true;
                    QTest::keyClick(box, c.key);
                    // Read before the click on OK below, so it tells what the key alone did.
                    closed = !box->isVisible();
                    // After Shift or Ctrl the box is still open and has to be closed here, or the
                    // keyClick that opened it would never return.
                    if (box->isVisible()) box->button(QMessageBox::Ok)->click();
                });
                QTest::keyClicks(w->Edit1, "look");
                QTest::keyClick(w->Edit1, Qt::Key_Return);
                QVERIFY2(boxShown, c.name);
                QVERIFY2(closed == c.closes, c.name);
                // Escape in particular must end only the box and not carry on to the window below
                // it.
                QVERIFY2(w->isVisible(), c.name);
            }
        });
        p.windows->mainMenu->Button(MainButton::Test)->click();
    }

    void endAnsweredNoClosesTheWindow() {
        Program p;
        p.Start();
        WhiteRoomGame(*p.db);
        AnswerLook(*p.db, {{op::END, 0, 0}});
        TTestUnit* w = p.windows->testUnit.get();
        bool closed = false;
        vm::gui::WhenModal(w, [&] {
            QTRY_VERIFY(!w->Memo1->toPlainText().isEmpty());
            MessageBoxQt::NextAnswers = {MsgAnswer::No};
            QTest::keyClicks(w->Edit1, "look");
            QTest::keyClick(w->Edit1, Qt::Key_Return);
            QCOMPARE(MessageBoxQt::Shown.back().title, std::string("END"));
            // Taken inside the callback, right after the answer, so that it shows END itself
            // closing the window. After click() has returned the window is closed in any case.
            closed = !w->isVisible();
        });
        p.windows->mainMenu->Button(MainButton::Test)->click();
        QVERIFY(closed);
    }

    // Table 1 runs as the game starts, so END asks its question before a line can be typed. The
    // answer is therefore queued before the click, and no callback is used, as the window may be
    // gone before one could act.
    void endAtTheStartOfTheGameAnsweredNoClosesTheWindow() {
        Program p;
        p.Start();
        WhiteRoomGame(*p.db);
        MGameTable t1;
        t1.Number = 1;
        t1.Table.push_back(MGameTableEntry{{{op::END, 0, 0}}, 0, 0});
        p.db->Tables.AppendTable(t1);
        TTestUnit* w = p.windows->testUnit.get();
        MessageBoxQt::NextAnswers = {MsgAnswer::No};
        // Should the window stay open, the test must not wait for ever.
        bool stuck = false;
        QTimer guard;
        guard.setSingleShot(true);
        // Runs in the window's own event loop after 5 seconds and ends it, so click() returns and
        // the test fails on stuck instead of hanging.
        QObject::connect(&guard, &QTimer::timeout, w, [&] {
            stuck = true;
            w->done(QDialog::Rejected);
        });
        guard.start(5000);
        p.windows->mainMenu->Button(MainButton::Test)->click();
        QVERIFY(!stuck);
        QVERIFY(!w->isVisible());
        QCOMPARE(MessageBoxQt::Shown.size(), size_t{1});
        QCOMPARE(MessageBoxQt::Shown.back().title, std::string("END"));
    }

    // Every opening after the first puts the window where the first one did, or where the
    // author last moved it.
    void opensWhereItWasLastLeft() {
        Program p;
        p.Start();
        WhiteRoomGame(*p.db);
        TTestUnit* w = p.windows->testUnit.get();
        // Opens the window once and returns where it stood before whileOpen ran. A nullptr makes
        // an empty function, which is skipped. The frame's corner is read because move() also
        // places the frame, so the two can be compared.
        const auto open = [&](const std::function<void()>& whileOpen) {
            QPoint at;
            vm::gui::WhenModal(w, [&] {
                QTRY_VERIFY(!w->Memo1->toPlainText().isEmpty());
                at = w->frameGeometry().topLeft();
                if (whileOpen) whileOpen();
            });
            p.windows->mainMenu->Button(MainButton::Test)->click();
            return at;
        };
        const QPoint first = open(nullptr);
        QCOMPARE(open(nullptr), first);
        // Still the first position, as it is read before the move by (40, 25); the move shows from
        // the next opening on, and stays for the one after.
        QCOMPARE(open([&] { w->move(first + QPoint(40, 25)); }), first);
        QCOMPARE(open(nullptr), first + QPoint(40, 25));
        QCOMPARE(open(nullptr), first + QPoint(40, 25));
    }

    void heightIsHeldAndWrappingFollowsTheWidth() {
        Program p;
        p.Start();
        WhiteRoomGame(*p.db);
        TTestUnit* w = p.windows->testUnit.get();
        vm::gui::WhenModal(w, [&] {
            QTRY_VERIFY(!w->Memo1->toPlainText().isEmpty());
            const int outer = w->frameGeometry().height();
            QCOMPARE(outer, TestWindowOuterHeight);
            const int lines = w->Memo1->VisibleLines();
            QVERIFY(lines > 5);

            // Only the width of 900 is taken; the height of 200 is overruled and the outer height,
            // frame included, stays fixed.
            w->resize(900, 200);
            QCOMPARE(w->frameGeometry().height(), TestWindowOuterHeight);
            QCOMPARE(w->Memo1->width(), w->width());
            QCOMPARE(w->Memo2->width(), w->Memo1->width());
            QCOMPARE(w->Memo1->VisibleLines(), lines);

            // Later text wraps at the new width.
            std::string text;
            // Twelve words of nine letters, each with a blank, make 120 characters: far more lines
            // at a width of 300 than at 900. The growth in lines is a true count only while the
            // output is below its limit, since beyond it old lines leave as new ones come.
            for (int i = 0; i < 12; ++i) text += "wwwwwwwww ";
            qsizetype before = Lines(w).size();
            w->AddText(text, true);
            const qsizetype wide = Lines(w).size() - before;
            w->resize(300, 468);
            QCOMPARE(w->Memo2->width(), 300);
            before = Lines(w).size();
            w->AddText(text, true);
            QVERIFY(Lines(w).size() - before > wide);
            // BG and FG colour the output area.
            w->Runtime().Output.SetBackground(ColourFromCode(1));
            w->Runtime().Output.SetTextColour(ColourFromCode(12));
            // Colours set on the runtime's output reach the widget's palette: code 1 gives a black
            // Base, code 12 a yellow Text.
            QCOMPARE(w->Memo1->palette().color(QPalette::Base), QColor(Qt::black));
            QCOMPARE(w->Memo1->palette().color(QPalette::Text), QColor(0xFF, 0xFF, 0x00));
            // The output never holds more than VisibleLines - 1 lines.
            for (int i = 0; i < 3 * lines; ++i) w->AddText("line", true);
            // Exactly the limit, not just below it: with 20 visible lines, 60 are added and 19
            // remain.
            QCOMPARE(Lines(w).size(), lines - 1);
        });
        p.windows->mainMenu->Button(MainButton::Test)->click();
    }

    void outputAreaShowsExactlyTheModelsLines() {
        Program p;
        p.Start();
        WhiteRoomGame(*p.db);
        TTestUnit* w = p.windows->testUnit.get();
        vm::gui::WhenModal(w, [&] {
            QTRY_VERIFY(!w->Memo1->toPlainText().isEmpty());
            // Compares the whole text of the widget with the lines the runtime's output holds, so
            // a line lost, doubled or out of order in either one shows.
            auto same = [&] {
                QStringList model;
                for (const std::string& line : w->Runtime().Output.Lines())
                    model << QString::fromStdString(line);
                return w->Memo1->toPlainText() == model.join(u'\n');
            };
            // With false the line stays open and the next text continues it; true closes it after
            // the text.
            w->AddText("open", false);
            w->AddText(" and closed", true);
            QVERIFY(same());
            QCOMPARE(Lines(w).last(), QString("open and closed"));
            w->AddText("half", false);
            w->AddText("^^^^^", true);  // the marker's line; the open line stays open
            w->AddText("more", true);
            QVERIFY(same());
            // Text after the marker does not join "half"; it ends up on a line of its own with one
            // leading blank.
            QCOMPARE(Lines(w).last(), QString(" more"));
            w->CLS();
            w->AddText("only", true);
            // After CLS the first text takes the top line, with no empty line left above it.
            QCOMPARE(w->Memo1->toPlainText(), QString("only"));
            w->CLS();
            w->AddText("first", false);
            w->AddText(" line", false);
            QCOMPARE(w->Memo1->toPlainText(), QString("first line"));
            for (int i = 0; i < 100; ++i) w->AddText("line " + std::to_string(i), true);
            QVERIFY(same());
        });
        p.windows->mainMenu->Button(MainButton::Test)->click();
    }

    void wrapBreaksAtWordsAndCutsLongWords() {
        QFont f("Arial");
        f.setPixelSize(13);
        // Measured with the same font, so the width fits "aaaa bbbb" with 2 pixels to spare
        // whatever font stands in for Arial, but has no room for a third word.
        const int w = QFontMetrics(f).horizontalAdvance("aaaa bbbb") + 2;
        using V = std::vector<std::string>;
        // The blank at the break is dropped. The extra parentheses keep the macro from splitting
        // its argument at the comma inside the braces.
        QCOMPARE(WrapToWidth("aaaa bbbb cccc", f, w), (V{"aaaa bbbb", "cccc"}));
        // An empty text is one empty line, not no lines.
        QCOMPARE(WrapToWidth("", f, w), V{""});
        // A width of 0 turns wrapping off and the text comes back whole.
        QCOMPARE(WrapToWidth("aaaa bbbb cccc", f, 0), V{"aaaa bbbb cccc"});
        const V cut = WrapToWidth(std::string(40, 'x'), f, w);
        QVERIFY(cut.size() > 1);
        std::string joined;
        for (const std::string& piece : cut) joined += piece;
        // A word too long for the line is cut without losing a letter or gaining a hyphen: the
        // pieces join to the same 40.
        QCOMPARE(joined, std::string(40, 'x'));
        // Bytes above 0x7F come back as the same bytes.
        QCOMPARE(WrapToWidth("caf\xe9 \x80", f, 500), V{"caf\xe9 \x80"});
    }
};

// Widgets and font metrics need a full QApplication, which this main creates and
// QTEST_GUILESS_MAIN would not.
QTEST_MAIN(TestWindowTest)
#include "TestWindowTest.moc"
