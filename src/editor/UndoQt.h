// Undo and Redo on Qt: the keys of every editor window, and the main window's two buttons that
// name what the next Undo and Redo would do and follow the history as it changes.
#pragma once

#include <QWidget>

class QPushButton;

namespace vm {

struct AppContext;

// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, while `window` is the active window. Text
// fields keep these keys for their own typing.
void AddUndoKeys(QWidget* window, AppContext& ctx);

class UndoBar final : public QWidget {
    Q_OBJECT
  public:
    UndoBar(AppContext& ctx, QWidget* parent);
    ~UndoBar() override;

    QPushButton* UndoBtn = nullptr;
    QPushButton* RedoBtn = nullptr;

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void Follow();

    AppContext& ctx_;
    int listener_ = 0;
};

}  // namespace vm
