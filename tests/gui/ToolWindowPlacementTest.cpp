// The tool windows stand beside the main window, not above it, and each opens where it was
// last, in this run and the next, but never off screen.
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include "Harness.h"
#include "editor/CheckWindowQt.h"
#include "editor/ExploreWindowQt.h"
#include "editor/Main.h"
#include "editor/MapWindowQt.h"
#include "editor/TestsWindowQt.h"

using namespace vm;

namespace {

struct Tool {
    MainButton button;
    QRect where;  // where the author leaves it
};
const Tool Tools[] = {
    {MainButton::Tests, {20, 30, 720, 380}},
    {MainButton::Explore, {40, 40, 730, 400}},
    {MainButton::Check, {60, 50, 710, 420}},
    {MainButton::Map, {10, 60, 740, 440}},
};

QDialog* Open(gui::Program& p, MainButton button) {
    p.windows->mainMenu->Button(button)->click();
    QDialog* w = p.windows->MenuDialog(button);
    if (w && !QTest::qWaitForWindowExposed(w)) return nullptr;
    return w;
}

}  // namespace

class ToolWindowPlacementTest : public QObject {
    Q_OBJECT
    QTemporaryDir settings_;

  private slots:
    void initTestCase() {
        // This test's own settings, never the user's.
        QVERIFY(settings_.isValid());
        qputenv("XDG_CONFIG_HOME", settings_.path().toLocal8Bit());
    }

    void toolWindows_areNotTransientAndOpenWhereTheyWereLast() {
        {
            gui::Program p;
            p.Start();
            for (const Tool& t : Tools) {
                QDialog* w = Open(p, t.button);
                QVERIFY(w);
                QVERIFY(w->windowHandle());
                QCOMPARE(w->windowHandle()->transientParent(), nullptr);
                QVERIFY(!w->parentWidget());
                w->setGeometry(t.where);
                QCOMPARE(w->geometry(), t.where);
                w->hide();
                w->move(300, 300);  // wherever the desktop would put it
                w->show();
                QVERIFY(QTest::qWaitForWindowExposed(w));
                QCOMPARE(w->geometry(), t.where);
            }
            p.Stop();
        }
        // The next run, with the windows still open at the end of the last.
        gui::Program p;
        p.Start();
        for (const Tool& t : Tools) {
            QDialog* w = Open(p, t.button);
            QVERIFY(w);
            QCOMPARE(w->geometry(), t.where);
        }
        p.Stop();
    }

    void aPlaceOffEveryScreen_isBroughtBack() {
        {
            QSettings s(QSettings::IniFormat, QSettings::UserScope, "vellumark", "vellumark");
            s.setValue("ToolWindows/Map/geometry", QRect(50000, -7000, 720, 400));
        }
        gui::Program p;
        p.Start();
        QDialog* w = Open(p, MainButton::Map);
        QVERIFY(w);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(
            screen.contains(w->geometry()),
            qPrintable(
                QString("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())));
        QCOMPARE(w->size(), QSize(720, 400));
        p.Stop();
    }
};

QTEST_MAIN(ToolWindowPlacementTest)
#include "ToolWindowPlacementTest.moc"
