// The text form of a game: the whole game in one UTF-8 file that a person can read, a diff can
// show element by element and a merge can combine, and from which the seven project files come
// back byte for byte. docs/TEXT-FORMAT.md describes the format.
//
// Writing never fails: whatever the stores hold is written as it stands. What the program's
// editors and compiler could not have made (a condact an old file holds, a word in small
// letters, ...) is still written, so that nothing is hidden, and listed as a problem: reading
// the text refuses it at that line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "database/GameDatabase.h"

namespace vm {

// The first line of a text; the number is the format's version.
inline constexpr std::string_view GameTextFormatLine = "vellumark game text 1";

// One store of the game and its part of the text.
enum class GameSection { Settings, Vocabulary, Locations, Objects, Messages, IntMessages, Tables };

struct WrittenGameText {
    std::string text;
    // "line 12: location 5 has a text holding the character 26 ...": each element that
    // reading the text would refuse, with the line it stands on.
    std::vector<std::string> problems;
};

// The whole game: the format line, then every section, numbers shown with their words.
WrittenGameText WriteGameText(const GameDatabase& db);

// One store as `vellumark-cli show` prints its file: that section alone, without the words
// beside numbers (the other files are not at hand) and without checks.
std::string WriteSectionText(const GameDatabase& db, GameSection section);

struct ReadGameTextResult {
    // "line 12: ...": why the text was refused, in the order of the lines; empty when the game
    // was built.
    std::vector<std::string> errors;
    // Remarks that do not stop the reading (entries that name deleted elements).
    std::vector<std::string> notes;
    bool ok() const { return errors.empty(); }
};

// Builds the game of a text into `db`, which must be empty, through the checks of the stores,
// the editors and the entry compiler. On errors `db` holds a part of the game and is to be
// thrown away. At most MaxReadErrors errors are listed, then how many more there were.
ReadGameTextResult ReadGameText(std::string_view text, GameDatabase& db);
inline constexpr size_t MaxReadErrors = 20;

}  // namespace vm
