// An author's whole journey through the desktop program, over a real directory: starting from
// nothing, a two-room game is built with the editors alone (words, rooms, exits, an object, a
// message, the settings and the action tables), mostly typed from the keyboard as an author
// would (Tab to the next field, Return for the default button), played in the Test window, and
// the tool is closed. A second start over the same directory finds everything as it was left, plays
// the same way and writes the same files again, and vellumark-cli dump lists the entries as View
// Entries does. A second journey opens the sample game, deletes or changes something in every
// editor and takes each change back with Ctrl+Z in that editor's window, and finally redoes
// and undoes from the main window, which names what Undo and Redo would do.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <map>

#include "app/ProjectSession.h"
#include "app/WindowsQt.h"
#include "editor/ActionsQt.h"
#include "editor/AppContext.h"
#include "editor/ChngcnctQt.h"
#include "editor/ChnglocQt.h"
#include "editor/CnctmenuQt.h"
#include "editor/DelwordQt.h"
#include "editor/EntrnumQt.h"
#include "editor/GameSnapshot.h"
#include "editor/IntdlgQt.h"
#include "editor/LocmenuQt.h"
#include "editor/Main.h"
#include "editor/MainQt.h"
#include "editor/MdIntMsgQt.h"
#include "editor/MesmenuQt.h"
#include "editor/MiscQt.h"
#include "editor/NewobjQt.h"
#include "editor/ObjclashQt.h"
#include "editor/ObjmenuQt.h"
#include "editor/UndoQt.h"
#include "editor/VcbdlgQt.h"
#include "editor/VocabmnuQt.h"
#include "platform/ProjectDir.h"
#include "platform/Random.h"
#include "platform/TraceLog.h"
#include "platform/qt/MessageBoxQt.h"
#include "runtime/TestQt.h"
#include "runtime/TsmcodeQt.h"

using namespace vm;

namespace {

// One run of the desktop program over `path`, started as main() starts it.
struct Tool {
    explicit Tool(const QString& path) : dir(path.toStdString()) {
        program.Open();
        windows->mainMenu->show();
    }

    DiskProjectDir dir;
    StdRandom random{1};
    DesktopProgram program{dir, random};
    // The program's parts, under the names the steps use.
    std::unique_ptr<GameDatabase>& db = program.db;
    TraceLog& trace = program.trace;
    std::unique_ptr<Windows>& windows = program.windows;
};

// Steps still waiting for their dialog. A wait belongs to the click that is running when it is
// set up; once that click has returned, its dialog can no longer come up, and what the step
// refers to may be gone.
int g_pending = 0;
std::shared_ptr<bool> g_clickRunning = std::make_shared<bool>(true);

void Poll(QDialog* dlg, const QString& name, std::function<void()> body,
          std::shared_ptr<bool> running, int tries) {
    QTimer::singleShot(tries == 0 ? 0 : 10, [=] {
        if (!*running) return;
        QWidget* modal = QApplication::activeModalWidget();
        // The author types once the dialog has become the active window.
        if (modal != dlg || !dlg->isActiveWindow()) {
            if (tries < 300) {
                Poll(dlg, name, body, running, tries + 1);
            } else if (auto* other = qobject_cast<QDialog*>(modal)) {
                // Some other dialog holds the test: close it so that the click returns.
                QTest::qFail(qPrintable(other->windowTitle() + " is open instead of " + name),
                             __FILE__, __LINE__);
                other->done(QDialog::Rejected);
            }
            return;
        }
        --g_pending;
        body();
        if (dlg->isVisible()) dlg->done(QDialog::Rejected);
    });
}

// Runs `body` once `dlg` is the active modal window (it may come up only after another dialog
// has closed). Afterwards the dialog is closed if it is still open, so that a failed check
// cannot leave the test waiting in its event loop.
void WhenOpen(QDialog* dlg, std::function<void()> body) {
    ++g_pending;
    Poll(dlg, dlg->windowTitle(), std::move(body), g_clickRunning, 0);
}

// Clicks `button` after `arrange` has set up the waits for the dialogs that the click opens;
// fails when one of them did not come up.
void Click(QAbstractButton* button, const std::function<void()>& arrange) {
    const std::shared_ptr<bool> outer = g_clickRunning;
    const int before = g_pending;
    g_clickRunning = std::make_shared<bool>(true);
    arrange();
    button->click();
    *g_clickRunning = false;
    g_clickRunning = outer;
    if (g_pending != before)
        QTest::qFail(qPrintable("a dialog did not come up after " + button->text()), __FILE__,
                     __LINE__);
    g_pending = before;
}

// Clicks `button`, which opens `dlg` modally, and runs `body` in it.
void Open(QAbstractButton* button, QDialog* dlg, std::function<void()> body) {
    Click(button, [&] { WhenOpen(dlg, std::move(body)); });
}

// Clicks `button`, whose command shows `dlg` once for each of `times` items, and runs `read`
// in each before `ok` presses OK.
void Walk(QAbstractButton* button, QDialog* dlg, int times, const std::function<void()>& read,
          const std::function<void()>& ok) {
    std::function<void(int)> step = [&](int left) {
        WhenOpen(dlg, [&, left] {
            read();
            if (left > 1) step(left - 1);
            ok();
        });
    };
    Click(button, [&] { step(times); });
}

// Types `keys` as the author would, each into the widget that has the focus then: Tab moves
// on, Return presses the default button.
void Type(const QString& keys) {
    for (const QChar c : keys) {
        QWidget* target = QApplication::focusWidget();
        if (!target) {
            QTest::qFail("no widget has the focus", __FILE__, __LINE__);
            return;
        }
        if (c == u'\t')
            QTest::keyClick(target, Qt::Key_Tab);
        else if (c == u'\r')
            QTest::keyClick(target, Qt::Key_Return);
        else
            QTest::keyClicks(target, QString(c));
    }
}

QPushButton* Ok(QDialog* dlg) {
    return dlg->findChild<QPushButton*>("OkBtn");
}

QStringList Lines(const QPlainTextEdit* memo) {
    return memo->toPlainText().split(u'\n');
}

// Types `command` into the Test window and answers what the game wrote after its echo.
QStringList Play(TTestUnit* w, const char* command) {
    QTest::keyClicks(w->Edit1, QString(command).toLower());
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    const QStringList lines = Lines(w->Memo1);
    const qsizetype echo = lines.lastIndexOf(QString(command));
    return echo < 0 ? QStringList{"(no echo of " + QString(command) + ")"} : lines.mid(echo + 1);
}

const QStringList Prompt{" ", "What next?"};

// The texts of the boxes shown since `from`.
QStringList BoxesSince(size_t from) {
    QStringList texts;
    for (size_t i = from; i < MessageBoxQt::Shown.size(); ++i)
        texts << QString::fromStdString(MessageBoxQt::Shown[i].title + ": " +
                                        MessageBoxQt::Shown[i].text);
    return texts;
}

// Boxes that nobody expects are answered OK (and show up in the checks) instead of waiting.
void AnswerOk() {
    MessageBoxQt::NextAnswers.assign(40, MsgAnswer::Ok);
}

// The game played in both runs: a message, a move, taking the lamp twice, the way back, and
// a word the game does not know. Each reply is what follows the echo of the command.
void PlayTheGame(Tool& t) {
    TTestUnit* w = t.windows->testUnit.get();
    const std::vector<std::pair<const char*, QStringList>> turns = {
        {"LOOK", {QString::fromUtf8("Dust hangs in the caf\u00e9 air \u2013 still.")}},
        {"NORTH", {"You are in a draughty hall.", "Stairs lead up."}},
        {"GET LAMP", {"You pick up the brass lamp"}},
        {"GET LAMP", {"You already have the brass lamp"}},
        {"SOUTH", {"You are in a dusty cellar."}},
        {"XYZZY", {"I didn't understand."}}};
    QStringList start;
    std::vector<QStringList> replies;
    bool left = false;
    Open(t.windows->mainMenu->Button(MainButton::Test), w, [&] {
        QTRY_VERIFY(!w->Memo1->toPlainText().isEmpty());
        start = Lines(w->Memo1);
        for (const auto& turn : turns) replies.push_back(Play(w, turn.first));
        MessageBoxQt::NextAnswers = {MsgAnswer::Yes};  // "Do you want to leave the test game?"
        QTest::keyClick(w, Qt::Key_Escape);
        left = !w->isVisible();
        AnswerOk();
    });
    QVERIFY(left);
    QCOMPARE(start, QStringList{"You are in a dusty cellar."} + Prompt);
    QCOMPARE(replies.size(), turns.size());
    for (size_t i = 0; i < turns.size(); ++i)
        QVERIFY2(replies[i] == turns[i].second + Prompt, qPrintable(replies[i].join(" | ")));
}

// The steps of the journey. Each checks what it did; a failed check ends the step, and the
// journey stops after it (see STEP).

// Words: two verbs, the two directions and the lamp.
void AddWords(Tool& t) {
    Windows& w = *t.windows;
    TMainMenu& main = *w.mainMenu;
    Open(main.Button(MainButton::Vocabulary), w.vocabDlg.get(), [&] {
        const std::vector<std::array<const char*, 3>> words = {{"get", "Verb", "20"},
                                                               {"look", "Verb", "21"},
                                                               {"north", "Noun", "1"},
                                                               {"south", "Noun", "2"},
                                                               {"lamp", "Noun", "7"}};
        for (const auto& [word, type, value] : words) {
            Open(w.vocabDlg->NewWordBtn, w.addWordDlg.get(),
                 [&] { Type(QString("%1\t%2\t%3\r").arg(word, type, value)); });
        }
        w.vocabDlg->ExitBtn->click();
    });
    QCOMPARE(t.db->Vocabulary.Count(), uint16_t{5});
}

// Two rooms, the second described on two lines.
void AddRooms(Tool& t) {
    Windows& w = *t.windows;
    TMainMenu& main = *w.mainMenu;
    Open(main.Button(MainButton::Locations), w.locationDlg.get(), [&] {
        for (const char* text :
             {"You are in a dusty cellar.", "You are in a draughty hall.\nStairs lead up."}) {
            Open(w.locationDlg->NewLocationBtn, w.changeLocDlg.get(), [&] {
                w.changeLocDlg->TextBox->setPlainText(text);
                w.changeLocDlg->accept();
            });
        }
        w.locationDlg->ExitBtn->click();
    });
    QCOMPARE(t.db->Locations.Count(), 2);
}

// NORTH from the cellar to the hall, SOUTH back. The rows are labelled by the words.
void ConnectRooms(Tool& t) {
    Windows& w = *t.windows;
    TMainMenu& main = *w.mainMenu;
    QStringList rowLabels;
    Open(main.Button(MainButton::Connections), w.connectMenu.get(), [&] {
        for (int location : {1, 2}) {
            Open(w.connectMenu->ModifyBtn, w.enterNumberDlg.get(), [&] {
                Type(QString::number(location));
                WhenOpen(w.chngCnctDlg.get(), [&] {
                    TChngCnctDlg& exits = *w.chngCnctDlg;
                    rowLabels << exits.NounLabels[0]->text() << exits.NounLabels[1]->text();
                    if (location == 1)
                        exits.FirstBox->setValue(2);
                    else
                        exits.OtherBoxes[1]->setText("1");
                    Ok(&exits)->click();
                });
                Type("\r");
            });
        }
        w.connectMenu->ExitBtn->click();
    });
    QCOMPARE(rowLabels, (QStringList{"NORTH", "SOUTH", "NORTH", "SOUTH"}));
}

// The lamp, lying in the hall.
void AddLamp(Tool& t) {
    Windows& w = *t.windows;
    TMainMenu& main = *w.mainMenu;
    Open(main.Button(MainButton::Objects), w.objectDlg.get(), [&] {
        Open(w.objectDlg->NewObjBtn, w.newObjDlg.get(), [&] {
            TNewObjDlg& form = *w.newObjDlg;
            // Short name, weight, value, present string, starting location, noun.
            Type("a brass lamp\t4\t\tA brass lamp lies here.\t2\tlamp");
            form.Description->setPlainText("An old brass lamp.");
            form.OkBtn->click();
        });
        w.objectDlg->ExitBtn->click();
    });
}

// The one message, and the settings.
void AddMessageAndSettings(Tool& t) {
    Windows& w = *t.windows;
    TMainMenu& main = *w.mainMenu;
    Open(main.Button(MainButton::Messages), w.messageDlg.get(), [&] {
        Open(w.messageDlg->NewMessageBtn, w.changeLocDlg.get(), [&] {
            // Characters beyond ASCII: é is Latin-1, the dash is 0x96 in the game's characters.
            w.changeLocDlg->TextBox->setPlainText(
                QString::fromUtf8("Dust hangs in the caf\u00e9 air \u2013 still."));
            w.changeLocDlg->accept();
        });
        w.messageDlg->ExitBtn->click();
    });

    Open(main.Button(MainButton::Miscellaneous), w.miscOpt.get(), [&] { Type("1\t3\t10\r"); });
}

// Tables 1 to 3; table 3 answers GET LAMP and LOOK. Answers View Entries' listing.
void AddTables(Tool& t, QStringList& entriesListed) {
    Windows& w = *t.windows;
    TMainMenu& main = *w.mainMenu;
    const size_t actionBoxes = MessageBoxQt::Shown.size();
    Open(main.Button(MainButton::Actions), w.actDlg.get(), [&] {
        TActDlg& act = *w.actDlg;
        for (int i = 0; i < 3; ++i) act.NewTable->click();
        const std::vector<std::array<const char*, 3>> entries = {
            {"look", "*", "MESSAGE 1 DONE"}, {"get", "lamp", "PRESENT 1 GET 1 DONE"}};
        for (const auto& [verb, noun, text] : entries) {
            Open(act.AddEntry, w.newEntryDlg.get(), [&] {
                WhenOpen(w.enterEntryDlg.get(), [&] { Type(QString(text) + "\r"); });
                Type(QString("%1\t%2\r").arg(verb, noun));
            });
        }
        Open(act.ViewEntries, w.viewInfoDlg.get(), [&] {
            entriesListed = Lines(w.viewInfoDlg->findChild<QPlainTextEdit*>());
            w.viewInfoDlg->findChild<QPushButton*>()->click();  // its one button, OK
        });
        act.ExitBtn->click();
    });
    QCOMPARE(BoxesSince(actionBoxes),
             (QStringList{"Notice: There are no tables in this game yet.\n\rCreate a table "
                          "before you can create entries",
                          "Table : 1: Table Created\r\nThe new table is now the CURRENT table.",
                          "Table : 2: Table Created\r\nThe new table is now the CURRENT table.",
                          "Table : 3: Table Created\r\nThe new table is now the CURRENT table.",
                          "Added: Entry added.", "Added: Entry added."}));
    // Sorted by verb: GET (20) before LOOK (21).
    QCOMPARE(
        entriesListed,
        (QStringList{"GET        LAMP       PRESENT    1", "                      GET        1",
                     "                      DONE       ", " ", "LOOK       *          MESSAGE    1",
                     "                      DONE       ", " ",
                     "---------------------------------------"}));
}

// The game moved the lamp; what the author set stays. Then the tool is closed.
void CloseAfterBuilding(Tool& t, const QTemporaryDir& folder) {
    TMainMenu& main = *t.windows->mainMenu;
    // The game moved the lamp; what the author set stays.
    QCOMPARE(t.db->Objects.FindByNumber(1)->StartLocation, uint16_t{2});

    // Nothing but the default replies is on disk until the tool closes.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"Project.Int"});
    QSignalSpy closed(&main, &TMainMenu::closed);
    main.Button(MainButton::Exit)->click();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!main.isVisible());
    QCOMPARE(BoxesSince(0).filter(QRegularExpression("^(?!Added|Table :)")),
             (QStringList{"Success: Object Created",
                          "Notice: There are no tables in this game yet.\n\rCreate a table "
                          "before you can create entries",
                          "Project: Do you want to leave the test game?"}));
}

// The files the first run wrote, by name.
void ReadFiles(const QTemporaryDir& folder, QStringList& files,
               std::map<QString, QByteArray>& written) {
    files = QDir(folder.path()).entryList(QDir::Files);
    files.sort(Qt::CaseInsensitive);
    QCOMPARE(files, (QStringList{"Project.Int", "Project.Loc", "PROJECT.MSC", "Project.Msg",
                                 "Project.Obj", "Project.Tab", "Project.vcb"}));
    for (const QString& name : files) {
        QFile f(folder.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        written[name] = f.readAll();
    }
}

// The second run finds every store as the first left it.
void CheckStores(const GameDatabase& db) {
    QCOMPARE(db.Settings.StartLocation, uint16_t{1});
    QCOMPARE(db.Settings.MaxObjects, uint16_t{3});
    QCOMPARE(db.Settings.MaxWeight, uint16_t{10});

    QCOMPARE(db.Vocabulary.Count(), uint16_t{5});
    for (const auto& [word, type, value] : std::vector<std::tuple<const char*, uint8_t, uint16_t>>{
             {"GET", 1, 20}, {"LOOK", 1, 21}, {"NORTH", 2, 1}, {"SOUTH", 2, 2}, {"LAMP", 2, 7}}) {
        QCOMPARE(static_cast<uint8_t>(db.Vocabulary.TypeOfWord(word)), type);
        QCOMPARE(db.Vocabulary.ValueOfWord(word), value);
    }

    QCOMPARE(db.Locations.Count(), 2);
    const GameLocation& cellar = db.Locations.LocationAt(0);
    const GameLocation& hall = db.Locations.LocationAt(1);
    QCOMPARE(cellar.Number, uint16_t{1});
    QCOMPARE(cellar.Text, std::string("You are in a dusty cellar."));
    QVERIFY(cellar.Exits == (ExitArray{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(hall.Text, std::string("You are in a draughty hall.\r\nStairs lead up."));
    QVERIFY(hall.Exits == (ExitArray{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    QCOMPARE(db.Objects.Count(), uint16_t{1});
    const GameObject* lamp = db.Objects.FindByNumber(1);
    QVERIFY(lamp != nullptr);
    QCOMPARE(lamp->ShortName, std::string("a brass lamp"));
    QCOMPARE(lamp->PresentString, std::string("A brass lamp lies here."));
    QCOMPARE(lamp->StartLocation, uint16_t{2});
    QCOMPARE(lamp->Noun, uint16_t{7});
    QCOMPARE(lamp->Adjective, uint16_t{0});
    QCOMPARE(lamp->Weight, uint16_t{4});
    QCOMPARE(lamp->Description, std::string("An old brass lamp."));

    QCOMPARE(db.Messages.MessageList.size(), size_t{1});
    QCOMPARE(db.Messages.MessageList.front().Text,
             std::string("Dust hangs in the caf\xe9 air \x96 still."));

    QCOMPARE(db.Tables.Count(), uint16_t{3});
    QCOMPARE(db.Tables.TableAt(db.Tables.FindTable(3)).EntryCount(), uint16_t{2});
}

// The editors show the rooms and exits as they were made.
void CheckEditorsShow(Tool& t) {
    Windows& w = *t.windows;
    QStringList rooms, exits;
    Open(w.mainMenu->Button(MainButton::Locations), w.locationDlg.get(), [&] {
        Walk(
            w.locationDlg->ViewLocationsBtn, w.changeLocDlg.get(), 2,
            [&] {
                rooms << w.changeLocDlg->NumberLabel->text() + ": " +
                             w.changeLocDlg->TextBox->toPlainText();
            },
            [&] { w.changeLocDlg->accept(); });
        w.locationDlg->ExitBtn->click();
    });
    QCOMPARE(rooms, (QStringList{"1: You are in a dusty cellar.",
                                 "2: You are in a draughty hall.\nStairs lead up."}));
    Open(w.mainMenu->Button(MainButton::Connections), w.connectMenu.get(), [&] {
        TChngCnctDlg& dlg = *w.chngCnctDlg;
        Walk(
            w.connectMenu->ViewBtn, &dlg, 2,
            [&] {
                exits << dlg.LocationLabel->text() + ": " + dlg.NounLabels[0]->text() + " " +
                             dlg.FirstBox->text() + ", " + dlg.NounLabels[1]->text() + " " +
                             dlg.OtherBoxes[1]->text();
            },
            [&] { Ok(&dlg)->click(); });
        w.connectMenu->ExitBtn->click();
    });
    QCOMPARE(exits, (QStringList{"1: NORTH 2, (nothing) 0", "2: (nothing) 0, SOUTH 1"}));
}

// The action table editor lists the same entries (and the game then plays as before).
void CheckEntriesListedAgain(Tool& t, const QStringList& entriesListed) {
    QStringList listedAgain;
    Open(t.windows->mainMenu->Button(MainButton::Actions), t.windows->actDlg.get(), [&] {
        Open(t.windows->actDlg->SelTable, t.windows->enterNumberDlg.get(), [&] { Type("3\r"); });
        Open(t.windows->actDlg->ViewEntries, t.windows->viewInfoDlg.get(),
             [&] { listedAgain = Lines(t.windows->viewInfoDlg->findChild<QPlainTextEdit*>()); });
        t.windows->actDlg->ExitBtn->click();
    });
    QCOMPARE(listedAgain, entriesListed);
}

void CheckRewritten(const QTemporaryDir& folder, const QStringList& files,
                    const std::map<QString, QByteArray>& written) {
    // A run that only looked and played writes every file back as it was, and no other.
    QStringList rewritten = QDir(folder.path()).entryList(QDir::Files);
    rewritten.sort(Qt::CaseInsensitive);
    QCOMPARE(rewritten, files);
    for (const auto& [name, bytes] : written) {
        QFile f(folder.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(f.readAll() == bytes, qPrintable(name));
    }
}

void CheckDump(const QTemporaryDir& folder, const QStringList& entriesListed) {
    // vellumark-cli dump lists table 3's entries as View Entries does.
    const QString cli = QCoreApplication::applicationDirPath() + "/vellumark-cli";
    if (QFile::exists(cli)) {
        QProcess dump;
        dump.start(cli, {"dump", folder.path()});
        QVERIFY(dump.waitForFinished(10000));
        QCOMPARE(dump.exitCode(), 0);
        const QStringList out = QString::fromLatin1(dump.readAllStandardOutput()).split(u'\n');
        const qsizetype table3 = out.indexOf("  Table 3 (Usage : Normal): 2 entries");
        QVERIFY2(table3 > 0, qPrintable(out.join('\n')));
        QStringList dumped;
        // Each entry's lines, indented, then an empty line.
        for (qsizetype i = table3 + 1; i < out.size(); ++i) {
            if (out[i].startsWith("    "))
                dumped << out[i].mid(4);
            else if (!out[i].isEmpty())
                break;
        }
        QStringList viewed = entriesListed;
        viewed.removeAll(" ");
        viewed.removeLast();  // the closing rule
        QCOMPARE(dumped, viewed);
        QVERIFY(out.contains("  StartLocation 1"));
        QVERIFY(out.contains("  LAMP 7 Noun"));
        QVERIFY(out.contains("    Exits: 1->2"));
        QVERIFY(out.contains("  Object 1: a brass lamp"));
    } else {
        qWarning("vellumark-cli not found beside the test; the dump was not compared");
    }
}

}  // namespace

class AuthorJourneyTest : public QObject {
    Q_OBJECT
  private slots:
    void buildPlayCloseAndReopen();
    void deleteAndUndoInEveryEditor();
};

// Runs one step of the journey; the journey ends at the first step that failed a check.
#define STEP(call)                              \
    do {                                        \
        call;                                   \
        if (QTest::currentTestFailed()) return; \
    } while (false)

void AuthorJourneyTest::buildPlayCloseAndReopen() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    MessageBoxQt::Shown.clear();
    AnswerOk();
    QStringList entriesListed;

    {
        Tool t(folder.path());
        QVERIFY(QTest::qWaitForWindowExposed(t.windows->mainMenu.get()));
        QVERIFY(QFile::exists(folder.filePath("Project.Int")));  // the default replies
        STEP(AddWords(t));
        STEP(AddRooms(t));
        STEP(ConnectRooms(t));
        STEP(AddLamp(t));
        STEP(AddMessageAndSettings(t));
        STEP(AddTables(t, entriesListed));
        STEP(PlayTheGame(t));
        STEP(CloseAfterBuilding(t, folder));
    }  // shutdown writes the files

    QStringList files;
    std::map<QString, QByteArray> written;
    STEP(ReadFiles(folder, files, written));

    {
        const size_t before = MessageBoxQt::Shown.size();
        Tool t(folder.path());
        QCOMPARE(BoxesSince(before), QStringList{});  // every file read without a complaint
        STEP(CheckStores(*t.db));
        STEP(CheckEditorsShow(t));
        STEP(CheckEntriesListedAgain(t, entriesListed));
        STEP(PlayTheGame(t));
    }

    STEP(CheckRewritten(folder, files, written));
    STEP(CheckDump(folder, entriesListed));
    MessageBoxQt::NextAnswers.clear();
}

namespace {

// Ctrl+Z (or with `redo` Ctrl+Shift+Z) in `window`, once it is the active window again after
// the dialogs it opened.
void UndoKey(QWidget* window, bool redo = false) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Z,
                    redo ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
}

// With VM_LOOK_DIR set, the window is saved there as a picture for a look by eye.
void Snapshot(QWidget* w, const char* name) {
    const QString dir = qEnvironmentVariable("VM_LOOK_DIR");
    if (!dir.isEmpty()) w->grab().save(dir + "/" + name + ".png");
}

}  // namespace

void AuthorJourneyTest::deleteAndUndoInEveryEditor() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir sample(QString(VM_SOURCE_DIR) + "/examples/sample-game");
    for (const QString& name : sample.entryList(QDir::Files))
        QVERIFY(QFile::copy(sample.filePath(name), folder.filePath(name)));
    MessageBoxQt::Shown.clear();
    AnswerOk();
    Tool t(folder.path());
    Windows& w = *t.windows;
    TMainMenu& main = *w.mainMenu;
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const testing::GameSnapshot loaded = testing::Snap(*t.db);
    QCOMPARE(main.Undo()->UndoBtn->text(), QString("Nothing to &undo"));
    // After each change and its Undo, the game is as it was loaded (the current table, which
    // Select Table sets without a step of its own, is looked at where it matters).
    const auto asLoaded = [&] {
        testing::GameSnapshot now = testing::Snap(*t.db);
        now.currentTable = loaded.currentTable;
        return now == loaded;
    };

    // Delete Word KEY: the key's noun and the entries that name the key go with it.
    Open(main.Button(MainButton::Vocabulary), w.vocabDlg.get(), [&] {
        Open(w.vocabDlg->DelWordBtn, w.delWordDlg.get(), [&] {
            WhenOpen(w.clashDlg.get(), [&] { w.clashDlg->YesBtn->click(); });
            MessageBoxQt::NextAnswers = {MsgAnswer::Yes, MsgAnswer::Ok, MsgAnswer::Ok};
            Type("key\r");
        });
        QCOMPARE(t.db->Vocabulary.ValueOfWord("KEY"), NoneIndex);
        QCOMPARE(t.db->Objects.FindByNumber(1)->Noun, uint16_t{0});
        UndoKey(w.vocabDlg.get());
        QVERIFY(asLoaded());
        w.vocabDlg->ExitBtn->click();
    });
    AnswerOk();

    // Delete Location 3, the lighthouse, with the links to it.
    Open(main.Button(MainButton::Locations), w.locationDlg.get(), [&] {
        const size_t asked = MessageBoxQt::Shown.size();
        Open(w.locationDlg->DeleteLocationBtn, w.enterNumberDlg.get(), [&] {
            // The oak door starts there, and the beach (east, E) and the lamp room (down, D)
            // lead there.
            MessageBoxQt::NextAnswers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Ok,
                                         MsgAnswer::Ok, MsgAnswer::Ok};
            Type("3\r");
        });
        const QStringList boxes = BoxesSince(asked);
        QCOMPARE(boxes.size(), 5);
        QVERIFY(boxes[0].contains("The objects that would start nowhere:\n\r  13 an oak door"));
        QVERIFY2(boxes[1].contains("  location 1 E\n\r  location 4 D\n\r"), qPrintable(boxes[1]));
        QVERIFY(boxes[2].startsWith("Location 3: Are you sure you want to delete this location?"));
        QCOMPARE(t.db->Locations.LocationIndex(3), NoneIndex);
        UndoKey(w.locationDlg.get());
        QVERIFY(asLoaded());
        w.locationDlg->ExitBtn->click();
    });
    AnswerOk();

    // Delete Object 10, the great lamp.
    Open(main.Button(MainButton::Objects), w.objectDlg.get(), [&] {
        Open(w.objectDlg->DeleteObjBtn, w.enterNumberDlg.get(), [&] {
            MessageBoxQt::NextAnswers = {MsgAnswer::Ok};
            Type("10\r");
        });
        QVERIFY(!t.db->Objects.Exists(10));
        UndoKey(w.objectDlg.get());
        QVERIFY(asLoaded());
        w.objectDlg->ExitBtn->click();
    });
    AnswerOk();

    // The beach loses its way north.
    Open(main.Button(MainButton::Connections), w.connectMenu.get(), [&] {
        Open(w.connectMenu->ModifyBtn, w.enterNumberDlg.get(), [&] {
            WhenOpen(w.chngCnctDlg.get(), [&] {
                w.chngCnctDlg->FirstBox->setValue(0);
                Ok(w.chngCnctDlg.get())->click();
            });
            Type("1\r");
        });
        QCOMPARE(t.db->Locations.LocationAt(0).Exits[0], uint16_t{0});
        UndoKey(w.connectMenu.get());
        QVERIFY(asLoaded());
        w.connectMenu->ExitBtn->click();
    });

    // Delete Message 1.
    Open(main.Button(MainButton::Messages), w.messageDlg.get(), [&] {
        Open(w.messageDlg->DeleteMessageBtn, w.enterNumberDlg.get(), [&] {
            MessageBoxQt::NextAnswers = {MsgAnswer::Ok};
            Type("1\r");
        });
        QCOMPARE(t.db->Messages.FindMessageIndex(1), NoneIndex);
        UndoKey(w.messageDlg.get());
        QVERIFY(asLoaded());
        w.messageDlg->ExitBtn->click();
    });
    AnswerOk();

    // Internal messages cannot be deleted: the prompt is reworded.
    Open(main.Button(MainButton::Internal), w.intMsgDlg.get(), [&] {
        Open(w.intMsgDlg->ModifyMessageBtn, w.enterNumberDlg.get(), [&] {
            WhenOpen(w.modifyMessage.get(), [&] {
                w.modifyMessage->Edit1->setText("Well?");
                QTest::keyClick(w.modifyMessage.get(), Qt::Key_Return);
            });
            Type("3\r");
        });
        QCOMPARE(t.db->IntMessages.GetMessageText(3), std::string("Well?"));
        UndoKey(w.intMsgDlg.get());
        QVERIFY(asLoaded());
        w.intMsgDlg->ExitBtn->click();
    });

    // Table 3's three "* S" entries, all at once; and a new table, whose Undo puts the labels
    // back on the table that was current.
    QString labelAfterNew, labelAfterUndo;
    Open(main.Button(MainButton::Actions), w.actDlg.get(), [&] {
        TActDlg& act = *w.actDlg;
        Open(act.SelTable, w.enterNumberDlg.get(), [&] { Type("3\r"); });
        Open(act.DelEntry, w.newEntryDlg.get(), [&] {
            WhenOpen(w.matchDialog.get(), [&] {
                MessageBoxQt::NextAnswers = {MsgAnswer::Yes};  // the three of them
                for (QPushButton* b : w.matchDialog->findChildren<QPushButton*>())
                    if (b->text() == "&Delete All") b->click();
            });
            Type("*\ts\r");
        });
        QCOMPARE(t.db->Tables.TableAt(t.db->Tables.FindTable(3)).EntryCount(), uint16_t{56});
        UndoKey(&act);
        QVERIFY(asLoaded());
        AnswerOk();  // "Table Created"
        act.NewTable->click();
        labelAfterNew = act.findChild<QLabel*>("Label1")->text();
        UndoKey(&act);
        labelAfterUndo = act.findChild<QLabel*>("Label1")->text();
        act.ExitBtn->click();
    });
    QCOMPARE(labelAfterNew, QString("Current Table : 4"));
    QCOMPARE(labelAfterUndo, QString("Current Table : 3"));
    QVERIFY(asLoaded());
    AnswerOk();

    // The options, then Undo and Redo from the main window, which names them.
    Open(main.Button(MainButton::Miscellaneous), w.miscOpt.get(), [&] { Type("\t9\r"); });
    QCOMPARE(t.db->Settings.MaxObjects, uint16_t{9});
    QCOMPARE(main.Undo()->UndoBtn->text(), QString("&Undo: Miscellaneous Options"));
    Snapshot(&main, "main-undo");
    UndoKey(&main);
    QVERIFY(asLoaded());
    QCOMPARE(main.Undo()->RedoBtn->text(), QString("&Redo: Miscellaneous Options"));
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(&main, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(t.db->Settings.MaxObjects, uint16_t{9});
    main.Undo()->UndoBtn->click();
    QVERIFY(asLoaded());
    UndoKey(&main);  // nothing more: a beep, and nothing changes
    QVERIFY(asLoaded());

    // Each change and each Undo and Redo is in the trace.
    const auto& lines = t.trace.Lines();
    for (const char* line :
         {"Undo: Delete Word KEY", "Undo: Delete Location 3", "Undo: Delete Object 10",
          "Undo: Modify Connections 1", "Undo: Delete Message 1", "Undo: Modify Internal Message 3",
          "Undo: Delete Entry * S", "Undo: New Table 4", "Redo: Miscellaneous Options",
          "Undo: Miscellaneous Options"})
        QVERIFY2(std::find(lines.begin(), lines.end(), line) != lines.end(), line);
    MessageBoxQt::NextAnswers.clear();
}

QTEST_MAIN(AuthorJourneyTest)
#include "AuthorJourneyTest.moc"
