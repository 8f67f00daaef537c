// What an editor command runs against in a test: a game of its own, the fake seams, and the
// shared number and text boxes as scripted dialogs, which a test hands to the editor it builds
// as Later(numberDlg) and Later(textDlg).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "editor/AppContext.h"
#include "editor/Later.h"
#include "fakes/FakeDialog.h"
#include "fakes/Fakes.h"

namespace vm::testing {

struct EditorFixture : ::testing::Test {
    // The author types a number into the number box and presses OK.
    void EnterNumber(uint16_t n) {
        numberDlg.script.push_back([n](EnterNumberState& s) {
            s.Number = n;
            return DialogResult::Ok;
        });
    }
    // The author types a text into the text box and closes it with `button`.
    void TypeText(const std::string& text, DialogResult button = DialogResult::Ok) {
        textDlg.script.push_back([text, button](ChangeLocState& s) {
            s.Text = text;
            return button;
        });
    }

    GameDatabase db;
    FakeMessageBox box;
    FakeTrace trace;
    FakeBeep beep;
    FakeTitle title;
    FakeRandom random;
    AppContext ctx{db, box, trace, beep, title, random};
    FakeDialog<EnterNumberState> numberDlg;
    FakeDialog<ChangeLocState> textDlg;
};

}  // namespace vm::testing
