// All stores of one game. The program creates one and hands it by reference to whoever
// needs it; tests create their own.
#pragma once

#include "database/ActionTables.h"
#include "database/Locations.h"
#include "database/Messages.h"
#include "database/MiscSettings.h"
#include "database/Objects.h"
#include "database/Vocabulary.h"

namespace vm {

struct GameDatabase {
    MiscSettings Settings;
    VocabularyStore Vocabulary;
    LocationsStore Locations;
    MessageStore Messages;
    MGameObject Objects;
    MGameIntMessage IntMessages;
    ActionTableStore Tables;
};

// The project's file names, spelled as they are read.
inline constexpr const char* SettingsFileName = "PROJECT.MSC";
inline constexpr const char* VocabularyFileName = "Project.Vcb";
inline constexpr const char* LocationsFileName = "Project.Loc";
inline constexpr const char* MessagesFileName = "Project.Msg";
inline constexpr const char* ObjectsFileName = "Project.Obj";
inline constexpr const char* IntMessagesFileName = "Project.Int";
inline constexpr const char* TablesFileName = "Project.Tab";

}  // namespace vm
