#include "app/BackgroundSaveQt.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "app/BackgroundSave.h"

namespace vm {

BackgroundSaveQt::BackgroundSaveQt(BackgroundSave& save, QWidget* testWindow, int delayMs)
    : save_(save), testWindow_(testWindow) {
    timer_.setSingleShot(true);
    timer_.setInterval(delayMs);
    connect(&timer_, &QTimer::timeout, this, [this] { save_.Check(); });
    qApp->installEventFilter(this);
}

BackgroundSaveQt::~BackgroundSaveQt() {
    qApp->removeEventFilter(this);
}

void BackgroundSaveQt::Wake() {
    QMetaObject::invokeMethod(
        this, [this] { save_.DeliverResults(); }, Qt::QueuedConnection);
}

bool BackgroundSaveQt::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
        case QEvent::Shortcut:
        case QEvent::Close:
            // The timer is not restarted by later input: a long burst still reaches the disk
            // about two seconds after it began.
            if (!timer_.isActive()) timer_.start();
            break;
        case QEvent::Show:
            // A window that follows the edits stays open beside the editors: their changes are
            // saved as ever, with what the game itself changed.
            if (watched == testWindow_ && testWindow_->isModal()) save_.PausePlay();
            break;
        case QEvent::Hide:
            if (watched == testWindow_) {
                save_.ResumeAfterPlay();
                timer_.start();
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, e);
}

}  // namespace vm
