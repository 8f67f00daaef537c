/*
 * Validates the verb and noun boxes of a new action table entry and turns a box's text into the
 * number used as its key. The two steps are separate: the OK handler only accepts or refuses, and
 * the key lookup shows no message of its own. Both treat "*" and "#" as special before the
 * vocabulary is asked.
 */
#include "editor/Newentry.h"

namespace vm {

namespace {

// One box: "*" and "#" pass; otherwise the word must exist and be of the wanted type.
bool CheckBox(AppContext& ctx, const std::string& text, WordType wantedType,
              const std::string& boxName, const std::string& typeName) {
    if (text == "*" || text == "#") return true;
    const auto& vocab = ctx.db.Vocabulary;
    // Existence is tested before type, so an unknown word is reported as not found rather than as
    // the wrong type.
    if (!vocab.WordExists(text)) {
        ctx.box.Show("The word specified in the '" + boxName + "' box was not found",
                     "Word not found", MsgIcon::Warning, MsgButtons::Ok);
        return false;
    }
    if (vocab.TypeOfWord(text) != wantedType) {
        ctx.box.Show("The word specified in the '" + boxName + "' box is not a " + typeName,
                     "Error", MsgIcon::Warning, MsgButtons::Ok);
        return false;
    }
    return true;
}

}  // namespace

bool NewEntryOkButtonClick(AppContext& ctx, NewEntryState& state) {
    // The verb comes first, so when both boxes are wrong only the verb's message is shown.
    if (!CheckBox(ctx, state.VerbBox, WordType::Verb, "Verb", "verb")) {
        state.focus = NewEntryState::Focus::Verb;
        return false;
    }
    if (!CheckBox(ctx, state.NounBox, WordType::Noun, "Noun", "Noun")) {
        state.focus = NewEntryState::Focus::Noun;
        return false;
    }
    return true;
}

uint16_t EntryKeyOf(const AppContext& ctx, const std::string& box) {
    if (box == "*") return AnyWordStar;
    if (box == "#") return AnyWordHash;
    return ctx.db.Vocabulary.ValueOfWord(box);
}

}  // namespace vm
