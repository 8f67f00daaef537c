// How the editors' dialogs look: every dialog of the editors is shown over a small project and
// checked for what an author would notice at once: a caption, label or button text cut off,
// controls lying over one another or outside their window, a dialog without a default button,
// a button without an access key, a field that cannot be edited but looks as if it could. With
// VM_LOOK_DIR set, each dialog is also saved there as a PNG, for a person to look at.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include "Harness.h"
#include "editor/ActionsQt.h"
#include "editor/ChngcnctQt.h"
#include "editor/ChnglocQt.h"
#include "editor/CnctmenuQt.h"
#include "editor/DelwordQt.h"
#include "editor/EntrnumQt.h"
#include "editor/IntdlgQt.h"
#include "editor/LocmenuQt.h"
#include "editor/MdIntMsgQt.h"
#include "editor/MesmenuQt.h"
#include "editor/MiscQt.h"
#include "editor/NewobjQt.h"
#include "editor/NmintmsgQt.h"
#include "editor/NomesgsQt.h"
#include "editor/ObjclashQt.h"
#include "editor/ObjmenuQt.h"
#include "editor/VcbdlgQt.h"
#include "editor/ViewvcbQt.h"
#include "editor/VocabmnuQt.h"

using namespace vm;
using vm::gui::Program;
using vm::gui::WhenModal;

namespace {

// The text a widget shows on one line, with the mnemonic marks gone.
QString Shown(const QString& text) {
    QString s = text;
    return s.remove(QRegularExpression("&(?!&)"));
}

// Faults of one dialog as it is shown, one line each.
QStringList LookFaults(QDialog& dlg) {
    QStringList faults;
    const QString name = dlg.windowTitle();
    const auto fault = [&](const QWidget* w, const QString& what) {
        faults << QString("%1: %2 %3").arg(name, w->metaObject()->className(), what);
    };
    for (QWidget* w : dlg.findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        // The parts of a spin box or drop-down list are laid out by the style.
        if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
            qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        // Inside its parent.
        if (w->parentWidget() && !w->parentWidget()->rect().contains(w->geometry()))
            fault(w, QString("\"%1\" lies outside its parent").arg(w->objectName()));
        // Text that does not fit.
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
            if (label->wordWrap()) {
                const int need = label->heightForWidth(label->contentsRect().width());
                if (label->contentsRect().height() < need)
                    fault(w, "\"" + label->text() + "\" is cut off at the bottom");
            } else if (label->pixmap().isNull()) {
                const QFontMetrics fm(label->font());
                for (const QString& line : label->text().split('\n')) {
                    if (fm.horizontalAdvance(Shown(line)) > label->contentsRect().width())
                        fault(w, "\"" + line + "\" is cut off");
                }
            }
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->width() < button->minimumSizeHint().width() ||
                button->height() < button->minimumSizeHint().height())
                fault(w, "\"" + button->text() + "\" is too small for its text");
            if (!button->text().isEmpty() && Shown(button->text()) == button->text())
                fault(w, "\"" + button->text() + "\" has no access key");
        }
        // What cannot be edited looks so and is left out of the Tab order.
        bool readOnly = false;
        if (auto* e = qobject_cast<QLineEdit*>(w)) readOnly = e->isReadOnly();
        if (auto* e = qobject_cast<QAbstractSpinBox*>(w)) readOnly = e->isReadOnly();
        if (auto* e = qobject_cast<QPlainTextEdit*>(w)) readOnly = e->isReadOnly();
        if (readOnly && w->isEnabled() &&
            ((w->focusPolicy() & Qt::TabFocus) ||
             w->palette().color(QPalette::Base) == QApplication::palette(w).color(QPalette::Base)))
            fault(w, QString("\"%1\" is read-only but looks editable").arg(w->objectName()));
        if (auto* group = qobject_cast<QGroupBox*>(w)) {
            const QFontMetrics fm(group->font());
            if (fm.horizontalAdvance(Shown(group->title())) + 16 > group->width())
                fault(w, "title \"" + group->title() + "\" is cut off");
        }
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QComboBox*>(w)) {
            if (w->height() < w->minimumSizeHint().height() || w->width() < 40)
                fault(w, QString("\"%1\" is squeezed").arg(w->objectName()));
        }
    }
    // Siblings laid over one another (a button box lays out its own buttons).
    QList<QWidget*> parents{&dlg};
    for (QWidget* w : dlg.findChildren<QWidget*>()) parents << w;
    for (QWidget* parent : parents) {
        if (qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent)) continue;
        QList<QWidget*> kids;
        for (QWidget* k : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (k->isVisible() && !k->isWindow()) kids << k;
        for (qsizetype i = 0; i < kids.size(); ++i)
            for (qsizetype j = i + 1; j < kids.size(); ++j)
                if (kids[i]->geometry().intersects(kids[j]->geometry()))
                    faults << QString("%1: %2 \"%3\" overlaps %4 \"%5\"")
                                  .arg(name, kids[i]->metaObject()->className(),
                                       kids[i]->objectName(), kids[j]->metaObject()->className(),
                                       kids[j]->objectName());
    }
    // The focus is never put into a field that cannot be edited.
    if (QWidget* f = dlg.focusWidget()) {
        QWidget* field = qobject_cast<QAbstractSpinBox*>(f->parentWidget()) ? f->parentWidget() : f;
        bool readOnly = false;
        if (auto* e = qobject_cast<QLineEdit*>(field)) readOnly = e->isReadOnly();
        if (auto* e = qobject_cast<QAbstractSpinBox*>(field)) readOnly = e->isReadOnly();
        if (auto* e = qobject_cast<QPlainTextEdit*>(field)) readOnly = e->isReadOnly();
        if (readOnly) faults << name + ": the focus is in a read-only field";
    }
    // Enter must do something: a dialog with buttons has a default one, or the button with
    // the focus takes Enter.
    const auto buttons = dlg.findChildren<QPushButton*>();
    auto* focused = qobject_cast<QPushButton*>(dlg.focusWidget());
    if (!buttons.isEmpty() && !(focused && focused->autoDefault()) &&
        std::none_of(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->isDefault(); }))
        faults << name + ": Enter presses no button";
    return faults;
}

struct Looker {
    QStringList faults;
    QStringList seen;

    void Look(QDialog& dlg, const QString& file) {
        QTest::qWait(20);
        faults << LookFaults(dlg);
        seen << dlg.windowTitle();
        const QString dir = qEnvironmentVariable("VM_LOOK_DIR");
        if (!dir.isEmpty()) dlg.grab().save(dir + "/" + file + ".png");
    }
    // A menu dialog: shown without its event loop, looked at, hidden.
    void LookAtMenu(QDialog& dlg, const QString& file) {
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        Look(dlg, file);
        dlg.hide();
    }
    // A sub-dialog run through its seam with the given state, closed by Cancel.
    template <typename Dlg, typename State>
    void LookAtSeam(Dlg& dlg, State& state, const QString& file) {
        WhenModal([&] {
            Look(dlg, file);
            dlg.reject();
        });
        dlg.Execute(state);
    }
};

}  // namespace

class EditorLookTest : public QObject {
    Q_OBJECT
  private slots:
    void everyDialogShowsItsTextsWhole() {
        Program p;
        p.Start({{"Project.Vcb", "NORTH 1 Noun\r\nSOUTHWEST 8 Noun\r\nLAMP 20 Noun\r\n"}});
        Windows& w = *p.windows;
        Looker look;

        look.LookAtMenu(*w.vocabDlg, "vocab-menu");
        AddWordState add;
        add.Word = "LANTERN";
        add.Type = "Noun";
        add.Value = "65500";
        look.LookAtSeam(*w.addWordDlg, add, "vocab-add");
        ViewVocabState rows;
        for (int i = 0; i < 30; ++i) {
            MGameVocab v;
            v.Word = "WORD" + std::to_string(i);
            v.WType = WordType::Preposition;
            v.Value = static_cast<uint16_t>(60000 + i);
            rows.Rows.push_back(VocabRow(v));
        }
        look.LookAtSeam(*w.viewVcbDlg, rows, "vocab-view");
        DelWordState del{"LAMP"};
        look.LookAtSeam(*w.delWordDlg, del, "vocab-delete");
        std::string objects;
        for (int i = 0; i < 10; ++i)
            objects += "  6550" + std::to_string(i) + " " + std::string(50, 'W') + "\n\r";
        ClashState clash{"65500", std::string(50, 'W'), "WWWWWWWWWW", objects + "  and 9 more\n\r"};
        look.LookAtSeam(*w.clashDlg, clash, "vocab-clash");

        look.LookAtMenu(*w.locationDlg, "loc-menu");
        look.LookAtSeam(*w.enterNumberDlg, p.ctx.enterNumber, "shared-number");
        ChangeLocState text;
        text.Caption = "Modify Location Text";
        text.NumberLabel = "65500";
        text.Text = "A long room.";
        look.LookAtSeam(*w.changeLocDlg, text, "shared-text");
        text.Caption = "View Locations";
        text.ReadOnly = true;
        look.LookAtSeam(*w.changeLocDlg, text, "shared-text-view");

        look.LookAtMenu(*w.objectDlg, "obj-menu");
        NewObjState obj;
        obj.Number = 65500;
        obj.ShortName = std::string(50, 'W');
        obj.PresentString = std::string(100, 'W');
        obj.Weight = obj.Value = 65500;
        obj.StartLocation = 65512;
        obj.Noun = "LANTERN";
        obj.Adjective = "(NONE)";
        obj.Description = "A brass lantern.";
        look.LookAtSeam(*w.newObjDlg, obj, "obj-form");
        obj.Caption = "View Objects";
        obj.FieldsReadOnly = obj.ChoicesDisabled = true;
        look.LookAtSeam(*w.newObjDlg, obj, "obj-view");

        look.LookAtMenu(*w.messageDlg, "msg-menu");
        NoMoreMessagesState noMore;
        look.LookAtSeam(*w.noMoreMessagesDlg, noMore, "msg-nomore");
        look.LookAtMenu(*w.intMsgDlg, "int-menu");
        ModifyMessageState mod;
        mod.MesgNum = 65500;
        mod.Edit1 = "I didn't understand.";
        look.LookAtSeam(*w.modifyMessage, mod, "int-modify");
        mod.Caption = "View Internal Messages";
        mod.ReadOnly = true;
        look.LookAtSeam(*w.modifyMessage, mod, "int-view");
        NoMoreIntMsgsState noMoreInt;
        look.LookAtSeam(*w.noMoreIntMsgsDlg, noMoreInt, "int-nomore");

        look.LookAtMenu(*w.connectMenu, "cnct-menu");
        ChngCnctState exits;
        exits.LocationNumber = "65500";
        exits.Labels[0] = "NORTH";
        exits.Labels[7] = "SOUTHWEST";
        exits.Labels[4] = "";
        exits.Boxes.fill(65500);
        exits.Boxes[13] = -2147483647;
        exits.ReadOnly[4] = true;
        look.LookAtSeam(*w.chngCnctDlg, exits, "cnct-exits");
        exits.Caption = "View Connections";
        exits.SetAllReadOnly(true);
        look.LookAtSeam(*w.chngCnctDlg, exits, "cnct-view");

        MessageBoxQt::NextAnswers = {MsgAnswer::Ok};  // "There are no tables in this game yet."
        look.LookAtMenu(*w.actDlg, "act-menu");
        ActionTableEditor& act = w.actDlg->Editor();
        look.LookAtSeam(*w.newEntryDlg, act.newEntry, "act-words");
        act.enterEntry.Label2 = "\"LANTERN LANTERN\" in table 65500";
        look.LookAtSeam(*w.enterEntryDlg, act.enterEntry, "act-text");
        act.match.Label1 = act.match.Label2 = "LANTERN";
        act.match.Memo1 = {"LANTERN    LANTERN    PRESENT    65500"};
        look.LookAtSeam(*w.matchDialog, act.match, "act-match");
        act.viewInfo.Memo1 = {"1\t\t\t65500"};
        look.LookAtSeam(*w.viewInfoDlg, act.viewInfo, "act-info");
        look.LookAtMenu(*w.miscOpt, "misc");

        QCOMPARE(look.seen.size(), 27);
        QVERIFY2(look.faults.isEmpty(), qPrintable(look.faults.join('\n')));
    }

    // Tab walks the fields in the order the author reads them.
    void tabWalksTheFieldsInOrder() {
        Program p;
        p.Start();
        Windows& w = *p.windows;
        // The widgets that Tab visits from `first`, as the focus chain holds them.
        const auto walk = [](QDialog& dlg, QWidget* first, int steps) {
            QStringList names;
            QWidget* f = first;
            for (int i = 0; i < steps; ++i) {
                names << f->objectName();
                do {
                    f = f->nextInFocusChain();
                } while (f != first &&
                         (!(f->focusPolicy() & Qt::TabFocus) || !f->isVisibleTo(&dlg) ||
                          !f->isEnabled() || f->window() != &dlg ||
                          qobject_cast<QAbstractSpinBox*>(f->parentWidget()) ||
                          qobject_cast<QComboBox*>(f->parentWidget())));
            }
            return names;
        };
        QCOMPARE(
            walk(*w.vocabDlg, w.vocabDlg->NewWordBtn, 5),
            (QStringList{"NewWordBtn", "DelWordBtn", "ViewVocabBtn", "ExitBtn", "NewWordBtn"}));
        QCOMPARE(walk(*w.addWordDlg, w.addWordDlg->WordBox, 6),
                 (QStringList{"WordBox", "TypeBox", "ValueBox", "OkBtn", "CancelBtn", "WordBox"}));
        QCOMPARE(walk(*w.newObjDlg, w.newObjDlg->ShortName, 14),
                 (QStringList{"ShortName", "Weight", "Value", "PresentString", "StartLocation",
                              "Noun", "Adjective", "Container", "Wearable", "Invisible",
                              "Description", "OkBtn", "CancelBtn", "ShortName"}));
        QStringList exits;
        for (int k = 1; k <= ExitCount; ++k) exits << QString("ExitBox%1").arg(k);
        exits << "OkBtn"
              << "CancelBtn"
              << "ExitBox1";
        QCOMPARE(walk(*w.chngCnctDlg, w.chngCnctDlg->FirstBox, ExitCount + 3), exits);
    }

    // In a menu, Enter presses the button that has the focus (and, where the menu has a
    // default button, that one while no other button has the focus), never another one.
    void enterPressesTheFocusedMenuButton() {
        Program p;
        p.Start();
        Windows& w = *p.windows;
        QStringList faults;
        for (QDialog* menu : std::initializer_list<QDialog*>{
                 w.vocabDlg.get(), w.locationDlg.get(), w.objectDlg.get(), w.messageDlg.get(),
                 w.intMsgDlg.get(), w.connectMenu.get()}) {
            menu->show();
            menu->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(menu));
            for (QPushButton* b : menu->findChildren<QPushButton*>()) {
                b->setFocus();
                // Under a desktop whose focus follows the mouse the menu may not get it.
                if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == b; }, 500))
                    QSKIP("the desktop keeps the keyboard focus elsewhere");
                QStringList defaults;
                for (QPushButton* d : menu->findChildren<QPushButton*>())
                    if (d->isDefault()) defaults << Shown(d->text());
                if (defaults != QStringList{Shown(b->text())})
                    faults << QString("%1: Enter on \"%2\" presses [%3]")
                                  .arg(menu->windowTitle(), Shown(b->text()), defaults.join(", "));
            }
            menu->hide();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

QTEST_MAIN(EditorLookTest)
#include "EditorLookTest.moc"
