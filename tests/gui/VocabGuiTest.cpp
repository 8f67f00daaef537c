// The vocabulary editor driven through its real dialogs: a word typed in lower case is added
// in capitals, listed, deleted, and the file written at shutdown holds what is left.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "editor/DelwordQt.h"
#include "editor/Main.h"
#include "editor/VcbdlgQt.h"
#include "editor/ViewvcbQt.h"
#include "editor/VocabmnuQt.h"
#include "gui/Harness.h"

using namespace vm;
using vm::gui::Program;
using vm::gui::WhenModal;

class VocabGuiTest : public QObject {
    Q_OBJECT
  private slots:
    void addListAndDeleteWords() {
        Program p;
        p.Start({{"Project.Vcb", "GET 20 Verb\r\n"}});
        Windows& w = *p.windows;
        // Checked after the dialogs have closed: a failed check inside one would leave it open.
        QStringList listed;
        bool menuShown = false, menuFocus = false, wordFocus = false;

        WhenModal([&] {
            TVocabDlg& menu = *w.vocabDlg;
            menuShown = menu.isVisible();
            menuFocus = menu.focusWidget() == menu.NewWordBtn;

            WhenModal([&] {
                TAddWordDlg& add = *w.addWordDlg;
                wordFocus = add.focusWidget() == add.WordBox;
                QTest::keyClicks(add.WordBox, "lamp");
                add.TypeBox->setCurrentText("noun");
                add.ValueBox->setText("7");
                add.findChild<QPushButton*>("OkBtn")->click();
            });
            menu.NewWordBtn->click();

            WhenModal([&] {
                TViewVcbDlg& view = *w.viewVcbDlg;
                for (int i = 0; i < view.ListBox->count(); ++i) {
                    listed << view.ListBox->item(i)->text();
                }
                view.OkBtn->click();
            });
            menu.ViewVocabBtn->click();

            MessageBoxQt::NextAnswers = {MsgAnswer::Ok};  // "Word Deleted"
            WhenModal([&] {
                TDelWordDlg& del = *w.delWordDlg;
                QTest::keyClicks(del.WordBox, "get");
                del.findChild<QPushButton*>("OkBtn")->click();
            });
            menu.DelWordBtn->click();
            menu.ExitBtn->click();
        });
        w.mainMenu->Button(MainButton::Vocabulary)->click();

        QVERIFY(menuShown && menuFocus && wordFocus);
        QCOMPARE(listed,
                 (QStringList{"20      GET            Verb", "7       LAMP           Noun"}));
        QCOMPARE(MessageBoxQt::Shown.size(), size_t{1});
        QCOMPARE(MessageBoxQt::Shown[0].text, std::string("Word Deleted"));
        QCOMPARE(w.delWordDlg->WordBox->text(), QString("GET"));  // kept for the next use
        QVERIFY(w.vocabDlg->Editor().addWord.Value.empty());

        p.Stop();
        QCOMPARE(p.File("Project.Vcb"), QByteArray("LAMP 7 Noun\r\n"));
    }
};

QTEST_MAIN(VocabGuiTest)
#include "VocabGuiTest.moc"
