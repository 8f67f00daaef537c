// The Check window over a small game: the main window's Check button opens it with a first
// run, a double click opens the row's element in its editor, and a second run goes on top with
// the first folded under it; Check spelling adds the spelling notes, and Add to dictionary
// takes a word's rows away into the word list.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QTreeWidget>

#include "Harness.h"
#include "authoring/Spelling.h"
#include "editor/ActionsQt.h"
#include "editor/CheckWindowQt.h"
#include "editor/ChngcnctQt.h"
#include "editor/ChnglocQt.h"
#include "editor/Main.h"
#include "editor/MainQt.h"
#include "editor/MdIntMsgQt.h"
#include "editor/NewobjQt.h"
#include "editor/SpellHighlighterQt.h"
#include "fakes/TestFiles.h"
#include "language/Catalogue.h"

using namespace vm;
using vm::gui::DoubleClick;
using vm::gui::Program;

namespace {

// A hall with a yard that no exit leads to, and an entry that writes a message the game lacks.
void MakeGame(GameDatabase& db) {
    db.Vocabulary.AddWord("LOOK", "Verb", "1");
    db.Locations.AddLocation(1, "A hall.", ExitArray{});
    db.Locations.AddLocation(2, "A yard with a well.", ExitArray{});
    MGameTable t;
    t.Number = 3;
    MGameTableEntry e;
    e.Verb = 1;
    e.TableEntry = {{op::MES, 40, 0}, {op::DONE, 0, 0}};
    t.Table.push_back(e);
    db.Tables.AppendTable(t);
    db.Settings.StartLocation = 1;
}

QTreeWidgetItem* RowOf(QTreeWidgetItem* group, const QString& element, const QString& check = {}) {
    for (int i = 0; i < group->childCount(); ++i)
        if (group->child(i)->text(1) == element &&
            (check.isEmpty() || group->child(i)->text(3) == check))
            return group->child(i);
    return nullptr;
}

// The run under way is done and shown.
bool Checked(TCheckWindow* w) {
    return vm::gui::Settle([w] { return w->Checking(); });
}

}  // namespace

class CheckWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void checkButtonOpensTheWindowWithARun() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        p.windows->mainMenu->Button(MainButton::Check)->click();
        TCheckWindow* w = p.windows->checkWindow.get();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(Checked(w));
        // It stays open beside the main window, which still takes clicks.
        QVERIFY(!w->isModal());
        QCOMPARE(w->Tree->topLevelItemCount(), 1);
        QTreeWidgetItem* run = w->Tree->topLevelItem(0);
        QVERIFY(run->text(0).endsWith(": 1 error, 1 warning, no notes"));
        QVERIFY(run->isExpanded());
        QCOMPARE(run->childCount(), 2);
        QCOMPARE(run->child(0)->text(0), QString("error"));
        QCOMPARE(run->child(0)->text(1), QString("table 3, entry 1 (LOOK *)"));
        QCOMPARE(run->child(0)->text(2), QString("MES 40: there is no message 40"));
        QCOMPARE(run->child(0)->text(3), QString("missing-message"));
        QCOMPARE(run->child(1)->text(1), QString("location 2"));

        // A second click brings the window to the front without checking again.
        p.windows->mainMenu->Button(MainButton::Check)->click();
        QCOMPARE(w->Tree->topLevelItemCount(), 1);
    }

    void doubleClickOpensTheElementsEditor() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        p.windows->mainMenu->Button(MainButton::Check)->click();
        TCheckWindow* w = p.windows->checkWindow.get();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(Checked(w));
        QTreeWidgetItem* yard = RowOf(w->Tree->topLevelItem(0), "location 2");
        QVERIFY(yard);
        TChangeLocDlg* text = p.windows->changeLocDlg.get();
        bool opened = false;
        vm::gui::WhenModal(text, [&] {
            opened = true;
            QCOMPARE(text->TextBox->toPlainText(), QString("A yard with a well."));
        });
        DoubleClick(w->Tree, yard);
        QVERIFY(opened);
        // The run's heading opens nothing (the check runs in the editor's loop if it opened).
        bool headingOpened = false;
        vm::gui::WhenModal(text, [&] { headingOpened = text->isVisible(); });
        DoubleClick(w->Tree, w->Tree->topLevelItem(0));
        QTest::qWait(10);
        QVERIFY(!headingOpened);
    }

    // A cut-off Project.Tab is the first row, as the command line lists it; an entry's row
    // opens Modify Entry on it and an exit problem the location's exits.
    void loadErrorsComeFirstAndRowsOpenEntriesAndExits() {
        GameDatabase written;
        MakeGame(written);
        MGameTable more;
        more.Number = 5;
        more.Table.push_back(written.Tables.TableAt(0).Table[0]);
        written.Tables.AppendTable(more);
        std::string tab = written.Tables.Save();
        tab.resize(tab.size() - 3);
        Program p;
        p.Start({{"Project.Tab", tab}}, {MsgAnswer::Ok});  // the load error box
        QCOMPARE(MessageBoxQt::Shown.size(), size_t{1});
        QCOMPARE(p.db->Tables.Count(), uint16_t{1});
        p.db->Vocabulary.AddWord("LOOK", "Verb", "1");
        p.db->Vocabulary.AddWord("NORTH", "Noun", "1");
        ExitArray north{};
        north[0] = 9;
        p.db->Locations.AddLocation(1, "A hall.", north);
        p.db->Settings.StartLocation = 1;

        p.windows->mainMenu->Button(MainButton::Check)->click();
        TCheckWindow* w = p.windows->checkWindow.get();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(Checked(w));
        QTreeWidgetItem* run = w->Tree->topLevelItem(0);
        QTreeWidgetItem* first = run->child(0);
        QCOMPARE(first->text(0), QString("error"));
        QCOMPARE(first->text(1), QString("Project.Tab"));
        QVERIFY(first->text(2).startsWith("could not be read completely: "));
        QCOMPARE(first->text(3), QString("load-error"));
        // Every column but the problem's is as wide as its text.
        for (const int column : {0, 1, 3}) {
            for (int i = 0; i < run->childCount(); ++i) {
                const QTreeWidgetItem* row = run->child(i);
                QVERIFY(w->Tree->columnWidth(column) >=
                        w->Tree->fontMetrics().horizontalAdvance(row->text(column)));
            }
        }

        TEnterEntryDlg* entryBox = p.windows->enterEntryDlg.get();
        bool entryOpened = false;
        vm::gui::WhenModal(entryBox, [&] {
            entryOpened = true;
            QCOMPARE(entryBox->Edit1->text(), QString("MES 40 DONE"));
            entryBox->Edit1->setText("DONE");
            MessageBoxQt::NextAnswers = {MsgAnswer::Ok};  // "Entry changed."
            QTest::mouseClick(entryBox->OkButton, Qt::LeftButton);
        });
        QTreeWidgetItem* entry = RowOf(run, "table 3, entry 1 (LOOK *)");
        QVERIFY(entry);
        DoubleClick(w->Tree, entry);
        QVERIFY(entryOpened);
        QCOMPARE(MessageBoxQt::Shown.back().text, std::string("Entry changed."));
        const auto& condacts = p.db->Tables.TableAt(0).Table[0].TableEntry;
        QCOMPARE(condacts.size(), size_t{1});
        QCOMPARE(condacts[0].Opcode, op::DONE);
        QVERIFY(w->Hint->text().startsWith("The game has changed since this check"));

        TChngCnctDlg* exits = p.windows->chngCnctDlg.get();
        bool exitsOpened = false;
        vm::gui::WhenModal(exits, [&] { exitsOpened = exits->isVisible(); });
        QTreeWidgetItem* exit = RowOf(run, "location 1", "missing-exit-target");
        QVERIFY(exit);
        DoubleClick(w->Tree, exit);
        QVERIFY(exitsOpened);
    }

    void newRunGoesOnTop() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        TCheckWindow* w = p.windows->checkWindow.get();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(Checked(w));
        // An edit in an editor: the window says its run is older than the game.
        const QString openHint = w->Hint->text();
        GameEdit edit(*p.db);
        edit.AddWord("LAMP", "Noun", "50");
        p.ctx.history.Record("New Word LAMP", std::move(edit));
        QVERIFY(w->Hint->text().startsWith("The game has changed since this check"));
        // The author mends the entry and checks again.
        p.db->Messages.MessageList.push_back({40, "Nothing to see."});
        QTest::mouseClick(w->CheckBtn, Qt::LeftButton);
        QVERIFY(Checked(w));
        QCOMPARE(w->Hint->text(), openHint);
        QCOMPARE(w->Tree->topLevelItemCount(), 2);
        QTreeWidgetItem* newest = w->Tree->topLevelItem(0);
        QVERIFY(newest->text(0).endsWith(": no errors, 1 warning, 1 note"));  // LAMP, unused
        QVERIFY(newest->isExpanded());
        QVERIFY(!w->Tree->topLevelItem(1)->isExpanded());
        QCOMPARE(w->Runs().Runs().size(), size_t{2});
        for (size_t i = 2; i < check::CheckRuns::MaxRuns + 3; ++i) {
            w->RunCheck();
            QVERIFY(Checked(w));
        }
        QCOMPARE(w->Tree->topLevelItemCount(), static_cast<int>(check::CheckRuns::MaxRuns));
        QCOMPARE(w->Runs().Runs().size(), check::CheckRuns::MaxRuns);
    }

    void spellingIsCheckedWhenAskedAndAWordAddedToTheList() {
        namespace fs = std::filesystem;
        const fs::path dir =
            fs::temp_directory_path() /
            ("vellumark-checkwords-" + std::to_string(QCoreApplication::applicationPid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Program p;
        p.Start();
        MakeGame(*p.db);
        p.db->Messages.MessageList.push_back({40, "The Zorkmid glows.\r\nA zorkmid, a grue."});
        p.windows->mainMenu->Button(MainButton::Check)->click();
        TCheckWindow* w = p.windows->checkWindow.get();
        w->SetWordListFolder([dir] { return dir; });
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(Checked(w));
        // Off at first: no spelling rows.
        QVERIFY(!w->SpellingBox->isChecked());
        QVERIFY(!RowOf(w->Tree->topLevelItem(0), "message 40", "spelling"));
        w->SpellingBox->setChecked(true);
        QVERIFY(Checked(w));
        QTreeWidgetItem* run = w->Tree->topLevelItem(0);
        const auto zorkmids = [](QTreeWidgetItem* group) {
            int n = 0;
            for (int i = 0; i < group->childCount(); ++i)
                n += group->child(i)->text(2).contains("orkmid\" is not in the dictionary");
            return n;
        };
        QCOMPARE(zorkmids(run), 2);
        const QString heading = run->text(0);
        QTreeWidgetItem* row = RowOf(run, "message 40", "spelling");
        QVERIFY(row);
        QCOMPARE(row->text(0), QString("note"));
        QVERIFY(row->text(2).startsWith("line 1: \"Zorkmid\" is not in the dictionary"));
        QVERIFY(!w->AddWordBtn->isEnabled());
        // A double click opens the message in its editor.
        TChangeLocDlg* text = p.windows->changeLocDlg.get();
        QString shown;
        vm::gui::WhenModal(text, [&] { shown = text->TextBox->toPlainText(); });
        DoubleClick(w->Tree, row);
        QCOMPARE(shown, QString("The Zorkmid glows.\nA zorkmid, a grue."));
        w->Tree->setCurrentItem(row);
        QVERIFY(w->AddWordBtn->isEnabled());
        QTest::mouseClick(w->AddWordBtn, Qt::LeftButton);
        // Both of its rows go, in either case; the word is in the list.
        QCOMPARE(zorkmids(run), 0);
        QVERIFY(run->text(0) != heading);
        QCOMPARE(vm::testing::ReadFile(dir / spell::WordListFileName), std::string("Zorkmid\n"));
        // The next run reads the list again.
        w->RunCheck();
        QVERIFY(Checked(w));
        QCOMPARE(zorkmids(w->Tree->topLevelItem(0)), 0);
        // A list that cannot be read says why.
        fs::remove(dir / spell::WordListFileName);
        fs::create_directory(dir / spell::WordListFileName);
        w->RunCheck();
        QVERIFY(Checked(w));
        QVERIFY(w->Hint->text().startsWith("The word list cannot be read"));
        fs::remove_all(dir);
    }

    void textBoxesUnderlineMisspeltWords() {
        std::string error;
        const std::unique_ptr<spell::Dictionary> english = spell::Dictionary::Open(error);
        QVERIFY2(english, error.c_str());
        english->AddKnown("Zorkmid");
        QPlainTextEdit box;
        const spell::Dictionary* dictionary = nullptr;
        TSpellHighlighter spelling(box.document(), [&] { return dictionary; });
        const auto underlined = [&] {
            QStringList words;
            for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
                for (const QTextLayout::FormatRange& r : b.layout()->formats())
                    if (r.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                        words << b.text().mid(r.start, r.length);
            return words;
        };
        // Without a dictionary nothing is underlined; with one, as the author types.
        box.setPlainText("A dark rooom.\nThe keeper's zorkmid\u2192lanturn 2nd");
        QVERIFY(underlined().isEmpty());
        dictionary = english.get();
        spelling.Refresh();
        QCOMPARE(underlined(), (QStringList{"rooom", "lanturn"}));
        box.appendPlainText("Half-wordz sentance");
        QCOMPARE(underlined(), (QStringList{"rooom", "lanturn", "wordz", "sentance"}));

        // A one-line box: the words as it holds them, typed or set, and red lines painted under
        // them only; the box takes keys as before.
        QLineEdit line;
        line.resize(400, line.sizeHint().height());
        TLineSpelling lineSpelling(&line, [&] { return dictionary; });
        const auto redPixels = [&](int from, int to) {
            const QImage image = line.grab().toImage();
            int red = 0;
            for (int x = from; x < to && x < image.width(); ++x)
                for (int y = image.height() / 2; y < image.height(); ++y) {
                    const QColor c = image.pixelColor(x, y);
                    red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
                }
            return red;
        };
        line.setText("A rooom");
        lineSpelling.Refresh();
        QTest::keyClicks(&line, " with a lanturn");
        QCOMPARE(line.text(), QString("A rooom with a lanturn"));
        using Words = std::vector<std::pair<int, int>>;
        QCOMPARE(lineSpelling.Misspelt(), (Words{{2, 5}, {15, 7}}));
        const QFontMetrics metrics(line.font());
        const int roomEnd = metrics.horizontalAdvance("A rooom") + 4;
        const int withEnd = metrics.horizontalAdvance("A rooom with a") + 4;
        QVERIFY(redPixels(0, roomEnd) > 0);
        QCOMPARE(redPixels(roomEnd + 2, withEnd), 0);
        QVERIFY(redPixels(withEnd + 4, line.width()) > 0);
        dictionary = nullptr;
        lineSpelling.Refresh();
        QVERIFY(lineSpelling.Misspelt().empty());
        QCOMPARE(redPixels(0, line.width()), 0);

        // The shared text box of locations and messages has one, the object form's texts and
        // the internal message box.
        Program p;
        p.Start();
        QVERIFY(p.windows->changeLocDlg->Spelling);
        QVERIFY(p.windows->newObjDlg->Spelling);
        QVERIFY(p.windows->newObjDlg->ShortNameSpelling);
        QVERIFY(p.windows->newObjDlg->PresentSpelling);
        QVERIFY(p.windows->modifyMessage->Spelling);
    }
};

QTEST_MAIN(CheckWindowTest)
#include "CheckWindowTest.moc"
