// The action table editor through the real windows: create a table, add an entry through the
// verb/noun and entry dialogs, and find it in Project.Tab after shutdown.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "Harness.h"
#include "app/ProjectSession.h"
#include "app/WindowsQt.h"
#include "editor/ActionsQt.h"
#include "editor/AppContext.h"
#include "platform/ProjectDir.h"
#include "platform/Random.h"
#include "platform/TraceLog.h"
#include "platform/qt/MessageBoxQt.h"

using namespace vm;

namespace {
// With VM_LOOK_DIR set, the dialogs are saved as pictures there for a look by eye.
void Snapshot(QWidget* w, const char* name) {
    const QString dir = qEnvironmentVariable("VM_LOOK_DIR");
    if (!dir.isEmpty()) w->grab().save(dir + "/" + name + ".png");
}
}  // namespace

class ActionsGuiTest : public QObject {
    Q_OBJECT
  private slots:
    void addEntry_throughTheDialogs_isSavedToProjectTab() {
        gui::MemoryProgram p;
        p.dir.files["Project.Vcb"] = "LOOK 7 Verb\r\n";
        GameDatabase& db = p.db;
        // The "no tables yet" notice, "Table Created", the refusal and "Entry added." are
        // answered here.
        MessageBoxQt::Shown.clear();
        MessageBoxQt::NextAnswers = {MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Ok};
        {
            Windows windows(p.program);
            TActDlg* dlg = windows.actDlg.get();
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Actions"));
            dlg->show();
            QCOMPARE(MessageBoxQt::Shown.size(), size_t(1));
            QCOMPARE(MessageBoxQt::Shown[0].title, std::string("Notice"));
            QTest::mouseClick(dlg->NewTable, Qt::LeftButton);
            QCOMPARE(db.Tables.CurrentTable, uint16_t(1));
            Snapshot(dlg, "actions-menu");

            bool sawWords = false, sawText = false;
            QTimer::singleShot(0, [&] {
                auto* words = qobject_cast<TNewEntryDlg*>(QApplication::activeModalWidget());
                if (!words) return;
                sawWords = true;
                // Typed text is forced into capitals.
                QTest::keyClicks(words->VerbBox, "look");
                QCOMPARE(words->VerbBox->text(), QStringLiteral("LOOK"));
                words->NounBox->setText("*");
                Snapshot(words, "actions-words");
                QTimer::singleShot(0, [&] {
                    auto* text = qobject_cast<TEnterEntryDlg*>(QApplication::activeModalWidget());
                    if (!text) return;
                    sawText = true;
                    // A pasted text is never cut, however long.
                    text->Edit1->setText(QString(300, u'X'));
                    QCOMPARE(text->Edit1->text().size(), 300);
                    text->Edit1->setText("MES 3 DONE");  // message 3 does not exist yet
                    Snapshot(text, "actions-text");
                    // The refusal is told and the dialog stays open with the text.
                    QTest::mouseClick(text->OkButton, Qt::LeftButton);
                    QVERIFY(text->isVisible());
                    QCOMPARE(MessageBoxQt::Shown.back().text, std::string("3 Bad Message"));
                    QCOMPARE(text->Edit1->text(), QStringLiteral("MES 3 DONE"));
                    text->Edit1->setText("DONE");
                    QTest::mouseClick(text->OkButton, Qt::LeftButton);
                });
                QTest::mouseClick(words->OkButton, Qt::LeftButton);
            });
            QTest::mouseClick(dlg->AddEntry, Qt::LeftButton);
            QVERIFY(sawWords && sawText);
            QCOMPARE(db.Tables.TableAt(0).EntryCount(), uint16_t(1));
            QTest::mouseClick(dlg->ExitBtn, Qt::LeftButton);
            QVERIFY(!dlg->isVisible());
        }
        QCOMPARE(p.dir.files.at("Project.Tab"),
                 std::string("\x01\x00\x01\x00\x07\x00\x00\x00\x01\x00\x72\x00\x00\x00\x00", 15));
        MessageBoxQt::NextAnswers.clear();
    }

    // Modify Entry through the real dialogs: the words, the match (offered to be modified,
    // without Delete All), the entry's text in the entry box, and the entry changed in place.
    void modifyEntry_throughTheDialogs() {
        gui::MemoryProgram p;
        p.dir.files["Project.Vcb"] = "LOOK 7 Verb\r\n";
        p.dir.files["Project.Tab"] =
            std::string("\x01\x00\x01\x00\x07\x00\x00\x00\x01\x00\x72\x00\x00\x00\x00", 15);
        MessageBoxQt::Shown.clear();
        MessageBoxQt::NextAnswers = {MsgAnswer::Ok};  // "Entry changed."
        Windows windows(p.program);
        TActDlg* dlg = windows.actDlg.get();
        dlg->show();
        QVERIFY(dlg->ModEntry->isEnabled());
        QCOMPARE(dlg->ModEntry->text(), QStringLiteral("&Modify Entry"));
        bool sawMatch = false, sawText = false;
        QTimer::singleShot(0, [&] {
            auto* words = qobject_cast<TNewEntryDlg*>(QApplication::activeModalWidget());
            QVERIFY(words);
            QCOMPARE(words->windowTitle(), QStringLiteral("Modify an Action Table Entry"));
            words->VerbBox->setText("LOOK");
            words->NounBox->setText("*");
            QTimer::singleShot(0, [&] {
                auto* match = qobject_cast<TMatchDialog*>(QApplication::activeModalWidget());
                QVERIFY(match);
                sawMatch = true;
                QPushButton* yes = nullptr;
                for (QPushButton* b : match->findChildren<QPushButton*>()) {
                    if (b->text() == "&Delete All") QVERIFY(b->isHidden());
                    if (b->text() == "&Yes") yes = b;
                }
                QVERIFY(yes);
                Snapshot(match, "actions-modify-match");
                QTimer::singleShot(0, [&] {
                    auto* text = qobject_cast<TEnterEntryDlg*>(QApplication::activeModalWidget());
                    QVERIFY(text);
                    sawText = true;
                    QCOMPARE(text->windowTitle(), QStringLiteral("Modify Entry"));
                    QCOMPARE(text->Edit1->text(), QStringLiteral("DONE"));
                    text->Edit1->setText("NEWLINE DONE");
                    QTest::mouseClick(text->OkButton, Qt::LeftButton);
                });
                QTest::mouseClick(yes, Qt::LeftButton);
            });
            QTest::mouseClick(words->OkButton, Qt::LeftButton);
        });
        QTest::mouseClick(dlg->ModEntry, Qt::LeftButton);
        QVERIFY(sawMatch && sawText);
        QCOMPARE(MessageBoxQt::Shown.back().text, std::string("Entry changed."));
        const auto& entry = p.db.Tables.TableAt(0).Table.at(0);
        QCOMPARE(entry.CondActCount(), uint16_t(2));
        QCOMPARE(entry.Verb, uint16_t(7));
        MessageBoxQt::NextAnswers.clear();
    }
};

QTEST_MAIN(ActionsGuiTest)
#include "ActionsGuiTest.moc"
