// Replacing a text across the game's texts (locations, object names, present strings and
// descriptions, messages, internal messages; never words or entries): the changes planned
// before anything is changed, each text whole before and after, and the texts that cannot
// take the replacement with the reason. The editor's command shows them and applies them as
// one step of the history.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "authoring/Find.h"

namespace vm::find {

struct TextChange {
    Where where = Where::Message;  // Location, ObjectName ... IntMessage
    uint16_t number = 0;           // the element's number
    uint16_t position = 0;         // its position in its store's list when planned
    std::string before, after;     // the whole text, game bytes
    size_t count = 0;              // replacements in it
    std::string refused;           // why the text cannot take it ("" when it can)
    bool include = true;           // the author may leave a change out
};

struct ReplacePlan {
    std::vector<TextChange> changes;  // in the order Find lists the texts
    std::string error;                // the pattern's problem; then there are no changes
};

// The changes of replacing every match of `query` with `replacement` (UTF-8, as typed): in a
// regular expression's replacement $1 to $9 are its groups, $& the whole match and $$ a
// dollar. A text that would be too long for its store, hold a character its file cannot, or
// a replacement holding a character outside the game's set, is refused for that text.
ReplacePlan PlanReplace(const GameDatabase& db, const Query& query, std::string_view replacement);

// "object 3, description": the element a change is in.
std::string ChangeName(const TextChange& change);

}  // namespace vm::find
