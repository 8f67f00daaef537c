// Undo and Redo on Qt.
#include "editor/UndoQt.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "editor/AppContext.h"
#include "editor/Undo.h"
#include "platform/qt/TextCodecQt.h"

namespace vm {

// Gives Undo and Redo two entrances, window shortcuts and a pair of buttons, which call the same
// two commands on the shared context. The bar also listens to the history: a change it reports, or
// a resize, leads to Follow, which works out captions, tips and enabled states afresh from the
// history. The context is held by reference, so it must outlive both the windows and the bar.
void AddUndoKeys(QWidget* window, AppContext& ctx) {
    const auto add = [&](const char* keys, bool (*command)(AppContext&)) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(keys)), window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window,
                         [&ctx, command] { command(ctx); });
    };
    add("Ctrl+Z", &UndoLastChange);
    add("Ctrl+Shift+Z", &RedoLastChange);
    add("Ctrl+Y", &RedoLastChange);
}

UndoBar::UndoBar(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName("UndoBar");
    UndoBtn = new QPushButton(this);
    UndoBtn->setObjectName("UndoBtn");
    RedoBtn = new QPushButton(this);
    RedoBtn->setObjectName("RedoBtn");
    // One above the other, each as wide as the window, so that a step's name fits.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (QPushButton* b : {UndoBtn, RedoBtn}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(80);
        // Ignored keeps a long caption from widening the window; the text is cut to the button
        // instead.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        layout->addWidget(b);
    }
    connect(UndoBtn, &QPushButton::clicked, this, [this] { UndoLastChange(ctx_); });
    connect(RedoBtn, &QPushButton::clicked, this, [this] { RedoLastChange(ctx_); });
    // Subscribing comes after the buttons exist, because Follow writes to both. The direct call
    // below then shows the state the history already has.
    listener_ = ctx_.history.Listen([this] { Follow(); });
    Follow();
}

UndoBar::~UndoBar() {
    // The listener captures this, so it has to be withdrawn before the bar is gone.
    ctx_.history.Unlisten(listener_);
}

void UndoBar::Follow() {
    // The caption names the step; one too long for the button is cut with "..." and shown
    // whole as the tip. Alt+U and Alt+R press the buttons.
    const auto show = [](QPushButton* button, const std::string& caption, const QString& verb,
                         const char* keys, bool enabled) {
        const QString text = GameToQt(caption);
        const int room = button->width() - 24;
        QString shown =
            room > 0 ? button->fontMetrics().elidedText(text, Qt::ElideRight, room) : text;
        // Ampersands in the caption are doubled before the mnemonic goes in, or that one would be
        // doubled too: "Undo A&B" becomes "Undo A&&B", then "&Undo A&&B".
        shown.replace(u'&', QStringLiteral("&&"));
        const qsizetype at = shown.indexOf(verb, 0, Qt::CaseInsensitive);
        if (at >= 0) shown.insert(at, u'&');
        button->setText(shown);
        button->setToolTip(text + "  (" + keys + ")");
        button->setEnabled(enabled);
    };
    show(UndoBtn, UndoCaption(ctx_.history), "undo", "Ctrl+Z", ctx_.history.CanUndo());
    show(RedoBtn, RedoCaption(ctx_.history), "redo", "Ctrl+Shift+Z or Ctrl+Y",
         ctx_.history.CanRedo());
}

void UndoBar::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Follow();
}

}  // namespace vm
