// The sample game in the real windows: the main window with the trace window beside it, and
// a line played in the Test window and explained, the sample game's tests run in the Tests
// window, and the World Map. With VM_SCREENSHOT_DIR set (scripts/screenshots, under a virtual X
// server) the screen is grabbed at those moments.
#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>

#include "Harness.h"
#include "authoring/ExploreRun.h"
#include "authoring/TestSuite.h"
#include "editor/ActionsQt.h"
#include "editor/CheckWindowQt.h"
#include "editor/DebugQt.h"
#include "editor/ExploreWindowQt.h"
#include "editor/FindWindowQt.h"
#include "editor/History.h"
#include "editor/IndexWindowQt.h"
#include "editor/Main.h"
#include "editor/MapWindowQt.h"
#include "editor/ReplacePreviewQt.h"
#include "editor/TestsWindowQt.h"
#include "language/Catalogue.h"
#include "runtime/DebugPanelQt.h"
#include "runtime/GameRuntime.h"
#include "runtime/TestQt.h"
#include "runtime/TsmcodeQt.h"

using namespace vm;
using vm::gui::Program;

namespace {

void Grab(const char* name) {
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QTest::qWait(400);  // let the windows paint
    QProcess::execute("import", {"-window", "root", dir + "/" + name});
}

std::map<std::string, std::string> SampleGame() {
    std::map<std::string, std::string> files;
    QDirIterator it(VM_SOURCE_DIR "/examples/sample-game", QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = f.readAll();
            files[it.fileName().toStdString()] = bytes.toStdString();
        }
    }
    return files;
}

}  // namespace

class Screenshots : public QObject {
    Q_OBJECT
  private slots:
    void sampleGameInTheWindows() {
        const auto files = SampleGame();
        Program p;
        p.Start(files);
        if (files.empty()) {
            // Without the sample game, a one-room game made here.
            p.db->Vocabulary.AddWord("LOOK", "Verb", "1");
            p.db->Locations.AddLocation(1,
                                        "You are standing in a quiet library. Tall shelves "
                                        "of leather-bound books line every wall.",
                                        ExitArray{});
            MGameTable t;
            t.Number = 3;
            p.db->Tables.AppendTable(t);
            p.db->Settings.StartLocation = 1;
        }
        QVERIFY(p.windows->debugWindow->isVisible());
        Grab("main.png");
        for (auto [button, name] : {std::pair{MainButton::About, "about.png"},
                                    std::pair{MainButton::Miscellaneous, "misc.png"}}) {
            QDialog* dlg = p.windows->MenuDialog(button);
            vm::gui::WhenModal(dlg, [name = name] { Grab(name); });
            p.windows->mainMenu->Button(button)->click();
        }

        // A box of the game (ANYKEY, QUIT, END) must not wait for a click that never comes.
        MessageBoxQt::NextAnswers.assign(5, MsgAnswer::Ok);
        TTestUnit* w = p.windows->testUnit.get();
        bool played = false;
        vm::gui::WhenModal(w, [&] {
            QTRY_VERIFY(!w->Memo1->toPlainText().isEmpty());
            QTest::keyClicks(w->Edit1, "look");
            QTest::keyClick(w->Edit1, Qt::Key_Return);
            QVERIFY(w->Memo1->toPlainText().split(u'\n').contains("LOOK"));
            Grab("test.png");
            // The line after the echo, explained.
            const int reply =
                static_cast<int>(w->Memo1->toPlainText().split(u'\n').indexOf("LOOK")) + 1;
            const QTextCursor line(w->Memo1->document()->findBlockByNumber(reply));
            QTest::mouseClick(w->Memo1->viewport(), Qt::LeftButton, {},
                              w->Memo1->cursorRect(line).center());
            Grab("test-explain.png");
            // A line tried and taken back with Ctrl+Z: the game as it stood before it.
            QTest::keyClicks(w->Edit1, "dance");
            QTest::keyClick(w->Edit1, Qt::Key_Return);
            QVERIFY(w->Memo1->toPlainText().split(u'\n').contains("DANCE"));
            QTest::keyClick(w->Edit1, Qt::Key_Z, Qt::ControlModifier);
            QVERIFY(!w->Memo1->toPlainText().split(u'\n').contains("DANCE"));
            Grab("test-undo.png");
            // A stop: a breakpoint on the matches moving, GET MATCHES held there, one step on.
            if (!files.empty()) {
                w->move(10, 40);
                QTest::keyClick(w->Edit1, Qt::Key_F9);
                DebugPanel* d = w->Debugger();
                QTRY_VERIFY(d->isVisible());
                QTest::keyClicks(d->BreakEdit, "object 2");
                d->AddBtn->click();
                QTest::keyClicks(w->Edit1, "north");
                QTest::keyClick(w->Edit1, Qt::Key_Return);
                QTest::keyClicks(w->Edit1, "get matches");
                QTest::keyClick(w->Edit1, Qt::Key_Return);
                QVERIFY(d->Session().Stopped());
                d->StepBtn->click();
                QVERIFY(d->Session().Stopped());
                Grab("debug-stop.png");
                d->ContinueBtn->click();
                QVERIFY(!d->Session().Stopped());
                QVERIFY(w->Memo1->toPlainText().contains("GET MATCHES"));
            }
            played = true;
        });
        p.windows->mainMenu->Button(MainButton::Test)->click();
        QVERIFY(played);
        // Following the edits: the window stays beside the main window, and a changed text
        // plays the game again with its reply marked.
        w->FollowEdits->setChecked(true);
        p.windows->mainMenu->Button(MainButton::Test)->click();
        QTRY_VERIFY(!w->Memo1->toPlainText().isEmpty());
        QTest::keyClicks(w->Edit1, "look");
        QTest::keyClick(w->Edit1, Qt::Key_Return);
        QTest::keyClicks(w->Edit1, "n");
        QTest::keyClick(w->Edit1, Qt::Key_Return);
        {
            GameEdit edit(*p.db);
            const uint16_t at = p.db->Locations.LocationIndex(w->Runtime().State().GetFlag(4));
            edit.SetLocationText(at, p.db->Locations.LocationAt(at).Text + " A draught blows.");
            p.ctx.history.Record("Change Location", std::move(edit));
        }
        w->FollowNow();
        Grab("test-follow.png");
        QVERIFY(!w->Memo1->extraSelections().isEmpty());
        w->done(QDialog::Rejected);
        w->FollowEdits->setChecked(false);

        // The sample game's tests, run in the Tests window.
        QDir(p.tmp.path()).mkpath("tests");
        QDirIterator tests(VM_SOURCE_DIR "/examples/sample-game/tests", {"*.vmt"}, QDir::Files);
        while (tests.hasNext()) {
            const QString from = tests.next();
            QFile::copy(from, p.tmp.filePath("tests/" + tests.fileName()));
        }
        p.windows->mainMenu->Button(MainButton::Tests)->click();
        TTestsWindow* t = p.windows->testsWindow.get();
        QTest::mouseClick(t->RunAllBtn, Qt::LeftButton);
        QTRY_VERIFY(!t->Suite().Running() && t->RunAllBtn->isEnabled());
        Grab("tests.png");
        t->Tabs->setCurrentWidget(t->CoverageView);
        Grab("tests-coverage.png");
        t->close();
        // The World Map beside the main window, with the start location clicked.
        p.windows->mainMenu->Button(MainButton::Map)->click();
        TMapWindow* map = p.windows->mapWindow.get();
        QVERIFY(QTest::qWaitForWindowExposed(map));
        map->ShowLocation(p.db->Settings.StartLocation);
        Grab("map.png");
        map->close();
        // An exit east from the cottage to a location the game lacks: red, not the violet of a
        // one-way exit.
        if (p.db->Locations.Count() > 1) {
            p.db->Locations.LocationAt(1).Exits[2] = 9;
            p.windows->mainMenu->Button(MainButton::Map)->click();
            QVERIFY(QTest::qWaitForWindowExposed(map));
            Grab("map-missing.png");
            map->close();
        }
    }

    // The Check window on the sample game, then again after two of its messages are gone, then
    // with its spelling checked.
    void checkWindow() {
        Program p;
        p.Start(SampleGame());
        p.windows->mainMenu->Button(MainButton::Check)->click();
        TCheckWindow* w = p.windows->checkWindow.get();
        const auto checked = [w] { return vm::gui::Settle([w] { return w->Checking(); }); };
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(checked());
        auto& messages = p.db->Messages.MessageList;
        if (messages.size() > 2) messages.erase(messages.begin(), messages.begin() + 2);
        w->CheckBtn->click();
        QVERIFY(checked());
        QCOMPARE(w->Tree->topLevelItemCount(), 2);
        Grab("check.png");
        // With the spelling checked too: a run with the notes of the words hunspell lacks.
        w->SpellingBox->setChecked(true);
        QVERIFY(checked());
        QCOMPARE(w->Tree->topLevelItemCount(), 3);
        Grab("check-spelling.png");
    }

    // The Find window on the sample game: a word with its uses, then the texts that hold it;
    // and the preview of a replacement.
    void findWindow() {
        Program p;
        p.Start(SampleGame());
        p.windows->mainMenu->Button(MainButton::Find)->click();
        TFindWindow* w = p.windows->findWindow.get();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->Pattern->setText("lamp");
        w->FindBtn->click();
        QVERIFY(vm::gui::Settle([w] { return w->Searching(); }));
        QVERIFY(w->Tree->topLevelItemCount() > 3);
        Grab("find.png");
        // The preview of replacing it, left with Cancel.
        w->Replacement->setText("lantern");
        TReplacePreview* preview = p.windows->replacePreview.get();
        vm::gui::WhenModal(preview, [&] { Grab("replace.png"); });
        w->ReplaceBtn->click();
        QVERIFY(vm::gui::Settle([w] { return w->Searching(); }));
        QCOMPARE(w->Tree->topLevelItemCount() > 3, true);
    }

    // The Index window on the sample game, its flags unfolded.
    void indexWindow() {
        Program p;
        p.Start(SampleGame());
        p.windows->mainMenu->Button(MainButton::Index)->click();
        TIndexWindow* w = p.windows->indexWindow.get();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        for (int i = 0; i < w->Tree->topLevelItemCount(); ++i)
            if (w->Tree->topLevelItem(i)->text(0).startsWith("Flags"))
                w->Tree->expandItem(w->Tree->topLevelItem(i));
        Grab("index.png");
    }

    // The Check window when Project.Tab was cut off, and an entry it lists in Modify Entry.
    void checkWindowWithALoadError() {
        auto files = SampleGame();
        if (files.count("Project.Tab") == 0) return;
        files["Project.Tab"].resize(files["Project.Tab"].size() - 5);
        Program p;
        p.Start(files, {MsgAnswer::Ok});  // the load error box
        // An entry that writes a message the game lacks.
        if (p.db->Tables.Count() > 0)
            p.db->Tables.TableAt(0).Table.push_back(
                MGameTableEntry{{{op::MES, 999, 0}, {op::DONE, 0, 0}}, 0, 0});
        p.windows->mainMenu->Button(MainButton::Check)->click();
        TCheckWindow* w = p.windows->checkWindow.get();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(vm::gui::Settle([w] { return w->Checking(); }));
        QCOMPARE(w->Tree->topLevelItem(0)->child(0)->text(3), QString("load-error"));
        Grab("check-load-error.png");
        QTreeWidgetItem* entry = nullptr;
        QTreeWidgetItem* run = w->Tree->topLevelItem(0);
        for (int i = 0; i < run->childCount() && !entry; ++i)
            if (run->child(i)->text(1).startsWith("table ") &&
                run->child(i)->text(1).contains("entry"))
                entry = run->child(i);
        if (!entry) return;
        TEnterEntryDlg* box = p.windows->enterEntryDlg.get();
        bool opened = false;
        vm::gui::WhenModal(box, [&] {
            opened = true;
            Grab("modify-entry.png");
        });
        vm::gui::DoubleClick(w->Tree, entry);
        QVERIFY(opened);
    }

    // A question with OK and Cancel under a caption longer than its text, and a character the
    // Test window cannot take.
    void boxes() {
        Program p;
        p.Start(SampleGame());
        MessageBoxQt::NextAnswers.clear();
        const auto grabBox = [](const char* name) {
            QTimer::singleShot(0, [name] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                Grab(name);
                box->escapeButton()->click();
            });
        };
        grabBox("box-question.png");
        p.box.Show("Are you sure you want to delete this location?", "Location 4",
                   MsgIcon::Question, MsgButtons::OkCancel);
        grabBox("box-caption.png");
        p.box.Show("Done.", "Information", MsgIcon::Information, MsgButtons::Ok);
        TTestUnit* t = p.windows->testUnit.get();
        bool typed = false;
        vm::gui::WhenModal(t, [&] {
            QTRY_VERIFY(!t->Memo1->toPlainText().isEmpty());
            grabBox("test-refused-char.png");
            t->Edit1->insert(QString::fromUtf8("look \u2603"));
            typed = true;
        });
        p.windows->mainMenu->Button(MainButton::Test)->click();
        QVERIFY(typed);
    }

    // The Explore window after a search of the Cloak of Darkness for its winning message.
    void exploreWindow() {
        std::map<std::string, std::string> files;
        QDirIterator it(VM_SOURCE_DIR "/examples/cloak", QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                files[it.fileName().toStdString()] = f.readAll().toStdString();
        }
        Program p;
        p.Start(files);
        p.windows->mainMenu->Button(MainButton::Explore)->click();
        TExploreWindow* w = p.windows->exploreWindow.get();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->GoalEdit->setText("message 8");
        QTest::mouseClick(w->ExploreBtn, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w->ExploreBtn->isEnabled() && w->Run().Result(), 20000);
        Grab("explore.png");
        // An edit: the results are older than the game.
        GameEdit edit(*p.db);
        edit.SetLocationText(0, "A changed room.");
        p.ctx.history.Record("Modify Location", std::move(edit));
        Grab("explore-stale.png");
    }
};

QTEST_MAIN(Screenshots)
#include "Screenshots.moc"
