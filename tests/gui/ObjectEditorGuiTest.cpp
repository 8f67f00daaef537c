// The object editor through its real dialogs: start the windows over a small project, create
// an object by typing into the form, look at it in View Objects, shut down and find it in the
// objects file.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "Harness.h"
#include "app/ProjectSession.h"
#include "app/WindowsQt.h"
#include "editor/AppContext.h"
#include "editor/EntrnumQt.h"
#include "editor/Main.h"
#include "editor/NewobjQt.h"
#include "editor/ObjmenuQt.h"
#include "platform/ProjectDir.h"
#include "platform/Random.h"
#include "platform/TraceLog.h"
#include "platform/qt/MessageBoxQt.h"

namespace vm {

// Runs its action when the scope ends, so that a failed check inside a modal dialog still
// closes the dialog instead of leaving the test waiting.
struct Finally {
    std::function<void()> action;
    ~Finally() { action(); }
};

// A small project in memory with everything the windows need. Every message box is answered
// OK from the queue and recorded (a few more answers than any path needs).
struct Project : vm::gui::MemoryProgram {
    Project() {
        dir.files["Project.Vcb"] = "LAMP 7 Noun\r\nBRASS 3 Adjective\r\n";
        MessageBoxQt::Shown.clear();
        MessageBoxQt::NextAnswers = {MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Ok};
    }
};

// Runs `body` once `dlg` is shown (polling, so that it also works for a dialog that opens only
// after another one has closed).
void WhenShown(QDialog& dlg, std::function<void()> body) {
    QTimer::singleShot(10, &dlg, [&dlg, body] {
        if (dlg.isVisible())
            body();
        else
            WhenShown(dlg, body);
    });
}

// OK in the number box, then `fill` in the object form and OK there.
void WhenModalNumberThenForm(QDialog& number, TNewObjDlg& form, std::function<void()> fill) {
    WhenShown(number, [&number] { number.accept(); });
    WhenShown(form, [&form, fill] {
        Finally ok{[&] { QTest::mouseClick(form.OkBtn, Qt::LeftButton); }};
        fill();
    });
}

class ObjectEditorGuiTest : public QObject {
    Q_OBJECT
  private slots:
    void newObjectTypedIntoTheFormIsStoredAndSaved();
    void unstorableCharacterKeepsTheFormOpen_data();
    void unstorableCharacterKeepsTheFormOpen();
    void numbersBeyondTheBoxesFromAFileSurviveTheForm();
};

void ObjectEditorGuiTest::newObjectTypedIntoTheFormIsStoredAndSaved() {
    Project project;
    MemoryProjectDir& dir = project.dir;
    GameDatabase& db = project.db;
    DesktopProgram& program = project.program;

    {
        Windows windows(program);
        TObjectDlg& menu = *windows.objectDlg;
        TNewObjDlg& form = *windows.newObjDlg;
        bool formSeen = false, viewSeen = false;

        QTimer::singleShot(0, &menu, [&] {
            Finally exit{[&] { QTest::mouseClick(menu.ExitBtn, Qt::LeftButton); }};
            QCOMPARE(menu.focusWidget(), menu.NewObjBtn);
            QVERIFY(menu.NewObjBtn->isDefault());

            // New Object: type every field and press OK.
            QTimer::singleShot(0, &form, [&] {
                Finally ok{[&] { QTest::mouseClick(form.OkBtn, Qt::LeftButton); }};
                formSeen = true;
                QCOMPARE(form.windowTitle(), QString("New Object"));
                QCOMPARE(form.focusWidget(), form.ShortName);
                QTest::keyClicks(form.ShortName, "a brass lamp");
                form.Weight->setValue(3);
                QTest::keyClicks(form.PresentString, "A brass lamp is here.");
                form.StartLocation->setValue(65511);
                QTest::keyClicks(form.Noun, "lamp");
                QCOMPARE(form.Noun->text(), QString("LAMP"));  // capitals forced
                QTest::keyClicks(form.Adjective, "brass");
                QTest::mouseClick(form.Wearable, Qt::LeftButton);
                form.Description->setPlainText("Old.\nStill works.");
            });
            QTest::mouseClick(menu.NewObjBtn, Qt::LeftButton);

            // View Objects: the same object, read-only, then OK ends the walk.
            QTimer::singleShot(0, &form, [&] {
                Finally ok{[&] { QTest::mouseClick(form.OkBtn, Qt::LeftButton); }};
                viewSeen = true;
                QCOMPARE(form.windowTitle(), QString("View Objects"));
                QCOMPARE(form.ShortName->text(), QString("a brass lamp"));
                QCOMPARE(form.Noun->text(), QString("LAMP"));
                QVERIFY(form.ShortName->isReadOnly());
                QVERIFY(form.StartLocation->isReadOnly());
                QVERIFY(form.Description->isReadOnly());
                QVERIFY(!form.Noun->isEnabled());
                QVERIFY(!form.Wearable->isEnabled());
                QVERIFY(form.Wearable->isChecked());
                QVERIFY(!form.Container->isChecked());
            });
            QTest::mouseClick(menu.ViewObjBtn, Qt::LeftButton);
        });
        windows.MenuDialog(MainButton::Objects)->exec();

        QVERIFY(formSeen);
        QVERIFY(viewSeen);
        // After the walk the form's contents are back as designed.
        QVERIFY(!menu.Editor().Form.FieldsReadOnly);
        QCOMPARE(MessageBoxQt::Shown.size(), size_t{1});
        QCOMPARE(MessageBoxQt::Shown[0].text, std::string("Object Created"));
        const GameObject* o = db.Objects.FindByNumber(1);
        QVERIFY(o != nullptr);
        QCOMPARE(o->ShortName, std::string("a brass lamp"));
        QCOMPARE(o->Weight, uint16_t{3});
        QCOMPARE(o->StartLocation, LocCarried);
        QCOMPARE(o->Noun, uint16_t{7});
        QCOMPARE(o->Adjective, uint16_t{3});
        QVERIFY(o->Wearable && !o->Container && !o->Invisible);
        QCOMPARE(o->Description, std::string("Old.\r\nStill works."));
    }

    // Shutdown wrote the objects file with the object in it.
    QVERIFY(dir.files.count("Project.Obj") == 1);
    GameDatabase reread;
    QVERIFY(reread.Objects.Load(dir.files["Project.Obj"]).ok);
    QCOMPARE(reread.Objects.Count(), uint16_t{1});
    QCOMPARE(reread.Objects.ObjectAt(0)->PresentString, std::string("A brass lamp is here."));
}

void ObjectEditorGuiTest::unstorableCharacterKeepsTheFormOpen_data() {
    QTest::addColumn<bool>("inDescription");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");
    QTest::newRow("no 8-bit form") << false << QString::fromUtf8("a \u03A9 stone") << "U+03A9";
    QTest::newRow("character 26") << true << QString("two\x1Aparts") << "character 26";
}

void ObjectEditorGuiTest::unstorableCharacterKeepsTheFormOpen() {
    QFETCH(bool, inDescription);
    QFETCH(QString, text);
    QFETCH(QString, named);
    Project project;
    Windows windows(project.program);
    TNewObjDlg& form = *windows.newObjDlg;
    bool refused = false;

    QTimer::singleShot(0, &form, [&] {
        Finally cancel{[&] { QTest::mouseClick(form.CancelBtn, Qt::LeftButton); }};
        if (inDescription)
            form.Description->setPlainText(text);
        else
            form.ShortName->setText(text);
        QTest::mouseClick(form.OkBtn, Qt::LeftButton);
        refused = form.isVisible();
        // What was typed is still there to be put right.
        QCOMPARE(inDescription ? form.Description->toPlainText() : form.ShortName->text(), text);
    });
    windows.objectDlg->Editor().NewObjBtnClick();

    QVERIFY(refused);
    QCOMPARE(MessageBoxQt::Shown.size(), size_t{1});
    QVERIFY(MessageBoxQt::Shown[0].text.find(named.toStdString()) != std::string::npos);
    QCOMPARE(project.db.Objects.Count(), uint16_t{0});
}

// A file may hold a weight or value above what the boxes let the author type; showing the
// object must not clip them, and OK after changing its name keeps them.
void ObjectEditorGuiTest::numbersBeyondTheBoxesFromAFileSurviveTheForm() {
    Project project;
    Windows windows(project.program);
    MGameObject& objects = project.db.Objects;
    QCOMPARE(objects.Add(4, LocCarried, 0, 0, 65535, 65501, "old", "", false, false, false, 1, " "),
             AddObjectResult::Added);
    TNewObjDlg& form = *windows.newObjDlg;
    project.ctx.enterNumber.Number = 4;
    MessageBoxQt::NextAnswers = {MsgAnswer::Ok};  // "Object Modified"
    QString shownWeight, shownValue;

    WhenModalNumberThenForm(*windows.enterNumberDlg, form, [&] {
        shownWeight = form.Weight->text();
        shownValue = form.Value->text();
        form.ShortName->setText("new");
    });
    windows.objectDlg->Editor().ModifyObjBtnClick();

    QCOMPARE(shownWeight, QString("65535"));
    QCOMPARE(shownValue, QString("65501"));
    const GameObject* o = objects.FindByNumber(4);
    QVERIFY(o != nullptr);
    QCOMPARE(o->ShortName, std::string("new"));
    QCOMPARE(o->Weight, uint16_t{65535});
    QCOMPARE(o->Value, uint16_t{65501});

    // A new object gets the boxes' own ranges back.
    QTimer::singleShot(0, &form, [&] {
        Finally cancel{[&] { QTest::mouseClick(form.CancelBtn, Qt::LeftButton); }};
        QCOMPARE(form.Weight->maximum(), 65500);
        QCOMPARE(form.Value->maximum(), 65500);
    });
    windows.objectDlg->Editor().NewObjBtnClick();
}

}  // namespace vm

QTEST_MAIN(vm::ObjectEditorGuiTest)
#include "ObjectEditorGuiTest.moc"
