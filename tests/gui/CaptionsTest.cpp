// Window captions as the window system gets them: every window shows exactly its own caption,
// the game's boxes too, also while ANYKEY has set the application title to "VLM"; the
// application title is the name that the program's desktop entry gives it.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "Harness.h"
#include "editor/DebugQt.h"
#include "editor/Main.h"
#include "language/Catalogue.h"
#include "runtime/TestQt.h"
#include "runtime/TsmcodeQt.h"

using namespace vm;
using vm::gui::Program;

namespace {

// Whether the application has a display name of its own. Until one is set the display name
// is the application name and follows it.
bool HasOwnDisplayName() {
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(name + "?");
    const bool own =
        QGuiApplication::applicationDisplayName() != QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(name);
    return own;
}

// The caption that Qt hands the window system for a window (what the desktop platforms do
// with QWindow::title(); the offscreen platform passes it on undecorated): an application
// display name of its own is appended after " — " unless the title already ends with it, and
// an empty title is replaced by the application name.
QString CaptionAsShown(QWidget& w) {
    const QString title = w.windowHandle() ? w.windowHandle()->title() : w.windowTitle();
    const QString display = QGuiApplication::applicationDisplayName();
    if (HasOwnDisplayName() && !title.endsWith(display))
        return title.isEmpty() ? display : title + QString::fromUtf8(" \u2014 ") + display;
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

// Closes the modal message box that is open now with the given button.
void Answer(QMessageBox::StandardButton button) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box);
    box->button(button)->click();
}

}  // namespace

class CaptionsTest : public QObject {
    Q_OBJECT
  private slots:
    // Every box's buttons have access keys, and a box is never narrower than its caption, so
    // that the window manager does not cut it.
    void boxesHaveAccessKeysAndRoomForTheirCaption() {
        MessageBoxQt boxes;
        MessageBoxQt::NextAnswers.clear();
        const struct {
            MsgButtons buttons;
            QStringList texts;
        } cases[] = {
            {MsgButtons::Ok, {"&OK"}},
            {MsgButtons::OkCancel, {"&OK", "C&ancel"}},
            {MsgButtons::YesNo, {"&Yes", "&No"}},
        };
        for (const auto& c : cases) {
            QStringList seen;
            int width = 0, caption = 0;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                for (QAbstractButton* b : box->buttons()) seen << b->text();
                QFont bold = box->font();
                bold.setBold(true);
                caption = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
                width = box->width();
                box->escapeButton()->click();
            });
            boxes.Show("Done.", "Information about the object that was deleted just now",
                       MsgIcon::Information, c.buttons);
            seen.sort();
            QStringList wanted = c.texts;
            wanted.sort();
            QCOMPARE(seen, wanted);
            QVERIFY2(width > caption + 100, qPrintable(QString("%1 %2").arg(width).arg(caption)));
        }
    }

    void everyWindowShowsItsOwnCaption() {
        Program p;
        p.Start();
        QCOMPARE(CaptionAsShown(*p.windows->mainMenu), QString("Vellumark"));
        QCOMPARE(CaptionAsShown(*p.windows->debugWindow), QString("DebugWindow"));
        // The dialogs that are not open yet, as they will be shown.
        int dialogs = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!qobject_cast<QDialog*>(w) || w->windowTitle().isEmpty()) continue;
            QCOMPARE(CaptionAsShown(*w), w->windowTitle());
            ++dialogs;
        }
        QVERIFY(dialogs > 20);
        QCOMPARE(p.title.GetTitle(), std::string(ApplicationTitle));
        // The title leaves the program's name alone: the desktop knows its windows by it (their
        // class) and finds the desktop entry that names the program by its title.
        QCOMPARE(QCoreApplication::applicationName(),
                 QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    }

    void gameBoxesShowTheirOwnCaptionsAndAnyKeyRenamesNoWindow() {
        Program p;
        p.Start();
        p.db->Vocabulary.AddWord("LOOK", "Verb", "1");
        p.db->Locations.AddLocation(1, "A room.", ExitArray{});
        p.db->Settings.StartLocation = 1;
        MGameTable t;
        t.Number = 3;
        t.Table.push_back(MGameTableEntry{{{op::ANYKEY, 0, 0}, {op::END, 0, 0}}, 1, 0});
        p.db->Tables.AppendTable(t);
        TTestUnit* w = p.windows->testUnit.get();
        QString anyKey, end, mainDuring, testDuring, traceDuring;
        std::string titleDuring;
        vm::gui::WhenModal(w, [&] {
            QTRY_VERIFY(!w->Memo1->toPlainText().isEmpty());
            QCOMPARE(CaptionAsShown(*w), QString("Project"));
            // Each box is looked at from inside its own modal loop.
            QTimer::singleShot(0, [&] {
                anyKey = CaptionAsShown(*QApplication::activeModalWidget());
                mainDuring = CaptionAsShown(*p.windows->mainMenu);
                testDuring = CaptionAsShown(*w);
                traceDuring = CaptionAsShown(*p.windows->debugWindow);
                titleDuring = p.title.GetTitle();
                QTimer::singleShot(0, [&] {
                    end = CaptionAsShown(*QApplication::activeModalWidget());
                    Answer(QMessageBox::No);
                });
                Answer(QMessageBox::Ok);
            });
            QTest::keyClicks(w->Edit1, "look");
            QTest::keyClick(w->Edit1, Qt::Key_Return);
        });
        p.windows->mainMenu->Button(MainButton::Test)->click();
        QCOMPARE(anyKey, QString("VLM"));
        QCOMPARE(titleDuring, std::string("VLM"));
        QCOMPARE(mainDuring, QString("Vellumark"));
        QCOMPARE(testDuring, QString("Project"));
        QCOMPARE(traceDuring, QString("DebugWindow"));
        QCOMPARE(end, QString("END"));
        QCOMPARE(p.title.GetTitle(), std::string(ApplicationTitle));
        QCOMPARE(CaptionAsShown(*p.windows->mainMenu), QString("Vellumark"));
    }

    void desktopEntryNamesTheProgramByItsTitle() {
        QFile f(VM_SOURCE_DIR "/resources/vellumark.desktop");
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        QVERIFY(lines.contains(QString("Name=") + ApplicationTitle));
        // The class of the program's windows: its file name.
        QVERIFY(lines.contains(QString("StartupWMClass=vellumark")));
    }
};

QTEST_MAIN(CaptionsTest)
#include "CaptionsTest.moc"
