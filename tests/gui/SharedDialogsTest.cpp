// The desktop's own dialogs in the real windows: the shared number and text boxes keep what
// they last showed, the options dialog stores before it checks, the About box, the trace
// window's click, and the conversion of game texts.
#include <QFontDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "Harness.h"
#include "Version.h"
#include "editor/AboutQt.h"
#include "editor/ChnglocQt.h"
#include "editor/DebugQt.h"
#include "editor/EntrnumQt.h"
#include "editor/LocmenuQt.h"
#include "editor/Main.h"
#include "editor/MiscQt.h"
#include "platform/GameCharset.h"
#include "platform/qt/TextCodecQt.h"

using namespace vm;
using vm::gui::Program;
using vm::gui::WhenModal;

class SharedDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void numberBoxKeepsNumberAndCaption() {
        Program p;
        p.Start();
        TEnterNumberDlg& dlg = *p.windows->enterNumberDlg;
        EnterNumberState& state = p.ctx.enterNumber;
        state.Caption = "Enter Object Number";
        state.Prompt = "Enter number of object you want to delete:";
        WhenModal(&dlg, [&] {
            QCOMPARE(dlg.windowTitle(), QString("Enter Object Number"));
            QCOMPARE(dlg.NumberBox->value(), 1);
            QCOMPARE(dlg.focusWidget(), dlg.NumberBox);
            QTest::keyClicks(dlg.NumberBox, "42");  // replaces the selected number
            dlg.accept();
        });
        // Execute shows the state's values and writes the number back on OK; the checks above run
        // while this call is waiting.
        QVERIFY(dlg.Execute(state) == DialogResult::Ok);
        QCOMPARE(state.Number, uint16_t{42});

        // The next command is offered the same number, under the caption it left.
        WhenModal(&dlg, [&] {
            QCOMPARE(dlg.NumberBox->value(), 42);
            QCOMPARE(dlg.windowTitle(), QString("Enter Object Number"));
            dlg.reject();
        });
        QVERIFY(dlg.Execute(state) == DialogResult::Cancel);
        // The box was left at 42 and cancelled, so this checks that Cancel neither clears nor
        // resets the number.
        QCOMPARE(state.Number, uint16_t{42});

        // An emptied box is not taken for the old number: OK is refused until one is typed.
        WhenModal(&dlg, [&] {
            dlg.NumberBox->clear();
            // The answer is queued before accept so that the error box returns at once, and the
            // record is emptied so that the count below covers this refusal alone.
            MessageBoxQt::NextAnswers = {MsgAnswer::Ok};
            MessageBoxQt::Shown.clear();
            dlg.accept();
            // A refused accept leaves the dialog running, so the function has to type a number and
            // accept again before Execute can return.
            QVERIFY(dlg.isVisible());
            QCOMPARE(MessageBoxQt::Shown.size(), size_t{1});
            QCOMPARE(MessageBoxQt::Shown[0].title, std::string("Error"));
            QTest::keyClicks(dlg.NumberBox, "7");
            dlg.accept();
        });
        QVERIFY(dlg.Execute(state) == DialogResult::Ok);
        QCOMPARE(state.Number, uint16_t{7});

        // The editors' commands ask in this box.
        bool asked = false;
        // If the command never opened this box, the function would not run and the flag would stay
        // false.
        WhenModal(&dlg, [&] { asked = dlg.isVisible(); });
        p.windows->locationDlg->ModifyLocationBtn->click();
        QVERIFY(asked);
    }

    void textBoxRoundTripsLineBreaksAndRefusesForeignCharacters() {
        Program p;
        p.Start();
        TChangeLocDlg& dlg = *p.windows->changeLocDlg;
        ChangeLocState& state = p.ctx.changeLoc;
        state.Label = "Message:";
        state.NumberLabel = "7";
        // Byte E9 is shown as é and byte 80 as €, and the CR LF pair becomes the single line feed
        // that the text box works with.
        state.Text = "First line\r\nCaf\xe9 \x80 second";
        WhenModal(&dlg, [&] {
            QCOMPARE(dlg.Label1->text(), QString("Message:"));
            QCOMPARE(dlg.NumberLabel->text(), QString("7"));
            QCOMPARE(dlg.TextBox->toPlainText(), QString::fromUtf8("First line\nCafé € second"));
            // A character that a game text cannot hold: refused, the box stays open.
            dlg.TextBox->setPlainText(QString::fromUtf8("snow \u2603"));
            MessageBoxQt::NextAnswers = {MsgAnswer::Ok};
            dlg.accept();
            QVERIFY(dlg.isVisible());
            QCOMPARE(MessageBoxQt::Shown.size(), size_t{1});
            QVERIFY(MessageBoxQt::Shown[0].text.find("U+2603") != std::string::npos);
            dlg.TextBox->setPlainText(QString::fromUtf8("Two\nlines \u00bd"));
            dlg.accept();
        });
        QVERIFY(dlg.Execute(state) == DialogResult::Ok);
        // The way back: the line feed becomes CR LF and U+00BD becomes the single byte BD. The
        // refused snowman text leaves no trace in the state.
        QCOMPARE(state.Text, std::string("Two\r\nlines \xbd"));

        // A text left as it was keeps its bytes, lone line feeds included.
        state.Text = "a\nb\r\nc";
        WhenModal(&dlg, [&] { dlg.accept(); });
        QVERIFY(dlg.Execute(state) == DialogResult::Ok);
        // The box shows both breaks as plain line feeds, and converting that text back would give
        // a CR LF for each, 7 bytes instead of these 6. The stored bytes must therefore be kept
        // when nothing was edited.
        QCOMPARE(state.Text, std::string("a\nb\r\nc"));
    }

    void optionsStoreNothingWhileTheStartingLocationIsRefused() {
        Program p;
        p.Start();
        TMiscOpt& dlg = *p.windows->miscOpt;
        WhenModal(&dlg, [&] {
            QCOMPARE(dlg.StartLocBox->value(), 0);
            QCOMPARE(dlg.MaxObjBox->value(), 0);
            QCOMPARE(dlg.MaxWtBox->value(), 0);
            QCOMPARE(dlg.focusWidget(), dlg.StartLocBox);
            dlg.StartLocBox->setValue(9);
            dlg.MaxObjBox->setValue(3);
            MessageBoxQt::NextAnswers = {MsgAnswer::Ok};
            dlg.accept();
            QVERIFY(dlg.isVisible());
            QCOMPARE(MessageBoxQt::Shown.back().title, std::string("Invalid Location"));
            // The object limit typed as 3 is still 0 in the settings, because one refused field
            // holds back the whole dialog. The box itself keeps the 3, which is why the second
            // accept below stores it without typing it again.
            QCOMPARE(p.db->Settings.MaxObjects, uint16_t{0});
            // Left at 0 as it was, the starting location does not stop the limits.
            dlg.StartLocBox->setValue(0);
            dlg.accept();
            QVERIFY(!dlg.isVisible());
        });
        p.windows->mainMenu->Button(MainButton::Miscellaneous)->click();
        QCOMPARE(p.db->Settings.StartLocation, uint16_t{0});
        QCOMPARE(p.db->Settings.MaxObjects, uint16_t{3});
        p.Stop();
        // Stop comes first so that the file is read after shutdown. The 3 is stored low byte first
        // in the third and fourth bytes, and the length 6 is needed because the literal starts
        // with a zero byte.
        QCOMPARE(p.File("PROJECT.MSC"), QByteArray("\x00\x00\x03\x00\x00\x00", 6));
    }

    void aboutBoxShowsNameAndVersion() {
        Program p;
        p.Start();
        TAboutBox& box = *p.windows->aboutBox;
        bool shown = false;
        WhenModal(&box, [&] {
            QCOMPARE(box.focusWidget(), box.OKButton);
            QStringList texts;
            // Gathers the texts of all labels, so the checks depend on the wording and not on
            // which label holds it.
            for (QLabel* l : box.findChildren<QLabel*>()) texts << l->text();
            QVERIFY(texts.contains("Vellumark"));
            QVERIFY(texts.contains("Version 0.2 - 17/05/96"));
            // Built from ProgramVersion, so this check follows a new release number, while the
            // version line above is fixed text.
            QVERIFY(texts.contains(QString("Release ") + ProgramVersion));
            const QLabel* picture = box.findChild<QLabel*>("ProgramIcon");
            QVERIFY(picture && !picture->pixmap().isNull());
            // Set after the checks: a failed one returns early from this function and leaves the
            // flag false.
            shown = true;
            box.OKButton->click();
        });
        p.windows->mainMenu->Button(MainButton::About)->click();
        QVERIFY(shown);
        QVERIFY(!box.isVisible());
        QCOMPARE(p.trace.Lines().back(), std::string("Showing About Box"));
    }

    // A click opens the font dialog once the double-click interval has passed; OK gives the
    // trace the font chosen, Cancel leaves the font as it was.
    void traceClickOpensFontDialogAfterTheDoubleClickInterval() {
        Program p;
        p.Start();
        TDebugWindow& w = *p.windows->debugWindow;
        const QFont before = w.Memo1->font();
        const size_t lines = p.trace.MaxTraceLines;
        QFont big("Arial");
        // Far larger than a usual trace font, so that fewer lines fit and MaxTraceLines has to
        // fall.
        big.setPixelSize(40);
        // Cancel goes first because the saved font and line count are its yardstick; after an OK
        // they would no longer describe the window.
        for (const bool ok : {false, true}) {
            // Answers the font dialog as soon as it is open.
            bool answered = false;
            // A repeating timer, since the moment the dialog opens depends on the double-click
            // interval. Each tick before that returns without doing anything.
            QTimer answer;
            connect(&answer, &QTimer::timeout, [&] {
                if (!w.FontDialog1->isVisible()) return;
                w.FontDialog1->setCurrentFont(big);
                if (ok) {
                    w.FontDialog1->accept();
                } else {
                    w.FontDialog1->reject();
                }
                answered = true;
            });
            answer.start(10);
            QTest::mouseClick(w.Memo1->viewport(), Qt::LeftButton);
            QVERIFY(!w.FontDialog1->isVisible());  // not before the interval has passed
            QTRY_VERIFY(answered);
            answer.stop();
            if (ok) {
                // QFontInfo reports the font really used, which may be a substitute where Arial is
                // absent, so the test asks for more than 30 pixels and not for exactly 40.
                QVERIFY(QFontInfo(w.Memo1->font()).pixelSize() > 30);
                QVERIFY(p.trace.MaxTraceLines < lines);
            } else {
                QCOMPARE(w.Memo1->font(), before);
                QCOMPARE(p.trace.MaxTraceLines, lines);
            }
            // Clicking for the font must not switch tracing off, whichever way the dialog was
            // answered.
            QVERIFY(p.trace.TraceOn);
        }
    }

    void gameTextsConvertByteForByte() {
        std::string all;
        for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
        const QString shown = GameToQt(all);
        QCOMPARE(shown.size(), qsizetype{256});
        QCOMPARE(shown[0x80], QChar(0x20AC));
        QCOMPARE(shown[0x9F], QChar(0x0178));
        QCOMPARE(shown[0xE9], QChar(0x00E9));
        const GameTextResult back = QtToGame(shown);
        QVERIFY(back.ok());
        QCOMPARE(back.text, all);

        // The converter of the command line, with Qt's UTF-8 as the judge.
        QCOMPARE(GameToUtf8(all), shown.toUtf8().toStdString());
        uint32_t badChar = 0;
        QCOMPARE(Utf8ToGame(shown.toUtf8().toStdString(), badChar), std::optional(all));
        // Its capitals: Qt's, wherever the capital is a character of the set.
        for (int b = 0; b < 256; ++b) {
            const QChar capital = shown[b].toUpper();
            const GameTextResult want = QtToGame(QString(capital));
            const auto expected = want.ok() ? static_cast<unsigned char>(want.text[0])
                                            : static_cast<unsigned char>(b);
            QCOMPARE(int{GameUpper(static_cast<unsigned char>(b))}, int{expected});
        }

        const GameTextResult bad = QtToGame(QString::fromUtf8("ab\u2603c"));
        QVERIFY(!bad.ok());
        QCOMPARE(bad.failedAt, qsizetype{2});
        QCOMPARE(bad.text, std::string("ab"));
        QCOMPARE(
            UnencodableCharMessage(bad),
            std::string("The character U+2603 at position 3 cannot be stored in a game text."));
    }

    void messageBoxLineBreaks() {
        // CR LF, LF CR, a lone CR and a lone LF each count as one break.
        QCOMPARE(MessageBoxText("a\r\nb\n\rc\rd\ne"), QString("a\nb\nc\nd\ne"));
        // Pairs are taken from the left, so this is two breaks and the empty line survives.
        // Treating the LF CR in the middle as a pair would make three.
        QCOMPARE(MessageBoxText("a\r\n\r\nb"), QString("a\n\nb"));
    }
};

QTEST_MAIN(SharedDialogsTest)
#include "SharedDialogsTest.moc"
