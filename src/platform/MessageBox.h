// The message-box seam: every message to the author and every question goes through it,
// so a command's whole dialogue can be asserted without a screen.
#pragma once

#include <string>

namespace vm {

enum class MsgIcon { None, Warning, Information, Question };
enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class MessageBox {
  public:
    virtual ~MessageBox() = default;
    // Shows a modal box and answers the button that closed it. Texts are the game's 8-bit
    // characters; line breaks ("\r\n", "\n\r", ...) are shown as they stand.
    virtual MsgAnswer Show(const std::string& text, const std::string& title, MsgIcon icon,
                           MsgButtons buttons) = 0;
    // The same box with its top-left corner at a screen position (ANYKEY's box). Where there
    // is no screen the position means nothing, so by default this is Show.
    virtual MsgAnswer ShowAt(const std::string& text, const std::string& title, MsgIcon icon,
                             MsgButtons buttons, int /*x*/, int /*y*/) {
        return Show(text, title, icon, buttons);
    }
    // The same box with its second button (No or Cancel) as the default, for a question whose
    // first answer deletes something: Enter alone then never confirms it. Where no one presses
    // keys the default means nothing, so by default this is Show.
    virtual MsgAnswer ShowDefaultNo(const std::string& text, const std::string& title, MsgIcon icon,
                                    MsgButtons buttons) {
        return Show(text, title, icon, buttons);
    }
};

}  // namespace vm
