// The desktop program started for a GUI test: the real windows over a project in a temporary
// directory, with message boxes answered from MessageBoxQt's test queue.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ProjectSession.h"
#include "app/WindowsQt.h"
#include "editor/AppContext.h"
#include "editor/MainQt.h"
#include "platform/ProjectDir.h"
#include "platform/Random.h"
#include "platform/TraceLog.h"
#include "platform/qt/MessageBoxQt.h"

namespace vm::gui {

// A one-room game with the word LOOK (verb 1) and an empty table 3, starting in the room.
inline void WhiteRoomGame(GameDatabase& db) {
    db.Vocabulary.AddWord("LOOK", "Verb", "1");
    db.Locations.AddLocation(1, "You are in a small white room.", ExitArray{});
    MGameTable t;
    t.Number = 3;
    db.Tables.AppendTable(t);
    db.Settings.StartLocation = 1;
}

// Table 3 answers LOOK with the given condacts.
inline void AnswerLook(GameDatabase& db, std::vector<MGameCondAct> condacts) {
    MGameTableEntry entry;
    entry.Verb = 1;
    entry.TableEntry = std::move(condacts);
    ActionTableStore::AppendEntry(db.Tables.TableAt(db.Tables.FindTable(3)), std::move(entry));
}

struct Program {
    QTemporaryDir tmp;
    std::unique_ptr<DiskProjectDir> dir =
        std::make_unique<DiskProjectDir>(tmp.path().toStdString());
    StdRandom random{1};
    // The folder is named as the program names the one it was started in.
    DesktopProgram program{*dir, random, tmp.path().toStdString()};
    // The program's parts, under the names the tests use.
    std::unique_ptr<GameDatabase>& db = program.db;
    MessageBoxQt& box = program.box;
    TraceLog& trace = program.trace;
    TitleQt& title = program.title;
    AppContext& ctx = program.ctx;
    ProjectSession* const session = &program.session;
    std::unique_ptr<Windows>& windows = program.windows;

    // Writes the given project files, then starts up as the program does and shows the main
    // window; the boxes of start-up take `answers`.
    void Start(const std::map<std::string, std::string>& files = {},
               std::deque<MsgAnswer> answers = {}) {
        for (const auto& [name, bytes] : files) {
            QFile f(tmp.filePath(QString::fromStdString(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        }
        MessageBoxQt::NextAnswers = std::move(answers);
        MessageBoxQt::Shown.clear();
        program.Open();
        windows->mainMenu->show();
        QVERIFY(QTest::qWaitForWindowExposed(windows->mainMenu.get()));
    }

    // Shutdown: the windows go in reverse order and write the files.
    void Stop() { program.Close(); }

    QByteArray File(const char* name) const {
        QFile f(tmp.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool HasFile(const char* name) const { return QFile::exists(tmp.filePath(name)); }
};

// The program over an in-memory project, for tests that create and destroy the windows
// themselves (Windows(program) in a scope) and then read the files written into `dir`.
struct MemoryProgram {
    MemoryProjectDir dir;
    StdRandom random{1};
    DesktopProgram program{dir, random};
    // The program's parts, under the names the tests use.
    GameDatabase& db = *program.db;
    MessageBoxQt& box = program.box;
    TraceLog& trace = program.trace;
    TitleQt& title = program.title;
    AppContext& ctx = program.ctx;
    ProjectSession& session = program.session;
};

// Waits (10 s at most) while `busy` answers true, the events going on as the program's do, and
// then lets the result that the work in the background posted arrive. False when it took longer.
inline bool Settle(const std::function<bool()>& busy) {
    const QDeadlineTimer deadline(10000);
    while (busy()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(2);
    }
    QCoreApplication::processEvents();
    return true;
}

// Double-clicks `item` in `tree` as a user does: QTest's double click is the second click of a
// pair, so the first click is made before it.
inline void DoubleClick(QTreeWidget* tree, QTreeWidgetItem* item) {
    tree->scrollToItem(item);
    const QPoint centre = tree->visualItemRect(item).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre);
}

// Runs `body` once the modal dialog that the next call opens is running.
inline void WhenModal(std::function<void()> body) {
    QTimer::singleShot(0, [body = std::move(body)] { body(); });
}

// Runs `body` once the modal dialog `dlg` that the next call opens is running; afterwards the
// dialog is closed if it is still open (a failed check must not leave the test waiting).
inline void WhenModal(QDialog* dlg, std::function<void()> body) {
    QTimer::singleShot(0, [dlg, body = std::move(body)] {
        body();
        if (dlg->isVisible()) dlg->done(QDialog::Rejected);
    });
}

}  // namespace vm::gui
