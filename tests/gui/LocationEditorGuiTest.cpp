// The location editor through the real windows: add a location in the text box, change it
// through the number box, and find it in Project.Loc after shutdown.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "Harness.h"
#include "app/ProjectSession.h"
#include "app/WindowsQt.h"
#include "editor/AppContext.h"
#include "editor/ChnglocQt.h"
#include "editor/EntrnumQt.h"
#include "editor/LocmenuQt.h"
#include "platform/ProjectDir.h"
#include "platform/Random.h"
#include "platform/TraceLog.h"
#include "platform/qt/MessageBoxQt.h"

using namespace vm;

namespace {

// Runs `step` on the modal dialog that the next click opens.
template <class Dlg, class F>
void WhenModal(F step) {
    QTimer::singleShot(0, [step] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dlg = qobject_cast<Dlg*>(modal);
        if (!dlg) {
            if (modal) modal->close();  // never leave the test hanging in a modal loop
            QFAIL("the expected dialog is not the active modal window");
        }
        step(dlg);
    });
}

// Runs `body` once `dlg`, hidden now, is the active modal window again.
void WhenShownAgain(QDialog* dlg, std::function<void()> body) {
    QTimer::singleShot(10, [dlg, body] {
        if (dlg->isVisible() && QApplication::activeModalWidget() == dlg)
            body();
        else
            WhenShownAgain(dlg, body);
    });
}

}  // namespace

class LocationEditorGuiTest : public QObject {
    Q_OBJECT
  private slots:
    void newThenModify_isSavedToProjectLoc() {
        gui::MemoryProgram p;
        // A box nobody expects is answered (and recorded) rather than left waiting.
        MessageBoxQt::NextAnswers = {MsgAnswer::Ok};
        {
            Windows windows(p.program);
            auto* dlg = qobject_cast<TLocationDlg*>(windows.locationDlg.get());
            QVERIFY(dlg);
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Locations"));
            dlg->show();

            WhenModal<TChangeLocDlg>([](TChangeLocDlg* text) {
                QCOMPARE(text->windowTitle(), QStringLiteral("Add Location"));
                QCOMPARE(text->NumberLabel->text(), QStringLiteral("1"));
                text->TextBox->setPlainText(QStringLiteral("A cellar.\nIt is dark."));
                text->accept();
            });
            QTest::mouseClick(dlg->NewLocationBtn, Qt::LeftButton);
            QCOMPARE(p.db.Locations.Count(), 1);

            WhenModal<TEnterNumberDlg>([](TEnterNumberDlg* number) {
                QCOMPARE(number->windowTitle(), QStringLiteral("Enter Location number"));
                number->NumberBox->setValue(1);
                WhenModal<TChangeLocDlg>([](TChangeLocDlg* text) {
                    QCOMPARE(text->windowTitle(), QStringLiteral("Modify Location Text"));
                    text->TextBox->setPlainText(QStringLiteral("A caf\u00e9."));
                    text->accept();
                });
                number->accept();
            });
            QTest::mouseClick(dlg->ModifyLocationBtn, Qt::LeftButton);
            QCOMPARE(p.db.Locations.LocationAt(0).Text, std::string("A caf\xe9."));
            QTest::mouseClick(dlg->ExitBtn, Qt::LeftButton);
            QVERIFY(!dlg->isVisible());
        }
        const std::string expected =
            std::string("\x01\x00", 2) + "A caf\xe9." + char(26) + std::string(28, '\0');
        QCOMPARE(p.dir.files.at("Project.Loc"), expected);
        QVERIFY(MessageBoxQt::Shown.empty());
        MessageBoxQt::NextAnswers.clear();
    }

    // The close box of the text box ends View Locations at once: a game of many rooms is not
    // a walk through every one of them.
    void viewLocations_closeBoxEndsTheWalk() {
        gui::MemoryProgram p;
        Windows windows(p.program);
        for (uint16_t n = 1; n <= 500; ++n) p.db.Locations.AddLocation(n, "A room.", {});
        TLocationDlg& dlg = *windows.locationDlg;
        dlg.show();
        int shown = 0;
        bool readOnlyText = false;
        WhenModal<TChangeLocDlg>([&](TChangeLocDlg* text) {
            ++shown;
            readOnlyText =
                text->TextBox->isReadOnly() && !(text->TextBox->focusPolicy() & Qt::TabFocus);
            text->accept();  // OK goes on with the next room
            // The same box comes up again for the next room: close it by its close box.
            WhenShownAgain(text, [&shown, text] {
                ++shown;
                text->close();
            });
        });
        QTest::mouseClick(dlg.ViewLocationsBtn, Qt::LeftButton);
        QCOMPARE(shown, 2);
        QVERIFY(readOnlyText);
        QVERIFY(!windows.changeLocDlg->isVisible());
    }
};

QTEST_MAIN(LocationEditorGuiTest)
#include "LocationEditorGuiTest.moc"
