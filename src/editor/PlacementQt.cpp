/*
 * Keeps a window's geometry between showings by filtering its events. Show brings back the saved
 * rectangle, fitted to the present screens. Moves and resizes only update a copy in memory, which
 * Hide or the destructor writes to the settings, so dragging does not write at every step.
 */
#include "editor/PlacementQt.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <vector>

#include "editor/Placement.h"

namespace vm {

QSettings UserSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "vellumark", "vellumark");
}

namespace {

std::vector<ScreenRect> AvailableScreens() {
    std::vector<ScreenRect> screens;
    QList<QScreen*> all = QGuiApplication::screens();
    // PlaceOnScreens falls back on the first entry, so the primary screen is moved there.
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        all.removeAll(primary);
        all.prepend(primary);
    }
    for (const QScreen* s : all) {
        const QRect r = s->availableGeometry();
        screens.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    return screens;
}

}  // namespace

KeepPlacement::KeepPlacement(QWidget* window, QString name)
    : QObject(window), window_(window), key_("ToolWindows/" + name + "/geometry") {
    window->installEventFilter(this);
}

void KeepPlacement::Restore() {
    const QRect saved = UserSettings().value(key_).toRect();
    // With nothing saved yet, the window keeps its default place.
    if (!saved.isValid()) return;
    const ScreenRect placed =
        PlaceOnScreens({saved.x(), saved.y(), saved.width(), saved.height()}, AvailableScreens());
    // setGeometry causes move and resize events; the flag stops Remember from taking the fitted
    // place for one the author chose.
    restoring_ = true;
    window_->setGeometry(placed.x, placed.y, placed.width, placed.height);
    restoring_ = false;
}

KeepPlacement::~KeepPlacement() {
    // Relies on last_ alone, as the parent window may already be partly destroyed.
    Write();
}

void KeepPlacement::Remember() {
    if (restoring_ || !window_->isVisible()) return;
    last_ = window_->geometry();
}

void KeepPlacement::Write() {
    if (!last_.isValid()) return;
    QSettings settings = UserSettings();
    settings.setValue(key_, last_);
    // Cleared so that Hide followed by destruction does not write twice.
    last_ = QRect();
}

bool KeepPlacement::eventFilter(QObject* watched, QEvent* e) {
    if (watched == window_) {
        switch (e->type()) {
            case QEvent::Show:
                Restore();
                break;
            case QEvent::Move:
            case QEvent::Resize:
                Remember();
                break;
            case QEvent::Hide:
                Write();
                break;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, e);
}

}  // namespace vm
