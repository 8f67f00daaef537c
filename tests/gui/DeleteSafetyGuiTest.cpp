// Deleting through the real dialogs with the keyboard alone: Enter in a delete confirmation
// never confirms it, so Delete Object, Enter, Enter keeps the object, and Enter in the
// word-in-use dialog keeps the word.
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "Harness.h"
#include "editor/DelwordQt.h"
#include "editor/EntrnumQt.h"
#include "editor/Main.h"
#include "editor/ObjclashQt.h"
#include "editor/ObjmenuQt.h"
#include "editor/VocabmnuQt.h"

using namespace vm;
using vm::gui::Program;
using vm::gui::WhenModal;

namespace {

// The object file's record of object 2, "lamp", with noun 7.
std::string LampRecord() {
    // Braces make a string of exactly these two bytes, the number 2 with its low byte first; the
    // zero byte counts as content.
    std::string r{char(2), char(0)};
    r += "lamp";
    r += char(26);
    // The second 26 follows the first at once, so the text between them is empty.
    r += char(26);
    const uint16_t numbers[] = {0, 7, 0, 0, 0};  // start, noun, adjective, weight, value
    // Low byte first again: the noun 7 becomes 07 00, matching LAMP's value in the vocabulary the
    // tests load.
    for (uint16_t n : numbers) r += {char(n & 0xFF), char(n >> 8)};
    r += std::string(3, '\0');             // properties
    // The length is given because the literal holds zero bytes; without it the string would end
    // after the first byte.
    r += std::string("\x01\x00 \x00", 4);  // a description of one space
    return r;
}

}  // namespace

class DeleteSafetyGuiTest : public QObject {
    Q_OBJECT
  private slots:
    // The first Enter accepts the number 2 already in the box, the second answers the
    // confirmation. Findings go into locals and are compared once the dialogs have closed.
    void deleteObject_enterEnterKeepsTheObject() {
        Program p;
        p.Start({{"Project.Vcb", "LAMP 7 Noun\r\n"}, {"Project.Obj", LampRecord()}});
        Windows& w = *p.windows;
        p.ctx.enterNumber.Number = 2;  // as if object 2 had just been edited
        QString question;
        bool cancelIsDefault = false;
        WhenModal([&] {
            TObjectDlg& menu = *w.objectDlg;
            WhenModal([&] {
                TEnterNumberDlg& number = *w.enterNumberDlg;
                WhenModal([&] {
                    // The confirmation is reached as the active modal widget. If that is no
                    // message box, the question stays empty and the comparison below fails.
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    if (!box) return;
                    question = box->text();
                    cancelIsDefault = box->defaultButton() == box->button(QMessageBox::Cancel);
                    // The key goes to the box and not to a button, so the default button decides
                    // the outcome.
                    QTest::keyClick(box, Qt::Key_Return);
                });
                QTest::keyClick(&number, Qt::Key_Return);
            });
            menu.DeleteObjBtn->click();
            menu.ExitBtn->click();
        });
        w.mainMenu->Button(MainButton::Objects)->click();

        QCOMPARE(question, QString("Are you sure you want to delete this object?\n\n2 lamp"));
        QVERIFY(cancelIsDefault);
        QVERIFY(p.db->Objects.Exists(2));
    }

    // Object 2 uses noun 7, so deleting LAMP has to go through the clash dialog first.
    void wordInUse_enterKeepsTheWord() {
        Program p;
        p.Start({{"Project.Vcb", "LAMP 7 Noun\r\n"}, {"Project.Obj", LampRecord()}});
        Windows& w = *p.windows;
        bool noIsDefault = false;
        QString affected;
        MessageBoxQt::NextAnswers = {MsgAnswer::Ok};  // "Word NOT Deleted"
        WhenModal([&] {
            TVocabDlg& menu = *w.vocabDlg;
            WhenModal([&] {
                TDelWordDlg& del = *w.delWordDlg;
                WhenModal([&] {
                    TClashDlg& clash = *w.clashDlg;
                    // Both the default and the focus are checked, because Enter presses a focused
                    // button ahead of the dialog's usual default.
                    noIsDefault = clash.NoBtn->isDefault() && !clash.YesBtn->isDefault() &&
                                  clash.focusWidget() == clash.NoBtn;
                    affected = clash.AffectedLabel->text();
                    QTest::keyClick(&clash, Qt::Key_Return);
                });
                del.WordBox->setText("LAMP");
                QTest::keyClick(&del, Qt::Key_Return);
            });
            menu.DelWordBtn->click();
            menu.ExitBtn->click();
        });
        w.mainMenu->Button(MainButton::Vocabulary)->click();

        QVERIFY(noIsDefault);
        QCOMPARE(affected, QString("Deleting LAMP changes these objects:\n  2 lamp"));
        // The last message must be the notice that follows the refusal, which takes the answer
        // queued at the start.
        QCOMPARE(MessageBoxQt::Shown.back().text, std::string("Word NOT Deleted"));
        // Word and object are both checked: a deletion would also have changed the object's noun.
        QCOMPARE(p.db->Vocabulary.Count(), uint16_t{1});
        QCOMPARE(p.db->Objects.FindByNumber(2)->Noun, uint16_t{7});
    }
};

QTEST_MAIN(DeleteSafetyGuiTest)
#include "DeleteSafetyGuiTest.moc"
