// The World Map window on the sample game: opened from the main window, it draws every
// location, shows a clicked one's details, opens Modify Location on a double click, follows
// the editors' changes while it is open, zooms and fits, and exports PNG and SVG.
#include <QDirIterator>
#include <QGraphicsItem>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "Harness.h"
#include "editor/Main.h"
#include "editor/MapWindowQt.h"
#include "platform/qt/SaveFileDialogQt.h"

using namespace vm;
using vm::gui::Program;

namespace {

std::map<std::string, std::string> SampleGame() {
    std::map<std::string, std::string> files;
    QDirIterator it(VM_SOURCE_DIR "/examples/sample-game", QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            files[it.fileName().toStdString()] = f.readAll().toStdString();
    }
    return files;
}

// Where a location's box is on the screen of the drawing area.
QPoint PointOf(TMapWindow* w, uint16_t number) {
    QGraphicsItem* box = w->LocationItem(number);
    if (!box) return {};
    return w->Area->mapFromScene(box->sceneBoundingRect().center());
}

}  // namespace

class MapWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void opensBesideTheEditorsAndShowsWhatIsClicked() {
        Program p;
        p.Start(SampleGame());
        p.windows->mainMenu->Button(MainButton::Map)->click();
        TMapWindow* w = p.windows->mapWindow.get();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(!w->isModal());
        for (uint16_t n = 1; n <= 6; ++n)
            QVERIFY2(w->LocationItem(n), qPrintable(QString::number(n)));
        QVERIFY(w->Status->text().contains("6 locations"));
        QVERIFY(w->Status->text().contains("1 not reachable"));

        QTest::mouseClick(w->Area->viewport(), Qt::LeftButton, {}, PointOf(w, 1));
        const QString details = w->Details->toPlainText();
        QVERIFY2(details.startsWith("Location 1 (the start)"), qPrintable(details));
        QVERIFY(details.contains("Exits:\n  NORTH to 2"));
        QVERIFY(details.contains("Objects that start here:"));

        // A double click opens Modify Location on the location (here a stand-in for it).
        uint16_t opened = 0;
        p.windows->jump.ModifyLocation = [&](uint16_t n) { opened = n; };
        QTest::mouseDClick(w->Area->viewport(), Qt::LeftButton, {}, PointOf(w, 2));
        QCOMPARE(opened, uint16_t{2});
        QVERIFY(w->Details->toPlainText().startsWith("Location 2"));
        p.Stop();
    }

    void followsTheEditorsWhileOpen() {
        Program p;
        p.Start(SampleGame());
        p.windows->mainMenu->Button(MainButton::Map)->click();
        TMapWindow* w = p.windows->mapWindow.get();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->ShowLocation(6);
        QVERIFY(!w->Details->toPlainText().contains("EAST to 1"));
        // As the connections editor would: an exit from the chest, and a new location.
        GameLocation& chest = p.db->Locations.LocationAt(p.db->Locations.LocationIndex(6));
        chest.Exits[2] = 1;
        p.db->Locations.AddLocation(7, "A new cave.", ExitArray{});
        QTRY_VERIFY(w->LocationItem(7) != nullptr);
        QVERIFY(w->Details->toPlainText().contains("EAST to 1"));
        QVERIFY(w->Status->text().contains("7 locations"));
        QVERIFY(!w->Status->text().contains("no such location"));
        // An exit to a number no location has is counted apart from the one-way exits.
        p.db->Locations.LocationAt(p.db->Locations.LocationIndex(7)).Exits[0] = 9;
        QTRY_VERIFY(w->Status->text().contains(", 1 to no such location (red))"));
        p.Stop();
    }

    void zoomsFitsAndDrawsAPart() {
        Program p;
        p.Start(SampleGame());
        p.windows->mainMenu->Button(MainButton::Map)->click();
        TMapWindow* w = p.windows->mapWindow.get();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const double fitted = w->Area->transform().m11();
        w->ZoomInBtn->click();
        QVERIFY(w->Area->transform().m11() > fitted);
        w->ZoomOutBtn->click();
        w->ZoomOutBtn->click();
        QVERIFY(w->Area->transform().m11() < fitted);
        w->FitBtn->click();
        QCOMPARE(w->Area->transform().m11(), fitted);

        w->FromBox->setValue(3);
        w->DepthBox->setValue(1);
        QVERIFY(w->LocationItem(3) && w->LocationItem(1));
        QVERIFY(!w->LocationItem(5));
        QVERIFY(w->Status->text().contains("within 1 exit of location 3"));
        w->FromBox->setValue(0);
        QVERIFY(w->LocationItem(5));
        p.Stop();
    }

    void aLargeMapIsLaidOutWhileTheWindowAnswers() {
        Program p;
        p.Start();
        // A corridor of 600 rooms, each leading east to the next.
        const uint16_t rooms = 600;
        for (uint16_t n = 1; n <= rooms; ++n) {
            ExitArray exits{};
            if (n < rooms) exits[2] = static_cast<uint16_t>(n + 1);
            p.db->Locations.AddLocation(n, "Room " + std::to_string(n), exits);
        }
        p.db->Settings.StartLocation = 1;
        p.windows->mainMenu->Button(MainButton::Map)->click();
        TMapWindow* w = p.windows->mapWindow.get();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The window is drawn and says what it is doing before the layout has arrived.
        QVERIFY(w->Status->text().startsWith("Laying out 600 locations") ||
                w->Status->text().startsWith("600 locations"));
        QTRY_VERIFY_WITH_TIMEOUT(w->Status->text().startsWith("600 locations"), 30000);
        QVERIFY(w->LocationItem(1));
        QVERIFY(w->LocationItem(rooms));
        // Fitted once it arrived: the whole corridor is in view.
        const QRectF seen = w->Area->mapToScene(w->Area->viewport()->rect()).boundingRect();
        QVERIFY(seen.contains(w->LocationItem(1)->sceneBoundingRect()));
        QVERIFY(seen.contains(w->LocationItem(rooms)->sceneBoundingRect()));
        p.Stop();
    }

    void exportsPngAndSvgAndSaysWhenItCannot() {
        Program p;
        p.Start(SampleGame());
        p.windows->mainMenu->Button(MainButton::Map)->click();
        TMapWindow* w = p.windows->mapWindow.get();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QString svg = p.tmp.filePath("exported"), png = p.tmp.filePath("map.png");
        SaveFileDialogQt::NextAnswers = {SaveFileDialog::Choice{svg.toStdString(), 1},
                                         SaveFileDialog::Choice{png.toStdString(), 0},
                                         std::nullopt};
        w->ExportBtn->click();  // SVG chosen, no extension typed: one is added
        w->ExportBtn->click();
        w->ExportBtn->click();  // cancelled
        QVERIFY(SaveFileDialogQt::NextAnswers.empty());
        QFile s(svg + ".svg");
        QVERIFY(s.open(QIODevice::ReadOnly));
        QVERIFY(s.readAll().contains("<svg"));
        QFile i(png);
        QVERIFY(i.open(QIODevice::ReadOnly));
        QVERIFY(i.read(4) == "\x89PNG");

        SaveFileDialogQt::NextAnswers = {
            SaveFileDialog::Choice{p.tmp.filePath("no/such/folder/map.png").toStdString(), 0}};
        MessageBoxQt::NextAnswers = {MsgAnswer::Ok};
        MessageBoxQt::Shown.clear();
        w->ExportBtn->click();
        QCOMPARE(MessageBoxQt::Shown.size(), size_t{1});
        QVERIFY(MessageBoxQt::Shown[0].text.starts_with("The map could not be saved as "));
        QCOMPARE(MessageBoxQt::Shown[0].title, std::string("World Map"));
        QCOMPARE(MessageBoxQt::Shown[0].icon, MsgIcon::Warning);
        p.Stop();
    }
};

QTEST_MAIN(MapWindowTest)
#include "MapWindowTest.moc"
