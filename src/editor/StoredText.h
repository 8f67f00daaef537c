// The check a location or message text passes before its store takes it.
#pragma once

#include <cstddef>
#include <string>

#include "database/Types.h"
#include "platform/MessageBox.h"

namespace vm {

// A text of at most `maxLength` characters without the byte 26 that ends a text in the
// `kind` file ("location", "message"). Otherwise says why and answers false; the text box is
// still open for the author to correct it.
inline bool AcceptStoredText(MessageBox& box, const std::string& text, size_t maxLength,
                             const std::string& kind, const char* title) {
    if (text.size() > maxLength) {
        box.Show("String copy failed!", "Error", MsgIcon::Warning, MsgButtons::Ok);
        return false;
    }
    if (text.find(TextTerminator) != std::string::npos) {
        box.Show("The " + kind + " text holds the character 26 (Ctrl+Z), which the " + kind +
                     " file cannot hold.  Remove it and try again.",
                 title, MsgIcon::Warning, MsgButtons::Ok);
        return false;
    }
    return true;
}

}  // namespace vm
