// vellumark: the desktop program. Opens the project in the working directory: every window is
// created once in its fixed order (loading the stores), the main window is shown, and when it
// closes the windows go in reverse order, writing the project's files.
#include <QApplication>
#include <QIcon>
#include <filesystem>
#include <memory>

#include "app/ProjectSession.h"
#include "app/WindowsQt.h"
#include "editor/AppContext.h"
#include "editor/MainQt.h"
#include "platform/ProjectDir.h"
#include "platform/Random.h"
#include "platform/TraceLog.h"
#include "platform/qt/MessageBoxQt.h"
#include "platform/qt/ResourcesQt.h"
#include "platform/qt/SignalsQt.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vm::InitResources();
    // A PNG rendering of resources/vellumark.svg: Qt reads SVG only with its SVG module.
    QApplication::setWindowIcon(QIcon(":/vellumark.png"));
    // The main window's close ends the program, even while the trace window is open.
    QApplication::setQuitOnLastWindowClosed(false);
    vm::QuitOnTerminationSignals(&app);

    vm::DiskProjectDir dir(std::filesystem::current_path());
    auto db = std::make_unique<vm::GameDatabase>();  // the Objects store exists before any window
    vm::MessageBoxQt box;
    vm::TraceLog trace;
    vm::BeepQt beep;
    vm::TitleQt title;
    vm::StdRandom random;
    // The desktop entry that names the program by its title.
    QGuiApplication::setDesktopFileName("vellumark");
    title.SetTitle(vm::ApplicationTitle);

    vm::AppContext ctx{*db, box, trace, beep, title, random};
    vm::ProjectSession session(*db, dir, box);
    int rc = 0;
    {
        vm::Windows windows(ctx, trace, session);
        QObject::connect(windows.mainMenu.get(), &vm::TMainMenu::closed, &app, &QApplication::quit,
                         Qt::QueuedConnection);
        windows.mainMenu->show();
        rc = QApplication::exec();
    }  // shutdown: the windows go in reverse order and write the files
    return rc;
}
