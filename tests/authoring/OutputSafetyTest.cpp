// Every file the program writes besides the project files, end to end: none goes through a
// link planted in a shared game (at its name or at a name a temporary might have), none lands on
// the game, and every command notices a failed standard output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/ProjectSession.h"
#include "authoring/MapView.h"
#include "authoring/Recording.h"
#include "authoring/TestSuite.h"
#include "fakes/Fakes.h"
#include "fakes/TestFiles.h"
#include "platform/ProjectDir.h"
#include "platform/SaveFileDialog.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::ReadFile;
using testing::WriteFile;

constexpr const char* Pass = "> get shell\nYou pick up the seashell\n";
constexpr const char* Fail = "> score\nYou have scored 99%\n";

class OutputSafetyTest : public ::testing::Test {
  protected:
    OutputSafetyTest() {
        fs::remove_all(root);
        fs::create_directories(root / "out");
        fs::create_directories(root / "elsewhere");
        WriteFile(victim, "the victim's own text");
        FreshGame();
    }
    // The sample game with one passing and one failing test.
    void FreshGame() {
        fs::remove_all(game);
        fs::copy(fs::path(VM_SOURCE_DIR) / "examples" / "sample-game", game,
                 fs::copy_options::recursive);
        fs::remove_all(game / "tests");
        fs::create_directories(game / "tests");
        WriteFile(game / "tests" / "a.vmt", Pass);
        WriteFile(game / "tests" / "b.vmt", Fail);
    }
    ~OutputSafetyTest() override { fs::remove_all(root); }

    CliRun Cli(const std::string& args) { return testing::RunProgram(VM_CLI, root, args); }

    // Every file under `folder` (links as "-> target"), by its path there.
    static std::map<std::string, std::string> Snapshot(const fs::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(folder)) {
            const std::string name = e.path().lexically_relative(folder).string();
            if (fs::is_symlink(e.symlink_status()))
                files[name] = "-> " + fs::read_symlink(e.path()).string();
            else if (e.is_regular_file())
                files[name] = ReadFile(e.path());
        }
        return files;
    }

    const fs::path root =
        fs::temp_directory_path() / ("vellumark-outputs-" + std::to_string(getpid()));
    const fs::path game = root / "game";
    const fs::path victim = root / "elsewhere" / "victim";
};

// One writer per row: a link planted at its output's name is refused and left as it is (or, for
// a backup, passed over for the next number), and links planted at the names a temporary could
// be guessed to have are never written through: nothing outside the folder changes.
TEST_F(OutputSafetyTest, plantedLinksAreNeverWrittenThrough) {
    struct Writer {
        const char* name;
        std::string output;  // under root, where the link is planted
        std::function<void()> run;
        bool passesOver = false;  // the writer takes the next free name instead
    };
    const auto cli = [this](std::string args) { return [this, args] { Cli(args); }; };
    const std::vector<Writer> writers = {
        {"test --bless", "game/tests/b.vmt", cli("test game --bless")},
        {"test --junit", "out/r.xml", cli("test game --junit out/r.xml")},
        {"test --coverage-html", "out/cov/index.html", cli("test game --coverage-html out/cov")},
        {"test --coverage-html, its folder", "out/cov2", cli("test game --coverage-html out/cov2")},
        {"play --trace", "out/t.txt", cli("play game --trace out/t.txt")},
        {"export -o", "out/g.txt", cli("export game -o out/g.txt")},
        {"map -o", "out/m.dot", cli("map game -o out/m.dot")},
        {"explore --walkthrough", "out/w.vmt",
         cli("explore game --max-states 3000 --walkthrough out/w.vmt")},
        {"the Tests window's bless", "game/tests/b.vmt",
         [this] {
             DiskProjectDir dir(game);
             testing::FakeMessageBox box;
             GameDatabase db;
             ProjectSession(db, dir, box, SessionUse::ReadOnly).LoadAll();
             TestSuite suite(dir);
             suite.Refresh();
             for (size_t i = 0; i < suite.Files().size(); ++i)
                 if (suite.Files()[i].name == "b.vmt") suite.Bless(db, i);
         }},
        {"the Test window's recording", "game/tests/last-game.vmt",
         [this] {
             DiskProjectDir dir(game);
             testing::FakeMessageBox box;
             GameDatabase db;
             ProjectSession(db, dir, box, SessionUse::ReadOnly).LoadAll();
             PlayLog log;
             log.seed = 0;
             log.Typed("GET SHELL");
             SaveLastGame(dir, db, log);
         }},
        {"the World Map's export", "out/map.svg",
         [this] {
             GameDatabase db;
             DiskProjectDir dir(game);
             testing::FakeMessageBox box;
             ProjectSession(db, dir, box, SessionUse::ReadOnly).LoadAll();
             struct Answer final : SaveFileDialog {
                 std::string path;
                 std::optional<Choice> AskSaveFile(const std::string&, const std::string&,
                                                   const std::vector<FileType>&) override {
                     return Choice{path, 1};
                 }
             } files;
             files.path = (root / "out" / "map.svg").string();
             MapView map(db, box, files);
             map.Refresh();
             map.ExportClick();
         }},
        {"the .bak of a damaged file", "game/Project.Msg.bak",
         [this] {
             WriteFile(game / "Project.Msg", ReadFile(game / "Project.Msg") + "\x02");
             Cli("resave game");
         },
         true},
    };
    for (const Writer& w : writers) {
        for (const bool atTheName : {true, false}) {
            SCOPED_TRACE(std::string(w.name) +
                         (atTheName ? ", a link at its name" : ", links at temporary names"));
            const fs::path out = root / w.output;
            fs::create_directories(out.parent_path());
            const std::string file = out.filename().string();
            std::vector<fs::path> links = {out.parent_path() / ("." + file + ".new"),
                                           out.parent_path() / ("." + file + ".tmp"),
                                           out.parent_path() / (file + ".tmp")};
            if (atTheName) links = {out};
            for (const fs::path& link : links) {
                fs::remove(link);
                fs::create_symlink(victim, link);
            }
            w.run();
            EXPECT_EQ(Snapshot(root / "elsewhere"),
                      (std::map<std::string, std::string>{{"victim", "the victim's own text"}}));
            for (const fs::path& link : links) EXPECT_TRUE(fs::is_symlink(link)) << link;
            if (!atTheName || w.passesOver) {
                const fs::path written =
                    w.passesOver && atTheName ? fs::path(out.string() + ".1") : out;
                const fs::file_status st = fs::symlink_status(written);
                EXPECT_TRUE(fs::is_regular_file(st) || fs::is_directory(st)) << written;
            }
            for (const fs::path& link : links) fs::remove(link);
            FreshGame();
        }
    }
}

// Every output option refuses a name that would land on the game, before it reads or writes
// anything: the game's folder is byte for byte as it was, and the status is the usage error's.
TEST_F(OutputSafetyTest, outputsNamingTheGameAreRefused) {
    fs::create_symlink(game / "Project.Loc", root / "out" / "link-to-loc");
    fs::create_hard_link(game / "Project.Int", root / "out" / "hard-int");
    WriteFile(game / ".vellumark.lock", "");
    WriteFile(game / "Project.Tab.bak", "an earlier backup");
    const std::vector<std::string> options = {
        "play game --trace ", "test game --junit ", "test game --coverage-html ",
        "export game -o ",    "map game -o ",       "explore game --walkthrough ",
    };
    const std::vector<std::pair<std::string, std::string>> names = {
        {"game/project.loc", "is the game's file Project.Loc"},
        {"game/PROJECT.MSC", "is the game's file PROJECT.MSC"},
        {"game/Project.Vcb", "is the game's file Project.Vcb"},
        {"game/../game/Project.Obj", "is the game's file Project.Obj"},
        {"game/.vellumark.lock", "is the game's lock"},
        {"game/Project.Tab.bak", "is the backup of the game's file Project.Tab"},
        {"game/project.msg.BAK.2", "is the backup of the game's file Project.Msg"},
        {"out/link-to-loc", "is the game's file Project.Loc"},
        {"out/hard-int", "is the game's file Project.Int"},
        {"''", "needs a file name"},
    };
    const auto before = Snapshot(game);
    for (const std::string& option : options) {
        for (const auto& [name, says] : names) {
            SCOPED_TRACE(option + name);
            const CliRun r = Cli(option + name);
            EXPECT_EQ(r.status, 2) << r.err;
            EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
            EXPECT_EQ(r.out, "");
        }
    }
    // A test being read is not a report's place either.
    const CliRun r = Cli("test game --junit game/tests/a.vmt");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("'game/tests/a.vmt' is the test file game/tests/a.vmt, which this run "
                         "reads"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(Snapshot(game), before);

    // Outputs take exactly the name given: another spelling of it is another file.
    WriteFile(root / "out" / "Notes.txt", "the author's notes");
    EXPECT_EQ(Cli("export game -o out/notes.txt").status, 0);
    EXPECT_EQ(ReadFile(root / "out" / "Notes.txt"), "the author's notes");
    EXPECT_NE(ReadFile(root / "out" / "notes.txt"), "");

    // A game that cannot be played leaves the last trace as it was.
    WriteFile(root / "out" / "t.txt", "the last trace");
    fs::remove(game / "Project.Loc");
    EXPECT_EQ(Cli("play game --trace out/t.txt").status, 1);
    EXPECT_EQ(ReadFile(root / "out" / "t.txt"), "the last trace");
}

// A full standard output is a failure of every command, not a success with the output lost.
TEST_F(OutputSafetyTest, aFullStandardOutputFailsEveryCommand) {
    const char* commands[] = {
        "--help",     "dump game", "export game", "show game/Project.Int",
        "check game", "map game",  "test game",   "explore game --max-states 100",
        "play game",
    };
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        const fs::path err = root / "err";
        const int status = std::system(("cd '" + root.string() + "' && '" + VM_CLI + "' " +
                                        command + " </dev/null >/dev/full 2>'" + err.string() + "'")
                                           .c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 0);
        EXPECT_NE(ReadFile(err).find("standard output"), std::string::npos) << ReadFile(err);
    }
}

}  // namespace
}  // namespace vm
