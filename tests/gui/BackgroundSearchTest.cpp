// The Find window's search and the Check window's spelling run in the background: on a game
// large enough that a search takes a while, the window goes on taking events while it runs, a
// newer search wins over the one under way (whose rows never arrive later), and closing the
// program while either runs neither crashes nor hangs. The dictionary chosen is kept in the
// user's settings, and one that is not installed gives way to English with a note.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTreeWidget>

#include "Harness.h"
#include "editor/CheckWindowQt.h"
#include "editor/FindWindowQt.h"

using namespace vm;
using vm::gui::Program;

namespace {

// Some 12 MB of text: 24,000 messages of six lines, a few of them with a lantern.
void LargeGame(GameDatabase& db) {
    std::string text;
    for (int line = 0; line < 6; ++line)
        text +=
            "Water drips from the stone roof into a pool that never fills, and the dark "
            "keeps its own counsel while you wait.\r\n";
    for (uint16_t n = 1; n <= 24000; ++n)
        db.Messages.MessageList.push_back(
            {n, n % 1000 == 0 ? text + "A lantern hangs here." : text});
}

// Counts the turns of the event loop while `busy` holds, 50 at most.
int TurnsWhile(const std::function<bool()>& busy) {
    int turns = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++turns; });
    tick.start(0);
    while (busy() && turns < 50) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return turns;
}

}  // namespace

class BackgroundSearchTest : public QObject {
    Q_OBJECT
    QTemporaryDir settings_;

  private slots:
    void initTestCase() {
        // This test's own settings, never the user's.
        QVERIFY(settings_.isValid());
        qputenv("XDG_CONFIG_HOME", settings_.path().toLocal8Bit());
    }

    void theFindWindowTakesEventsWhileItSearchesAndTheNewestSearchWins() {
        Program p;
        p.Start();
        LargeGame(*p.db);
        TFindWindow* w = p.windows->findWindow.get();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // A regular expression that matches every line: a long search with many rows.
        w->Regex->setChecked(true);
        w->Pattern->setText("dr[a-z]+s fro");
        w->FindBtn->click();
        QVERIFY(w->Searching());
        QCOMPARE(w->Status->text(), QString("Searching..."));
        QVERIFY(TurnsWhile([w] { return w->Searching(); }) > 0);

        // A newer search while one is under way: only its rows are listed, then and later.
        w->FindBtn->click();
        QVERIFY(w->Searching());
        w->Regex->setChecked(false);
        w->Pattern->setText("lantern");
        w->FindBtn->click();
        QVERIFY(vm::gui::Settle([w] { return w->Searching(); }));
        QTest::qWait(20);
        QCOMPARE(w->Tree->topLevelItemCount(), 24);
        QCOMPARE(w->Status->text(), QString("24 places found."));
        QCOMPARE(w->Tree->topLevelItem(0)->text(0), QString("message 1000"));

        // An edit while a search runs: its rows are said to be of the game before it.
        w->FindBtn->click();
        {
            GameEdit edit(*p.db);
            edit.AddWord("LAMP", "Noun", "50");
            p.ctx.history.Record("New Word LAMP", std::move(edit));
        }
        QVERIFY(vm::gui::Settle([w] { return w->Searching(); }));
        QCOMPARE(w->Tree->topLevelItemCount(), 24);
        QVERIFY(w->Status->text().startsWith("The game has changed since this search"));

        // Shut down in the middle of a search: it is abandoned, the program goes.
        w->Regex->setChecked(true);
        w->Pattern->setText("dr[a-z]+s fro");
        w->FindBtn->click();
        QVERIFY(w->Searching());
        p.Stop();
    }

    void theCheckWindowChecksTheSpellingInTheBackground() {
        Program p;
        p.Start();
        LargeGame(*p.db);
        p.db->Messages.MessageList.push_back({30000, "A lantren."});
        TCheckWindow* w = p.windows->checkWindow.get();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(vm::gui::Settle([w] { return w->Checking(); }));
        w->SpellingBox->setChecked(true);
        QVERIFY(w->Checking());
        QVERIFY(w->Hint->text().startsWith("Checking the game and its spelling"));
        QVERIFY(TurnsWhile([w] { return w->Checking(); }) > 0);
        // Checked again while it runs: one new run, not two (one already shown counts).
        const int runs = w->Tree->topLevelItemCount();
        w->RunCheck();
        QVERIFY(vm::gui::Settle([w] { return w->Checking(); }));
        QTest::qWait(20);
        QCOMPARE(w->Tree->topLevelItemCount(), runs + 1);
        // Its last note (beyond the rows listed: every message is unused) is the spelling's.
        QCOMPARE(w->Runs().Runs().front().diagnostics.back().text.substr(0, 38),
                 std::string("line 1: \"lantren\" is not in the dictio"));
        // Shut down in the middle of a run.
        w->RunCheck();
        QVERIFY(w->Checking());
        p.Stop();
    }

    // The dictionary chosen is kept in the user's settings; one that is not installed gives
    // way to English, and the window says so.
    void theLanguageChosenIsKeptAndAMissingOneFallsBackToEnglish() {
        const auto settings = [] {
            return QSettings(QSettings::IniFormat, QSettings::UserScope, "vellumark", "vellumark");
        };
        settings().setValue("Spelling/language", "xx_XX");
        Program p;
        p.Start();
        p.db->Messages.MessageList.push_back({1, "A lantren."});
        TCheckWindow* w = p.windows->checkWindow.get();
        QCOMPARE(w->LanguageBox->currentText(), QString("en_US"));
        QCOMPARE(w->Language(), std::string("en_US"));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->SpellingBox->setChecked(true);
        QVERIFY(vm::gui::Settle([w] { return w->Checking(); }));
        QCOMPARE(w->Hint->text(),
                 QString("The dictionary for xx_XX is not installed; English (en_US) is used "
                         "instead."));
        QTreeWidgetItem* run = w->Tree->topLevelItem(0);
        QVERIFY(run->child(run->childCount() - 1)->text(2).contains("\"lantren\""));

        // A choice is kept where the program keeps its options, and the next run uses it.
        w->LanguageBox->addItem("yy_YY");
        w->LanguageBox->setCurrentText("yy_YY");
        QCOMPARE(settings().value("Spelling/language").toString(), QString("yy_YY"));
        QVERIFY(vm::gui::Settle([w] { return w->Checking(); }));
        QVERIFY(
            w->Hint->text().startsWith("The spelling cannot be checked: there is no "
                                       "dictionary for yy_YY"));
        w->LanguageBox->setCurrentText("en_US");
        QCOMPARE(settings().value("Spelling/language").toString(), QString("en_US"));
        // In the user's settings, not in the game's folder.
        QVERIFY(settings().fileName().startsWith(settings_.path()));
        QVERIFY(QDir(p.tmp.path()).entryList({"*.ini", "*.conf", "vellumark"}).isEmpty());
    }
};

QTEST_MAIN(BackgroundSearchTest)
#include "BackgroundSearchTest.moc"
