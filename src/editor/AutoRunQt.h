// The main window's status line of the tests and checks that run by themselves: a flat button
// that shows AutoRun's line and, when clicked, opens the Tests window (a test failed) or the
// Check window. A run starts a short while after the last edit, Undo or Redo settles, and once
// when the line is created.
#pragma once

#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "authoring/AutoRun.h"

namespace vm {

struct AppContext;
class ProjectDir;

class AutoRunStatusQt final : public QPushButton {
    Q_OBJECT
  public:
    using Opener = std::function<void(AutoRunOpens)>;
    AutoRunStatusQt(AppContext& ctx, ProjectDir& dir, Opener open, QWidget* parent,
                    int delayMs = 300);
    ~AutoRunStatusQt() override;

    // Whether a run is waiting to start or under way.
    bool Busy() const { return timer_.isActive() || run_->Busy(); }

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void Collected();
    // The line as wide as the window allows, the whole of it in the tooltip.
    void ShowLine();

    AppContext& ctx_;
    Opener open_;
    QTimer timer_;
    int listener_ = 0;
    AutoRunOpens target_ = AutoRunOpens::Check;
    QString line_;
    std::unique_ptr<AutoRun> run_;
};

}  // namespace vm
