// When the desktop program writes in the background: about two seconds after the author did
// something (a key, a click, a window closed), once for the whole burst; never while the Test
// window is open modally (one that follows the edits stays open beside the editors).
#pragma once

#include <QObject>
#include <QTimer>

namespace vm {

class BackgroundSave;

class BackgroundSaveQt final : public QObject {
    Q_OBJECT
  public:
    // `testWindow` is watched for being shown and hidden.
    BackgroundSaveQt(BackgroundSave& save, QWidget* testWindow, int delayMs = 2000);
    ~BackgroundSaveQt() override;

    // Posts DeliverResults to the UI thread; safe to call from the writer's thread.
    void Wake();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    BackgroundSave& save_;
    QWidget* testWindow_;
    QTimer timer_;
};

}  // namespace vm
