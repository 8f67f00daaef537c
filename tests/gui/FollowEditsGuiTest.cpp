// The Test window following the edits: checked, it opens beside the editors and a change of
// the game plays it again a moment later, the changed turn marked; a word taken away ends the
// replay with a note; a change while a box of the game is open waits for the box; checked in a
// modal window, the box lets go of the editors without a new game; the recording and the
// background save go on; the program closes a window still open; a long replay plays in slices
// that a change begins again; and a line held at a stop goes when the game changes.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBlock>

#include "Harness.h"
#include "editor/History.h"
#include "editor/Main.h"
#include "language/Catalogue.h"
#include "platform/qt/SignalsQt.h"
#include "runtime/DebugPanelQt.h"
#include "runtime/TestQt.h"
#include "runtime/TsmcodeQt.h"

using namespace vm;
using vm::gui::Program;

namespace {

// One room; LOOK shows message 1, WAIT message 2 (after an ANYKEY box with `anyKey`).
void MakeGame(GameDatabase& db, bool anyKey = false) {
    vm::gui::WhiteRoomGame(db);
    db.Vocabulary.AddWord("WAIT", "Verb", "2");
    db.Messages.MessageList.push_back({1, "Nothing but white walls."});
    db.Messages.MessageList.push_back({2, "Time passes."});
    vm::gui::AnswerLook(db, {{op::MESSAGE, 1, 0}, {op::DONE, 0, 0}});
    MGameTableEntry wait;
    wait.Verb = 2;
    if (anyKey) wait.TableEntry.push_back({op::ANYKEY, 0, 0});
    wait.TableEntry.push_back({op::MESSAGE, 2, 0});
    ActionTableStore::AppendEntry(db.Tables.TableAt(db.Tables.FindTable(3)), std::move(wait));
}

// Message 1 changed through the editors' history, as an editor changes it.
void EditMessage(Program& p, const char* text) {
    GameEdit edit(*p.db);
    MGameMessage m{1, text};
    edit.RemoveMessageAt(0);
    edit.AppendMessage(m);
    edit.SortMessages();
    p.ctx.history.Record("Change Message 1", std::move(edit));
}

void Type(TTestUnit* w, const char* line) {
    QTest::keyClicks(w->Edit1, line);
    QTest::keyClick(w->Edit1, Qt::Key_Return);
}

// Opens the Test window following the edits, beside the main window.
TTestUnit* OpenFollowing(Program& p) {
    TTestUnit* w = p.windows->testUnit.get();
    w->FollowEdits->setChecked(true);
    p.windows->mainMenu->Button(MainButton::Test)->click();  // returns at once
    if (!w->isVisible() || w->isModal()) return nullptr;
    const bool started = QTest::qWaitFor([w] { return !w->Memo1->toPlainText().isEmpty(); }, 2000);
    return started ? w : nullptr;
}

// Waits, one pass of the event loop at a time, until a replay stands between two of its slices.
bool BetweenSlices(TTestUnit* w) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 2000) {
        QCoreApplication::processEvents();
        if (w->FollowNote->property("fullText")
                .toString()
                .startsWith("Playing the game again: line "))
            return true;
        QTest::qSleep(1);
    }
    return false;
}

}  // namespace

class FollowEditsGuiTest : public QObject {
    Q_OBJECT
  private slots:
    void aChangePlaysTheGameAgainAndMarksTheTurnThatChanged() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        TTestUnit* w = OpenFollowing(p);
        QVERIFY(w);
        QVERIFY(!QApplication::activeModalWidget());  // the editors can be used
        Type(w, "look");
        Type(w, "wait");
        QTest::keyClicks(w->Edit1,
                         "wai");  // not entered: the line being typed stays through the replay
        const size_t traced = p.trace.Lines().size();

        EditMessage(p, "The walls are freshly painted.");
        QVERIFY(w->FollowPending());
        QTRY_VERIFY(!w->FollowPending());  // a moment after the change
        const QStringList lines = w->Memo1->toPlainText().split(u'\n');
        const qsizetype changed = lines.indexOf("The walls are freshly painted.");
        QVERIFY(changed > 0);
        QVERIFY(!lines.contains("Nothing but white walls."));
        QCOMPARE(w->Edit1->text(), QString("WAI"));
        QCOMPARE(w->FollowNote->toolTip().section(u'\n', 0, 0),
                 QString("Line 1, \"LOOK\", replies differently now (marked)."));
        // The mark covers the changed reply, not the turns after it.
        const QList<QTextEdit::ExtraSelection> marks = w->Memo1->extraSelections();
        QVERIFY(!marks.isEmpty());
        QList<int> marked;
        for (const QTextEdit::ExtraSelection& m : marks) marked.append(m.cursor.blockNumber());
        QVERIFY(marked.contains(static_cast<int>(changed)));
        QVERIFY(!marked.contains(static_cast<int>(lines.indexOf("Time passes."))));
        // One trace line for the replay, none of its own.
        QCOMPARE(p.trace.Lines().size(), traced + 1);
        QCOMPARE(p.trace.Lines().back(),
                 std::string("Follow edits: the game played again from its start with the 2 "
                             "lines that stand."));

        // Typing on clears the mark; Ctrl+Z takes back a line of the game as it now stands.
        w->Edit1->clear();
        Type(w, "look");
        QVERIFY(w->Memo1->extraSelections().isEmpty());
        QTest::keyClick(w->Edit1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->Memo1->toPlainText().count("freshly painted"), 1);

        // The recording hears the replay as a new game with the lines that stand; closing the
        // program closes the window, which keeps it.
        EditMessage(p, "Walls, freshly painted.");
        w->FollowNow();
        p.Stop();
        const QByteArray file = p.File("tests/last-game.vmt");
        QVERIFY(file.contains("> LOOK\nWalls, freshly painted.\n"));
        QCOMPARE(file.count("> "), 2);
    }

    void aChangeWhileABoxIsOpenWaitsForTheBox() {
        Program p;
        p.Start();
        MakeGame(*p.db, true);
        TTestUnit* w = OpenFollowing(p);
        QVERIFY(w);
        Type(w, "look");
        bool checked = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            EditMessage(p, "Bare walls.");
            w->FollowNow();  // the box is open: the replay waits
            QVERIFY(w->FollowPending());
            QVERIFY(!w->Memo1->toPlainText().contains("Bare walls."));
            checked = true;
            box->accept();
        });
        Type(w, "wait");  // ANYKEY's box
        QVERIFY(checked);
        QTRY_VERIFY(w->Memo1->toPlainText().contains("Bare walls."));
        QVERIFY(w->Memo1->toPlainText().contains("Time passes."));  // the box's answer stood
        QVERIFY(!w->FollowPending());
        w->done(QDialog::Rejected);
    }

    void checkedInAModalWindowItLetsGoWithoutANewGame() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        TTestUnit* w = p.windows->testUnit.get();
        QVERIFY(!w->FollowEdits->isChecked());
        bool ran = false;
        vm::gui::WhenModal([&] {
            QTRY_VERIFY(!w->Memo1->toPlainText().isEmpty());
            QVERIFY(w->isModal());
            Type(w, "look");
            w->FollowEdits->click();  // the modal loop ends; the window stays, not modal
            ran = true;
        });
        p.windows->mainMenu->Button(MainButton::Test)->click();
        QVERIFY(ran);
        QTRY_VERIFY(w->isVisible());
        QVERIFY(!w->isModal());
        QVERIFY(w->Memo1->toPlainText().contains("LOOK"));
        // Unchecked, it stays beside the editors until it closes; the next opening is modal.
        w->FollowEdits->click();
        QVERIFY(w->isVisible() && !w->isModal());
        w->done(QDialog::Rejected);
        bool modal = false;
        vm::gui::WhenModal(w, [&] { modal = w->isModal(); });
        p.windows->mainMenu->Button(MainButton::Test)->click();
        QVERIFY(modal);
    }

    // The Test button brings the open window to the front, a path to play (the Explore window's)
    // starts a new game in it, closing it drops a replay still pending, and a shutdown by
    // signal closes it without a question, keeping the game played.
    void theWindowBesideTheEditorsOpensAndCloses() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        TTestUnit* w = OpenFollowing(p);
        QVERIFY(w);
        Type(w, "look");
        p.windows->mainMenu->Button(MainButton::Test)->click();
        QVERIFY(w->Memo1->toPlainText().contains("LOOK"));  // the same game
        w->ReplayOnOpen({"WAIT"}, {});
        w->exec();
        QVERIFY(w->isVisible());
        QVERIFY(!w->Memo1->toPlainText().contains("LOOK"));
        QVERIFY(w->Memo1->toPlainText().contains("WAIT"));

        EditMessage(p, "Bare walls.");
        QVERIFY(w->FollowPending());
        const size_t traced = p.trace.Lines().size();
        MessageBoxQt::NextAnswers = {MsgAnswer::Yes};
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QVERIFY(!w->FollowPending());
        QTest::qWait(400);
        QCOMPARE(p.trace.Lines().size(), traced);  // no replay came after

        OpenFollowing(p);
        Type(w, "wait");
        MessageBoxQt::Shown.clear();
        BeginSignalShutdown();
        p.Stop();
        ResetTerminationRequested();
        QVERIFY(MessageBoxQt::Shown.empty());
        QVERIFY(p.File("tests/last-game.vmt").contains("> WAIT\nTime passes.\n"));
    }

    // A word gone ends the replay; a game that cannot start waits; one that starts nowhere plays.
    void theGameThatCannotStartWaitsForAMend() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        TTestUnit* w = OpenFollowing(p);
        QVERIFY(w);
        Type(w, "look");
        // A word taken away ends the replay before the line that used it.
        GameEdit unword(*p.db);
        for (uint16_t i = 0; i < p.db->Vocabulary.Count(); ++i)
            if (p.db->Vocabulary.WordAt(i).Word == "LOOK") unword.RemoveWordAt(i);
        p.ctx.history.Record("Delete Word LOOK", std::move(unword));
        w->FollowNow();
        QVERIFY(w->FollowNote->toolTip().startsWith(
            "Line 1, \"LOOK\", uses LOOK, a word the game no longer knows: the replay ends "
            "there, 1 line left out."));
        QVERIFY(!w->Memo1->toPlainText().contains("LOOK"));
        MiscSettings s = p.db->Settings;
        s.StartLocation = 0;
        GameEdit edit(*p.db);
        edit.SetSettings(s);
        p.ctx.history.Record("Options", std::move(edit));
        w->FollowNow();
        QVERIFY(!w->Edit1->isEnabled());
        QVERIFY(w->FollowNote->toolTip().startsWith("The game cannot start as it stands"));
        QVERIFY(p.ctx.history.Undo(*p.db, p.ctx.trace));
        w->FollowNow();
        QVERIFY(w->Edit1->isEnabled());
        QVERIFY(w->Memo1->toPlainText().contains("white room"));
        // Closed while it cannot start, it types again at the next opening.
        QVERIFY(p.ctx.history.Redo(*p.db, p.ctx.trace));
        w->FollowNow();
        QVERIFY(!w->Edit1->isEnabled());
        w->done(QDialog::Rejected);
        QVERIFY(p.ctx.history.Undo(*p.db, p.ctx.trace));
        QCOMPARE(OpenFollowing(p), w);
        QVERIFY(w->Edit1->isEnabled());
        QVERIFY(w->FollowNote->text().isEmpty());
        // The start location gone altogether: the game plays on, from nowhere.
        GameEdit gone(*p.db);
        gone.RemoveLocationAt(0);
        gone.AddLocation(2, "Elsewhere.", ExitArray{});
        p.ctx.history.Record("Delete Location 1", std::move(gone));
        w->FollowNow();
        QVERIFY(w->Edit1->isEnabled());
        QVERIFY(!w->Memo1->toPlainText().contains("white room"));
        w->done(QDialog::Rejected);
    }

    // Lines left out by a change come back with the Undo of it, at once or after other
    // changes, until a line is typed: the history is the author's, not the change's.
    void linesLeftOutComeBackWithTheUndoOfTheChange() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        TTestUnit* w = OpenFollowing(p);
        QVERIFY(w);
        Type(w, "wait");
        Type(w, "look");
        Type(w, "wait");
        const QString whole = w->Memo1->toPlainText();
        const auto unword = [&p] {
            GameEdit edit(*p.db);
            for (uint16_t i = 0; i < p.db->Vocabulary.Count(); ++i)
                if (p.db->Vocabulary.WordAt(i).Word == "LOOK") edit.RemoveWordAt(i);
            p.ctx.history.Record("Delete Word LOOK", std::move(edit));
        };
        unword();
        w->FollowNow();
        QVERIFY(w->FollowNote->property("fullText")
                    .toString()
                    .endsWith("2 lines left out. A change that mends it plays them again; a line "
                              "typed lets them "
                              "go."));
        EditMessage(p, "Bare walls.");  // another change: still left out
        w->FollowNow();
        QVERIFY(!w->Memo1->toPlainText().contains("LOOK"));
        QVERIFY(p.ctx.history.Undo(*p.db, p.ctx.trace));
        QVERIFY(p.ctx.history.Undo(*p.db, p.ctx.trace));
        w->FollowNow();
        QCOMPARE(w->Memo1->toPlainText(), whole);
        QCOMPARE(p.trace.Lines().back(),
                 std::string("Follow edits: the game played again from its start with the 3 "
                             "lines that stand."));
        // A line typed after them lets them go.
        unword();
        Type(w, "wait");
        QVERIFY(p.ctx.history.Undo(*p.db, p.ctx.trace));
        w->FollowNow();
        QVERIFY(!w->Memo1->toPlainText().contains("LOOK"));
        QCOMPARE(w->Memo1->toPlainText().count("WAIT"), 2);
        w->done(QDialog::Rejected);
    }

    // A slice at a time (as on a large game), the editors' events come between the slices: a
    // change there begins the replay again, a line typed or the window closed plays it to its
    // end first, and the recording keeps every line.
    void aLongReplayPlaysInSlicesThatAChangeBeginsAgain() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        TTestUnit* w = OpenFollowing(p);
        QVERIFY(w);
        w->FollowSliceMs = 0;  // one turn a slice
        for (int i = 0; i < 5; ++i) Type(w, "look");
        const auto walls = [w](const char* text) { return w->Memo1->toPlainText().count(text); };
        EditMessage(p, "Bare walls.");
        QVERIFY(BetweenSlices(w));
        QVERIFY(w->FollowPending());
        EditMessage(p, "Grey walls.");  // between two slices
        QTRY_VERIFY(!w->FollowPending());
        QCOMPARE(walls("Grey walls."), 5);
        QCOMPARE(walls("Bare walls."), 0);
        QCOMPARE(p.trace.Lines().back(),
                 std::string("Follow edits: the game played again from its start with the 5 "
                             "lines that stand."));

        // Typed into a replay under way: the game as it now stands gets the line.
        EditMessage(p, "Blue walls.");
        QVERIFY(BetweenSlices(w));
        Type(w, "look");
        QVERIFY(!w->FollowPending());
        QCOMPARE(walls("Blue walls."), 6);

        // A window unchecked, or a program closed, with a replay under way or dropped by a change
        // plays it whole first.
        EditMessage(p, "Red walls.");
        QVERIFY(BetweenSlices(w));
        w->FollowEdits->click();
        QVERIFY(!w->FollowPending());
        QCOMPARE(walls("Red walls."), 6);
        w->FollowEdits->click();
        EditMessage(p, "White walls.");
        QVERIFY(BetweenSlices(w));
        EditMessage(p, "Walls, freshly painted.");
        p.Stop();
        const QByteArray file = p.File("tests/last-game.vmt");
        QCOMPARE(file.count("> LOOK\nWalls, freshly painted.\n"), 6);
    }

    // A replay dropped by a change after which the game cannot start, the window then closed:
    // the next opening is a new game, nothing pending, Ctrl+Z taking back its lines.
    void aReplayThatCannotEndGoesWithItsWindow() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        TTestUnit* w = OpenFollowing(p);
        QVERIFY(w);
        w->FollowSliceMs = 0;
        for (int i = 0; i < 3; ++i) Type(w, "look");
        EditMessage(p, "Bare walls.");
        QVERIFY(BetweenSlices(w));
        MiscSettings s = p.db->Settings;
        s.StartLocation = 0;
        GameEdit edit(*p.db);
        edit.SetSettings(s);
        p.ctx.history.Record("Options", std::move(edit));
        w->FollowNow();
        QVERIFY(!w->Edit1->isEnabled());
        w->done(QDialog::Rejected);
        QVERIFY(p.ctx.history.Undo(*p.db, p.ctx.trace));
        QCOMPARE(OpenFollowing(p), w);
        QVERIFY(!w->FollowPending());
        Type(w, "look");
        QCOMPARE(w->Memo1->toPlainText().count("Bare walls."), 1);
        QTest::keyClick(w->Edit1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->Memo1->toPlainText().count("Bare walls."), 0);
        w->done(QDialog::Rejected);
    }

    // The debugger beside a window that follows: a line held at a stop goes when the game
    // changes, and the panel, the trace and the note say so; a replay never stops at a
    // breakpoint; the trace has one line for it.
    void aLineHeldAtAStopGoesWhenTheGameChanges() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        p.ctx.breakpoints.Add({Breakpoint::Kind::Entry, 3, 0, 0, std::nullopt});  // LOOK's
        TTestUnit* w = OpenFollowing(p);
        QVERIFY(w);
        DebugPanel* d = w->Debugger();
        Type(w, "wait");
        Type(w, "look");
        QVERIFY(d->Session().Holding());
        const size_t traced = p.trace.Lines().size();
        EditMessage(p, "Bare walls.");
        // At once: no step or Continue plays the line in a game that changed under it; the
        // replay keeps the panel's word for it.
        QVERIFY(!d->Session().Holding());
        const QString gone = "The game was changed while a line was held: the line was given up";
        QVERIFY(d->Status->text().startsWith(gone));
        w->FollowNow();
        QVERIFY(d->Status->text().startsWith(gone));
        QVERIFY(!w->Memo1->toPlainText().contains("LOOK"));
        QCOMPARE(std::vector<std::string>(p.trace.Lines().begin() + static_cast<ptrdiff_t>(traced),
                                          p.trace.Lines().end()),
                 (std::vector<std::string>{
                     "Debugger: the held line \"LOOK\" given up: the game was changed",
                     "Follow edits: the game played again from its start with the 1 line that "
                     "stands."}));

        // Typed again, it stops again; let go, it stands, and the replays pass it by.
        w->Edit1->clear();
        Type(w, "look");
        QVERIFY(d->Session().Stopped());
        d->ContinueBtn->click();
        QVERIFY(w->Memo1->toPlainText().contains("Bare walls."));
        EditMessage(p, "Grey walls.");
        w->FollowNow();
        QVERIFY(!d->Session().Stopped());
        QVERIFY(w->Memo1->toPlainText().contains("Grey walls."));
        QVERIFY(!d->Status->text().contains("given up"));
        QCOMPARE(p.trace.Lines().back(),
                 std::string("Follow edits: the game played again from its start with the 2 "
                             "lines that stand."));
        w->done(QDialog::Rejected);
    }
};

QTEST_MAIN(FollowEditsGuiTest)
#include "FollowEditsGuiTest.moc"
