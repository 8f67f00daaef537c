// The desktop program started for a GUI test: the real windows over a project in a temporary
// directory, with message boxes answered from MessageBoxQt's test queue.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/ProjectSession.h"
#include "app/WindowsQt.h"
#include "editor/AppContext.h"
#include "editor/MainQt.h"
#include "platform/ProjectDir.h"
#include "platform/Random.h"
#include "platform/TraceLog.h"
#include "platform/qt/MessageBoxQt.h"

namespace vm::gui {

struct Program {
    QTemporaryDir tmp;
    std::unique_ptr<DiskProjectDir> dir;
    std::unique_ptr<GameDatabase> db = std::make_unique<GameDatabase>();
    MessageBoxQt box;
    TraceLog trace;
    BeepQt beep;
    TitleQt title;
    StdRandom random{1};
    AppContext ctx{*db, box, trace, beep, title, random};
    std::unique_ptr<ProjectSession> session;
    std::unique_ptr<Windows> windows;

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
        dir = std::make_unique<DiskProjectDir>(tmp.path().toStdString());
        title.SetTitle(ApplicationTitle);
        session = std::make_unique<ProjectSession>(*db, *dir, box);
        windows = std::make_unique<Windows>(ctx, trace, *session);
        windows->mainMenu->show();
        QVERIFY(QTest::qWaitForWindowExposed(windows->mainMenu.get()));
    }

    // Shutdown: the windows go in reverse order and write the files.
    void Stop() { windows.reset(); }

    QByteArray File(const char* name) const {
        QFile f(tmp.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool HasFile(const char* name) const { return QFile::exists(tmp.filePath(name)); }
};

// The program's stores and seams over an in-memory project, for tests that create and destroy
// the windows themselves and then read the files written into `dir`.
struct MemoryProgram {
    MemoryProjectDir dir;
    GameDatabase db;
    MessageBoxQt box;
    TraceLog trace;
    BeepQt beep;
    TitleQt title;
    StdRandom random{1};
    AppContext ctx{db, box, trace, beep, title, random};
    ProjectSession session{db, dir, box};
};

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
