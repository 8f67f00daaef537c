// The games the benchmarks of the authoring tools run on, loaded once: the maximal project
// (bench/MaxProject.h) and the bundled sample game, each straight into a GameDatabase.
#pragma once

#include <strings.h>

#include <filesystem>
#include <map>
#include <string>

#include "MaxProject.h"
#include "platform/ProjectDir.h"

namespace vm::bench {

// The stores read from files by name (any case), as far as each could be read.
inline GameDatabase LoadGame(const std::map<std::string, std::string>& files) {
    GameDatabase db;
    const auto load = [&](const char* name, auto& store) {
        for (const auto& [file, bytes] : files)
            if (strcasecmp(file.c_str(), name) == 0) (void)store.Load(bytes);
    };
    load(SettingsFileName, db.Settings);
    load(VocabularyFileName, db.Vocabulary);
    load(LocationsFileName, db.Locations);
    load(MessagesFileName, db.Messages);
    load(ObjectsFileName, db.Objects);
    load(IntMessagesFileName, db.IntMessages);
    load(TablesFileName, db.Tables);
    return db;
}

inline const GameDatabase& MaxGame() {
    static const GameDatabase db = LoadGame(GenerateMaxProject());
    return db;
}

inline const GameDatabase& SampleGame() {
    static const GameDatabase db = [] {
        std::map<std::string, std::string> files;
        DiskProjectDir dir(std::filesystem::path(VM_SOURCE_DIR) / "examples" / "sample-game");
        for (const char* name :
             {SettingsFileName, VocabularyFileName, LocationsFileName, MessagesFileName,
              ObjectsFileName, IntMessagesFileName, TablesFileName}) {
            std::string error;
            if (auto bytes = dir.Read(name, error)) files[name] = *bytes;
        }
        return LoadGame(files);
    }();
    return db;
}

}  // namespace vm::bench
