// Games as the program writes and reads them, for the tests of the text form: the seven files'
// bytes as the stores save them, and a game loaded from them as start-up loads it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "authoring/GameText.h"
#include "database/GameDatabase.h"

namespace vm::testing {

using Files = std::map<std::string, std::string>;

inline Files FilesOf(const GameDatabase& db) {
    return {{SettingsFileName, db.Settings.Save()},   {VocabularyFileName, db.Vocabulary.Save()},
            {LocationsFileName, db.Locations.Save()}, {MessagesFileName, db.Messages.Save()},
            {ObjectsFileName, db.Objects.Save()},     {IntMessagesFileName, db.IntMessages.Save()},
            {TablesFileName, db.Tables.Save()}};
}

// Loads every file into `db` (empty) as start-up does; false when a load was not complete.
inline bool LoadFiles(const Files& files, GameDatabase& db) {
    bool complete = true;
    const auto load = [&](const char* name, auto& store) {
        complete = store.Load(files.at(name)).Complete() && complete;
    };
    load(SettingsFileName, db.Settings);
    load(VocabularyFileName, db.Vocabulary);
    load(LocationsFileName, db.Locations);
    load(MessagesFileName, db.Messages);
    load(ObjectsFileName, db.Objects);
    load(IntMessagesFileName, db.IntMessages);
    load(TablesFileName, db.Tables);
    return complete;
}

inline std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

// The game `made` is written to its files and loaded from them; exported and imported, it
// gives the same files back, the same current table, and the same text once more.
inline void ExpectRoundTrip(const GameDatabase& made) {
    const Files files = FilesOf(made);
    GameDatabase loaded;
    ASSERT_TRUE(LoadFiles(files, loaded));
    const WrittenGameText written = WriteGameText(loaded);
    EXPECT_TRUE(written.problems.empty()) << Joined(written.problems);
    GameDatabase imported;
    const ReadGameTextResult read = ReadGameText(written.text, imported);
    ASSERT_TRUE(read.ok()) << Joined(read.errors) << written.text.substr(0, 4000);
    const Files back = FilesOf(imported);
    for (const auto& [name, bytes] : files) EXPECT_TRUE(back.at(name) == bytes) << name;
    EXPECT_EQ(imported.Tables.CurrentTable, loaded.Tables.CurrentTable);
    EXPECT_TRUE(WriteGameText(imported).text == written.text);
}

}  // namespace vm::testing
