// The guide to the game language (docs/LANGUAGE.md, built into the program) in a window of its
// own beside the editors: F1 or Help in the main window and in the entry box opens it.
#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace vm {

class TGuideWindow final : public QDialog {
    Q_OBJECT
  public:
    // The first one made is the one ShowLanguageGuide opens, until it goes.
    explicit TGuideWindow(QWidget* parent);
    ~TGuideWindow() override;

    QTextBrowser* Browser() const { return browser_; }
    // Shows the window in front; with `heading`, at the first heading of that text.
    void Open(const QString& heading = {});

  private:
    QTextBrowser* browser_;
};

// Opens the program's guide window (see TGuideWindow); false when there is none.
bool ShowLanguageGuide(const QString& heading = {});

// The guide's Markdown as it is built into the program.
QString LanguageGuideText();

}  // namespace vm
