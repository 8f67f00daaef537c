// vellumark [DIR]: the desktop program. Opens the project in DIR (default: the working
// directory): every window is created once in its fixed order (loading the stores), the main
// window is shown, and when it closes the windows go in reverse order, writing the project's
// files. While the author works, changed files are written in the background as well; one
// program at a time holds a folder.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "app/BackgroundSave.h"
#include "app/BackgroundSaveQt.h"
#include "app/CommandLineQt.h"
#include "app/ProjectFolder.h"
#include "app/ProjectSession.h"
#include "app/WindowsQt.h"
#include "editor/MainQt.h"
#include "platform/ProjectDir.h"
#include "platform/Random.h"
#include "platform/TraceLog.h"
#include "platform/qt/MessageBoxQt.h"
#include "platform/qt/ResourcesQt.h"
#include "platform/qt/SignalsQt.h"
#include "platform/qt/TextCodecQt.h"
#include "runtime/TestQt.h"

int main(int argc, char** argv) {
    // The command line before all else: --help, --version and a refused command line end here,
    // without a display, a window or a file touched. Reading it needs only a core application.
    vm::StartCommand command;
    {
        QCoreApplication reader(argc, argv);
        command = vm::ReadStartCommand(QCoreApplication::arguments());
    }
    std::fputs(command.out.toLocal8Bit().constData(), stdout);
    std::fputs(command.err.toLocal8Bit().constData(), stderr);
    if (!command.open) return command.status;
    // DIR becomes the working directory, so the program works in it exactly as in the folder it
    // was started in (the lock, the files, the folder named in messages).
    std::error_code ec;
    std::filesystem::current_path(QFile::encodeName(command.folder).toStdString(), ec);
    if (ec) {
        std::fprintf(stderr, "vellumark: cannot open the folder %s: %s\n",
                     QFile::encodeName(command.folder).constData(), ec.message().c_str());
        return 2;
    }

    // Qt is given no arguments: they have been read, and a DIR must not pass for a Qt option.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    vm::InitResources();
    // A PNG rendering of resources/vellumark.svg: Qt reads SVG only with its SVG module.
    QApplication::setWindowIcon(QIcon(":/vellumark.png"));
    // The main window's close ends the program, even while the trace window is open.
    QApplication::setQuitOnLastWindowClosed(false);
    vm::QuitOnTerminationSignals(&app);
    // The desktop entry that names the program by its title.
    QGuiApplication::setDesktopFileName("vellumark");

    const std::filesystem::path folder = std::filesystem::current_path();
    vm::DiskProjectDir dir(folder);
    vm::StdRandom random;
    // The seams, the stores and the session; building them touches no file.
    vm::DesktopProgram program(dir, random, folder.string());
    // After Save a Copy As... the program works in the new folder as in the one it started in.
    program.access.enter = [](const std::string& to) {
        std::error_code ignored;
        std::filesystem::current_path(to, ignored);
    };
    const std::string shownFolder =
        vm::QtToGame(QDir::toNativeSeparators(QString::fromStdString(folder.string()))).text;

    // Before any file is read or written: a second program on the same folder goes at once.
    std::unique_ptr<vm::HeldLock> held;
    vm::LockHolder holder;
    const vm::LockResult lock = program.access.lock(folder.string(), held, holder);
    if (lock == vm::LockResult::HeldByOther) {
        const std::string text =
            "This game is already open in another Vellumark.\n\nFolder: " + shownFolder +
            "\n\nIt is held by " + vm::HolderText(holder) + ".\n\n" +
            (holder.program == "vellumark"
                 ? "Switch to that window to go on working on it."
                 : "Start Vellumark again once that program has finished.") +
            " This Vellumark closes without touching any file.";
        std::fprintf(stderr, "vellumark: this game is already open in another Vellumark: %s (%s)\n",
                     folder.c_str(), vm::HolderText(holder).c_str());
        program.box.Show(text, "Vellumark", vm::MsgIcon::Warning, vm::MsgButtons::Ok);
        return 1;
    }
    // No lock file can be made: the folder cannot be written. The game opens, the author is
    // told once, and nothing is tried there until it has moved to a folder that can be.
    const bool writable = lock == vm::LockResult::Locked;
    if (!writable) {
        std::fprintf(stderr,
                     "vellumark: this folder cannot be written, so changes will not be kept in "
                     "it: %s\n",
                     folder.c_str());
        program.folder.SetWritable(false);
        program.session.SetFolderWritable(false);
    }
    program.folder.Hold(std::move(held));

    std::unique_ptr<vm::BackgroundSaveQt> whenToSave;
    vm::BackgroundSave save(program.session, program.folder.Dir(), program.box,
                            [&whenToSave] { whenToSave->Wake(); });
    save.SetHeld(!writable);
    // A failed save offers a copy elsewhere. The box waits for the event loop, outside the
    // background save's own delivery of results, and tells every file that failed by then in
    // one (a folder that became unwritable fails them all at once).
    std::vector<std::string> failedSaves;
    save.OnFailure([&program, &app, &failedSaves](const std::string& text) {
        failedSaves.push_back(text);
        if (failedSaves.size() > 1) return;
        QMetaObject::invokeMethod(
            &app,
            [&program, &failedSaves] {
                std::string all;
                for (const std::string& t : failedSaves) all += (all.empty() ? "" : "\n\n") + t;
                failedSaves.clear();
                program.TellFailedSave(all);
            },
            Qt::QueuedConnection);
    });
    program.folder.beforeMove = [&save] { save.Drain(); };
    program.moved = [&save] {
        save.SetHeld(false);
        save.Baseline();
    };
    int rc = 0;
    program.Open();
    save.Baseline();
    whenToSave = std::make_unique<vm::BackgroundSaveQt>(save, program.windows->testUnit.get());
    QObject::connect(program.windows->mainMenu.get(), &vm::TMainMenu::closed, &app,
                     &QApplication::quit, Qt::QueuedConnection);
    program.windows->mainMenu->show();
    if (!writable && !vm::TerminationRequested()) program.TellUnwritable();
    // A signal during start-up has already asked every loop to end; exec would not know.
    if (!vm::TerminationRequested()) rc = QApplication::exec();
    save.Finish();  // writes under way end before the shutdown writes every file
    whenToSave.reset();
    program.Close();  // shutdown: the windows go in reverse order and write the files
    return rc;
}
