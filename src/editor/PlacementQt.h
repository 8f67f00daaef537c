// A tool window keeps where it was and how large, per user, in the desktop's settings (the
// file vellumark/vellumark.ini of the user's configuration folder): restored each time it is
// shown, in this run and the next, and never wholly off screen.
#pragma once

#include <QObject>
#include <QRect>
#include <QSettings>
#include <QString>

class QWidget;

namespace vm {

// The user's settings of the program (vellumark/vellumark.ini in the configuration folder),
// where it keeps its options: never in the game's folder.
QSettings UserSettings();

class KeepPlacement final : public QObject {
    Q_OBJECT
  public:
    // Watches `window` (it becomes the parent); `name` is the window's key in the settings.
    KeepPlacement(QWidget* window, QString name);
    ~KeepPlacement() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void Restore();
    void Remember();  // while the window moves and is resized
    void Write();     // when it is hidden, and at the end

    QWidget* window_;
    QString key_;
    QRect last_;  // not written yet
    bool restoring_ = false;
};

}  // namespace vm
