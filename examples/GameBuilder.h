// What the example games' builders share: the entry texts as an author types them, and the
// writing of a game built in a GameDatabase as its seven project files, its tables compiled
// from those texts as the action table editor compiles them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ProjectSession.h"
#include "database/GameDatabase.h"
#include "language/EntryCompiler.h"
#include "platform/MessageBox.h"
#include "platform/ProjectDir.h"
#include "platform/Trace.h"

namespace vm::example {

struct EntryDef {
    uint16_t table, verb, noun;
    std::string text;
};

inline std::string N(uint16_t v) {
    return std::to_string(v);
}

// Start-up's and shutdown's boxes go to standard error.
class PrintingBox final : public MessageBox {
  public:
    MsgAnswer Show(const std::string& text, const std::string& title, MsgIcon,
                   MsgButtons) override {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        return MsgAnswer::Ok;
    }
};

// Adds the default internal messages and tables 1 to 3 with `entries` to `db`, and writes the
// game into `dir` (made when missing). Answers the program's exit status.
inline int WriteGame(GameDatabase& db, const std::vector<EntryDef>& entries,
                     const std::filesystem::path& dir, const char* name) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    if (!db.IntMessages.Load(MGameIntMessage::DefaultFile()).ok) {
        std::fprintf(stderr, "the default internal messages did not load\n");
        return 1;
    }
    for (uint16_t t : {1, 2, 3}) db.Tables.AppendTable(MGameTable{{}, t});

    NullTrace trace;
    for (const EntryDef& e : entries) {
        auto entry = CompileEntry(e.text, e.verb, e.noun, db, trace);
        if (!entry) {
            std::fprintf(stderr, "entry does not compile (table %u): %s\n", e.table,
                         e.text.c_str());
            return 1;
        }
        MGameTable& table = db.Tables.TableAt(db.Tables.FindTable(e.table));
        ActionTableStore::AppendEntry(table, std::move(*entry));
    }
    // As the editor does after every entry it adds; entries with the same keys keep the
    // order they are given in.
    db.Tables.SortTables();

    PrintingBox box;
    DiskProjectDir out(dir);
    ProjectSession session(db, out, box);
    if (!session.SaveAll()) return 1;
    std::printf("%s written to %s\n", name, dir.string().c_str());
    return 0;
}

}  // namespace vm::example
