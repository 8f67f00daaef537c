// The status line of the tests and checks that run by themselves.
#include "editor/AutoRunQt.h"

#include <QFontMetrics>
#include <QSizePolicy>

#include "editor/AppContext.h"

namespace vm {

AutoRunStatusQt::AutoRunStatusQt(AppContext& ctx, ProjectDir& dir, Opener open, QWidget* parent,
                                 int delayMs)
    : QPushButton(parent), ctx_(ctx), open_(std::move(open)), run_(std::make_unique<AutoRun>(dir)) {
    setObjectName("AutoRunStatus");
    setFlat(true);
    setStyleSheet("text-align: left; padding: 2px 4px;");
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    line_ = "Checking the game...";
    ShowLine();
    timer_.setSingleShot(true);
    timer_.setInterval(delayMs);
    // The copy is taken when the edits settle; a run of an older copy is abandoned.
    connect(&timer_, &QTimer::timeout, this, [this] {
        run_->Changed(ctx_.db, [this] {
            QMetaObject::invokeMethod(
                this, [this] { Collected(); }, Qt::QueuedConnection);
        });
    });
    listener_ = ctx_.history.Listen([this] { timer_.start(); });
    connect(this, &QPushButton::clicked, this, [this] {
        if (open_) open_(target_);
    });
    timer_.start();
}

AutoRunStatusQt::~AutoRunStatusQt() {
    ctx_.history.Unlisten(listener_);
}

void AutoRunStatusQt::Collected() {
    const std::optional<AutoRunResult> r = run_->Collect();
    if (!r) return;
    target_ = AutoRunTarget(*r);
    line_ = QString::fromStdString(AutoRunStatus(*r));
    ShowLine();
}

void AutoRunStatusQt::resizeEvent(QResizeEvent* e) {
    QPushButton::resizeEvent(e);
    ShowLine();
}

void AutoRunStatusQt::ShowLine() {
    // An "&" of a file name or a text is no access key.
    const QString shown = fontMetrics().elidedText(line_, Qt::ElideRight, width() - 12);
    setText(QString(shown).replace('&', "&&"));
    setToolTip(line_ +
               "\nThe game's tests and the checker, run after each change; click for "
               "the details.");
}

}  // namespace vm
