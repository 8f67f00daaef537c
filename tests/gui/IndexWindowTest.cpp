// The Index window over a small game: the Index button opens it made, its sections are there,
// a flag lists the entries that set and read it, and a double click on an object's start opens
// the location in its editor.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "Harness.h"
#include "editor/ChnglocQt.h"
#include "editor/IndexWindowQt.h"
#include "editor/Main.h"
#include "editor/MainQt.h"
#include "language/Catalogue.h"

using namespace vm;
using vm::gui::Program;

namespace {

// Builds the least game that fills the sections checked below: one word, one location, one object
// that starts there, and one table with a single entry.
void MakeGame(GameDatabase& db) {
    db.Vocabulary.AddWord("LOOK", "Verb", "1");
    db.Locations.AddLocation(1, "A hall.", ExitArray{});
    db.Objects.Add(1, 1, 0, 0, 0, 0, "a lamp", "", false, false, false, 0, "");
    MGameTable t;
    t.Number = 3;
    MGameTableEntry e;
    // Verb 1 is the number given to LOOK above, and the noun keeps its default, so the index names
    // this entry "LOOK *".
    e.Verb = 1;
    // ZERO reads flag 40 and SET writes it, which gives the expected "set 1, read 1".
    e.TableEntry = {{op::ZERO, 40, 0}, {op::SET, 40, 0}};
    t.Table.push_back(e);
    db.Tables.AppendTable(t);
    db.Settings.StartLocation = 1;
}

// Matches only the start of a heading, so any text after it is free to vary; returns null when no
// section fits, so check before use.
QTreeWidgetItem* Section(QTreeWidget* tree, const QString& start) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0).startsWith(start)) return tree->topLevelItem(i);
    return nullptr;
}

}  // namespace

class IndexWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void indexButtonOpensTheIndex() {
        Program p;
        p.Start();
        MakeGame(*p.db);
        p.windows->mainMenu->Button(MainButton::Index)->click();
        TIndexWindow* w = p.windows->indexWindow.get();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(!w->isModal());
        QVERIFY(Section(w->Tree, "Counts:"));
        QTreeWidgetItem* flags = Section(w->Tree, "Flags");
        QVERIFY(flags);
        QCOMPARE(flags->child(0)->text(0), QString("flag 40 (set 1, read 1)"));
        QCOMPARE(flags->child(0)->child(0)->text(0),
                 QString("sets:  table 3, entry 1 (LOOK *): SET 40"));

        QTreeWidgetItem* starts = Section(w->Tree, "Objects by where they start");
        QVERIFY(starts);
        // A row under a collapsed parent has no place on the screen to be clicked.
        starts->setExpanded(true);
        QTreeWidgetItem* hall = starts->child(0);
        QCOMPARE(hall->text(0), QString("location 1"));
        QCOMPARE(hall->child(0)->text(0), QString("object 1: a lamp"));
        TChangeLocDlg* text = p.windows->changeLocDlg.get();
        bool opened = false;
        // Set up before the double click, because a modal dialog holds up the code that opens it.
        vm::gui::WhenModal(text, [&] {
            opened = true;
            QCOMPARE(text->TextBox->toPlainText(), QString("A hall."));
        });
        vm::gui::DoubleClick(w->Tree, hall);
        // Fails the test if the step above never ran, since its text check would then be skipped
        // silently.
        QVERIFY(opened);
    }
};

QTEST_MAIN(IndexWindowTest)
#include "IndexWindowTest.moc"
