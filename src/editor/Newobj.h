// TNewObjDlg, the object form shared by New, Modify and View Objects. Its contents live for
// the whole run: the form keeps what it last showed until a command resets or fills it.
#pragma once

#include <cstdint>
#include <string>

#include "editor/DialogSeam.h"

namespace vm {

inline constexpr uint16_t MaxObjectWeight = 65500;
inline constexpr uint16_t MaxObjectValue = 65500;
inline constexpr uint16_t MaxObjectStartLocation = 65512;

struct NewObjState {
    std::string Caption = "New Object";
    uint16_t Number = 0;  // shown by the label after "Object Number:"

    // Texts are the game's 8-bit characters.
    std::string ShortName;       // at most 50 characters in the box
    uint16_t Weight = 0;         // 0 .. 65,500
    uint16_t Value = 0;          // 0 .. 65,500
    std::string PresentString;   // at most 100 characters in the box
    uint16_t StartLocation = 0;  // 0 .. 65,512
    std::string Noun;            // upper case, a word of the vocabulary
    std::string Adjective;       // upper case, a word of the vocabulary
    bool Container = false;
    bool Wearable = false;
    bool Invisible = false;
    std::string Description;  // at most 32,000 characters

    // The field a refusal puts the focus on.
    enum class Field {
        ShortName,
        Weight,
        Value,
        PresentString,
        StartLocation,
        Noun,
        Adjective,
        Description
    } focus = Field::ShortName;

    // View Objects shows objects without letting them be edited: the texts and numbers become
    // read-only, the word boxes and the property check boxes disabled.
    bool FieldsReadOnly = false;
    bool ChoicesDisabled = false;

    // Back to the form as designed: caption "New Object", empty texts, zero numbers, clear
    // check boxes, everything editable and enabled. The number label is left alone.
    void Reset() {
        const uint16_t keep = Number;
        *this = NewObjState{};
        Number = keep;
    }
};

using NewObjDialog = DialogSeam<NewObjState>;

}  // namespace vm
