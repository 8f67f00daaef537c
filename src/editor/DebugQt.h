// TDebugWindow, the debug trace window: shows the trace model's lines in a read-only Memo1,
// keeps MaxTraceLines in step with what Memo1 can show in its font, opens the font dialog on
// a click and switches the trace on or off on a double click or its close box.
#pragma once

#include <QDialog>
#include <QTimer>

#include "editor/Later.h"

class QFontDialog;
class QPlainTextEdit;

namespace vm {

class TMainMenu;
class TraceLog;

class TDebugWindow final : public QDialog {
    Q_OBJECT
  public:
    // The trace window shows `log` and keeps the main window's check mark in step with it.
    TDebugWindow(TraceLog& log, Later<TMainMenu> mainMenu, QWidget* parent);
    ~TDebugWindow() override;

    QPlainTextEdit* Memo1 = nullptr;
    QFontDialog* FontDialog1 = nullptr;

    // The lines Memo1 can show at once in its font (what MaxTraceLines is set to).
    int LinesThatFit() const;
    // Click on Memo1: the font dialog; on OK Memo1 takes its font.
    void Memo1Click();
    // Memo1 takes the font, and MaxTraceLines follows it.
    void ApplyFont(const QFont& font);
    // Double click on Memo1: the trace on or off, the window shown or hidden to match.
    void Memo1DblClick();
    // Switches the trace on (the window shown and brought to the front) or off (hidden), and
    // the main window's check mark with it, so the three always agree.
    void SwitchTrace(bool on);

  protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // The close box turns the trace off, as a double click does.
    void closeEvent(QCloseEvent* e) override;

  private:
    void FormResize();
    void Refresh();
    void LineAdded();
    // Top left, as high as the screen (the frame included).
    void FitToScreen();

    Later<TMainMenu> mainMenu_;
    TraceLog& log_;
    QTimer clickTimer_;  // a single click waits to see whether a second one follows
    bool swallowRelease_ = false;
    int fitTries_ = 0;
    size_t shown_ = 0;    // lines of the model that Memo1 shows
    bool stale_ = false;  // lines arrived while the window was hidden
};

}  // namespace vm
