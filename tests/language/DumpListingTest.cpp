// End-to-end: vellumark-cli dump lists action table entries as the action table editor does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "database/GameDatabase.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// Saves a vocabulary and a table to a scratch folder, runs the real program on it and looks for
// the entry in its output.
TEST(DumpListing, EntriesInEditorColumns) {
    const fs::path dir =
        fs::temp_directory_path() / ("vellumark-dump-listing-" + std::to_string(getpid()));
    // The process id keeps parallel runs apart; clearing the folder drops leftovers of an earlier
    // run with the same id.
    fs::remove_all(dir);
    fs::create_directories(dir);
    GameDatabase db;
    db.Vocabulary.AddWord("TAKE", "Verb", "20");
    db.Vocabulary.AddWord("LAMP", "Noun", "9");
    MGameTable table;
    table.Number = 1;
    MGameTableEntry entry;
    entry.Verb = 20;
    entry.Noun = 9;
    entry.TableEntry = {{139, 5, 0}, {155, 3, 65535}, {114, 0, 0}};
    table.Table.push_back(entry);
    db.Tables.AppendTable(table);
    // The unnamed stream is destroyed at the end of the statement, so the file is closed before
    // the program reads it.
    std::ofstream(dir / "Project.Vcb", std::ios::binary) << db.Vocabulary.Save();
    std::ofstream(dir / "Project.Tab", std::ios::binary) << db.Tables.Save();

    std::string out;
    FILE* pipe = popen((std::string(VM_CLI) + " dump '" + dir.string() + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    EXPECT_EQ(pclose(pipe), 0);
    fs::remove_all(dir);

    // The keys stand on the first condact's line alone. DONE shows no data although its entry
    // holds two zeros, because its code "00" has no items.
    const std::string expected =
        "    TAKE       LAMP       MES        5\n"
        "                          PLUS       3 65535\n"
        "                          DONE       \n"
        "\n";
    EXPECT_NE(out.find(expected), std::string::npos) << out;
}

}  // namespace
}  // namespace vm
