// Opening one element of the game in its editor, for the windows that list elements of the
// whole game (the tests' coverage, the checker's findings, the map, the exploration's
// verdicts, Find's places). Each opens the editor's own dialog as its menu button would, on the
// element given; a number that names nothing gets the editor's own "there is no ..." message.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vm {

struct EditorJump {
    // The action table editor with that table current.
    std::function<void(uint16_t table)> OpenTable;
    // Modify Entry's entry box on the entry at `position` (from 0) of that table.
    std::function<void(uint16_t table, uint16_t position)> ModifyEntry;
    // Modify Connections' exit dialog on that location.
    std::function<void(uint16_t location)> ModifyConnections;
    // Modify Location's text box on that location.
    std::function<void(uint16_t location)> ModifyLocation;
    // Modify Object's form on that object.
    std::function<void(uint16_t object)> ModifyObject;
    // Modify Message's text box on that message.
    std::function<void(uint16_t message)> ModifyMessage;
    // Modify Internal Message's box on that internal message.
    std::function<void(uint16_t message)> ModifyIntMessage;
    // View Vocabulary with the word at that position of the vocabulary current.
    std::function<void(uint16_t position)> ShowWord;
    // Sets a breakpoint on condact `condact` (from 0) of the entry at `position` (from 0) of
    // that table, or on the entry itself when `condact` is NoneIndex, or removes it when it is
    // set: F9 where a window lists an entry or one of its condacts. Answers what it did
    // ("Breakpoint set: condact 3:1:2 ..."), for the window to show.
    std::function<std::string(uint16_t table, uint16_t position, uint16_t condact)> BreakAt;
};

}  // namespace vm
