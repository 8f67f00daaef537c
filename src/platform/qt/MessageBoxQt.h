// Message boxes, beep and application title on Qt.
#pragma once

#include <QPoint>
#include <QString>
#include <deque>
#include <string>
#include <vector>

#include "platform/Beep.h"
#include "platform/MessageBox.h"
#include "platform/Title.h"

class QWidget;

namespace vm {

// A modal QMessageBox with exactly the given text, title, icon and buttons. The line breaks of
// the game's texts ("\r\n", "\n\r", a lone "\r") each become one line break on screen.
class MessageBoxQt final : public MessageBox {
  public:
    MsgAnswer Show(const std::string& text, const std::string& title, MsgIcon icon,
                   MsgButtons buttons) override;
    MsgAnswer ShowAt(const std::string& text, const std::string& title, MsgIcon icon,
                     MsgButtons buttons, int x, int y) override;
    MsgAnswer ShowDefaultNo(const std::string& text, const std::string& title, MsgIcon icon,
                            MsgButtons buttons) override;

    // Test hook: while answers are queued, a box is not shown but recorded in `Shown` and
    // answered from the queue. GUI tests have no one to click. A box asked during a shutdown
    // by signal is written to standard error and recorded there too.
    struct Recorded {
        std::string text, title;
        MsgIcon icon;
        MsgButtons buttons;
        bool defaultNo = false;  // No or Cancel was the default button
    };
    static std::deque<MsgAnswer> NextAnswers;
    static std::vector<Recorded> Shown;

  private:
    MsgAnswer Run(const std::string& text, const std::string& title, MsgIcon icon,
                  MsgButtons buttons, const QPoint* topLeft, bool defaultNo = false);
};

// The text as a message box shows it: each line break pair becomes one "\n".
QString MessageBoxText(const std::string& text);

class BeepQt final : public Beep {
  public:
    void Sound() override;
};

// The application title. The desktop shows the program under the name of its desktop entry
// (vellumark.desktop, whose Name is the title), which it finds by the program's file name, the
// class of its windows. Qt has no other name to give the desktop at run time: its display name
// would be appended to every window's caption. So the title is kept here for what shows it,
// ANYKEY's box, and each window keeps exactly its own caption.
class TitleQt final : public Title {
  public:
    void SetTitle(const std::string& title) override;
    std::string GetTitle() const override;

  private:
    std::string title_;
};

}  // namespace vm
