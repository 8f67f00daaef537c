// The connections editor driven through its real dialogs: rows labelled by the game's nouns,
// an exit set through the number box and the exit dialog, and the file written at shutdown.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "editor/ChngcnctQt.h"
#include "editor/CnctmenuQt.h"
#include "editor/EntrnumQt.h"
#include "editor/Main.h"
#include "gui/Harness.h"

using namespace vm;
using vm::gui::Program;
using vm::gui::WhenModal;

namespace {

// Builds one record of Project.Loc: the number with its low byte first, the byte 0x1A, then
// fourteen two-byte exits, 31 bytes in all. Exits are given as pairs of a position from 1 to 14
// and a destination; the others stay 0. For example, (1, {{2, 2}}) begins 01 00 1A 00 00 02 00.
std::string LocationRecord(uint16_t number, std::initializer_list<std::pair<int, uint16_t>> exits) {
    std::string r{char(number & 0xff), char(number >> 8), '\x1a'};
    std::array<uint16_t, 14> e{};
    for (auto [k, to] : exits) e[k - 1] = to;
    for (uint16_t x : e) r += {char(x & 0xff), char(x >> 8)};
    return r;
}

}  // namespace

class ConnectGuiTest : public QObject {
    Q_OBJECT
  private slots:
    // Each WhenModal is set up before the click or key that opens its dialog, because that call
    // returns only once the dialog has closed. The nesting therefore follows the dialogs: menu,
    // location number, exits.
    void modifyConnectionsOfALocation() {
        Program p;
        // Nouns 1 and 9 label exit rows 1 and 9, at indexes 0 and 8. GO has the value 2 but is a
        // verb, so row 2 has no label although location 1 already has an exit there.
        p.Start({{"Project.Vcb", "NORTH 1 Noun\r\nUP 9 Noun\r\nGO 2 Verb\r\n"},
                 {"Project.Loc", LocationRecord(1, {{2, 2}}) + LocationRecord(2, {})}});
        Windows& w = *p.windows;
        // Checked after the dialogs have closed: a failed check inside one would leave it open.
        bool rowsChecked = false;
        QString numberTitle;

        WhenModal([&] {
            TConnectMenu& menu = *w.connectMenu;
            WhenModal([&] {
                TEnterNumberDlg& number = *w.enterNumberDlg;
                numberTitle = number.windowTitle();
                number.NumberBox->setValue(1);
                WhenModal([&] {
                    TChngCnctDlg& exits = *w.chngCnctDlg;
                    rowsChecked = exits.windowTitle() == "Change Connections" &&
                                  exits.LocationLabel->text() == "1" &&
                                  exits.NounLabels[0]->text() == "NORTH" &&
                                  exits.NounLabels[1]->text() == "(nothing)" &&
                                  exits.OtherBoxes[1]->isReadOnly() &&
                                  exits.OtherBoxes[1]->text() == "2" &&  // shown, kept
                                  exits.NounLabels[8]->text() == "UP" &&
                                  !exits.OtherBoxes[8]->isReadOnly();
                    // A destination that names no location is refused in the open dialog.
                    exits.OtherBoxes[8]->setText("7");
                    // The answer is queued before the click that raises the message. The dialog
                    // must then stay open with the focus on the refused box.
                    MessageBoxQt::NextAnswers = {MsgAnswer::Ok};
                    exits.findChild<QPushButton*>("OkBtn")->click();
                    rowsChecked = rowsChecked && exits.isVisible() &&
                                  exits.focusWidget() == exits.OtherBoxes[8] &&
                                  MessageBoxQt::Shown.size() == 1;
                    // The second attempt uses existing locations, 2 for NORTH and 1 for UP, so
                    // this OK closes the dialog.
                    exits.FirstBox->setValue(2);
                    exits.OtherBoxes[8]->setText("1");
                    exits.findChild<QPushButton*>("OkBtn")->click();
                });
                // Return accepts the 1 set above; the handler for the exits dialog has to be in
                // place by then.
                QTest::keyClick(&number, Qt::Key_Return);
            });
            menu.ModifyBtn->click();
            menu.ExitBtn->click();
        });
        w.mainMenu->Button(MainButton::Connections)->click();

        QCOMPARE(numberTitle, QString("Enter Location Number"));
        QVERIFY(rowsChecked);
        // One message in total: the corrected entries raised no second one.
        QCOMPARE(MessageBoxQt::Shown.size(), size_t(1));
        QCOMPARE(MessageBoxQt::Shown[0].text,
                 std::string("Destination for UP does not exist\n\rThere is no location 7.  "
                             "Enter the number of a location, or 0 for no exit."));
        // Index k holds exit k + 1: NORTH now leads to 2, the unlabelled second exit keeps its 2,
        // and UP leads to 1.
        const ExitArray want{2, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
        QVERIFY(p.db->Locations.LocationAt(0).Exits == want);
        const auto& lines = p.trace.Lines();
        // Guards the iterator arithmetic below, which would step before the start of a shorter
        // trace. The verify line is expected twice, once for the refused OK and once for the
        // accepted one.
        QVERIFY(lines.size() >= 13);
        const std::vector<std::string> tail(lines.end() - 13, lines.end());
        QCOMPARE(tail, (std::vector<std::string>{
                           "  Modify Connections clicked", "    Got location number from user",
                           "      Valid location number", "    Extract location's exits",
                           "    Extract corresponding vocab", "Set-up dialog box",
                           "    Verify dialog box contents", "    Verify dialog box contents",
                           "    Insert location into list", "  Return to menu", "",
                           "Return to Main Menu", ""}));

        // The file is compared after the stop because the shutdown writes it. Location 2 must come
        // out unchanged.
        p.Stop();
        QCOMPARE(p.File("Project.Loc"),
                 QByteArray::fromStdString(LocationRecord(1, {{1, 2}, {2, 2}, {9, 1}}) +
                                           LocationRecord(2, {})));
    }
};

QTEST_MAIN(ConnectGuiTest)
#include "ConnectGuiTest.moc"
