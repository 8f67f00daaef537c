// The one safe writer: exact names, no links, kept modes, a trace written as it runs, backups
// that never replace one another, and the leftovers of dead processes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "fakes/FaultyFileCalls.h"
#include "platform/ProjectDir.h"
#include "platform/SafeWrite.h"
#include "platform/SaveJournal.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using testing::FaultyFileCalls;

struct TempDir {
    fs::path path = fs::temp_directory_path() /
                    ("vellumark-safe-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    TempDir() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The id of a process that has ended.
long DeadPid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// What stands at an output's name decides: a file is replaced (its mode kept), a link, a folder
// or a read-only file is refused and left as it was; the name is taken exactly, never another
// spelling of it.
TEST(SafeWrite, ReplacesOnlyAFileOfExactlyTheNameGiven) {
    TempDir t;
    const fs::path victim = t.path / "victim";
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string error;  // empty: written
    };
    const Case cases[] = {
        {"nothing", nullptr, ""},
        {"a private file", [](const fs::path& p) { Put(p, "old"), ::chmod(p.c_str(), 0600); }, ""},
        {"a link to a file", [&](const fs::path& p) { fs::create_symlink(victim, p); },
         "cannot write out.txt: it is a link"},
        {"a link to nothing", [&](const fs::path& p) { fs::create_symlink(t.path / "none", p); },
         "cannot write out.txt: it is a link"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); },
         "cannot write out.txt: it is a folder"},
        {"a read-only file", [](const fs::path& p) { Put(p, "old"), ::chmod(p.c_str(), 0444); },
         "out.txt is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(victim, "victim");
        Put(t.path / "Out.txt", "another spelling");
        const fs::path out = t.path / "out.txt";
        if (c.make) c.make(out);
        struct stat before {};
        ::lstat(out.c_str(), &before);
        std::string error;
        const bool written = WriteFileSafely(out, "new", error);
        EXPECT_EQ(written, c.error.empty()) << error;
        if (written) {
            EXPECT_EQ(Slurp(out), "new");
            struct stat st {};
            ::stat(out.c_str(), &st);
            EXPECT_EQ(st.st_mode & 0777, c.make ? 0600u : DefaultNewFileMode());
        } else {
            std::string expected = c.error;
            expected.replace(expected.find("out.txt"), 7, out.string());
            EXPECT_EQ(error, expected);
            struct stat after {};
            ::lstat(out.c_str(), &after);
            EXPECT_EQ(after.st_ino, before.st_ino);
        }
        EXPECT_EQ(Slurp(victim), "victim");
        EXPECT_EQ(Slurp(t.path / "Out.txt"), "another spelling");
        fs::remove_all(out);
        EXPECT_EQ(Names(t.path), (std::vector<std::string>{"Out.txt", "victim"}));
    }
}

// A streamed file keeps the previous one under its name until it is finished; one whose write
// fails on the way (a full disk) is never put in place and leaves no temporary.
TEST(SafeWrite, AStreamedFileIsPutInPlaceOnlyWhenFinished) {
    TempDir t;
    const fs::path trace = t.path / "trace.txt";
    Put(trace, "previous");
    std::string error;
    auto out = StreamedFile::Open(trace, error);
    ASSERT_TRUE(out) << error;
    const std::string line(1000, 'x');
    for (int i = 0; i < 200; ++i) out->Write(line);
    EXPECT_EQ(Slurp(trace), "previous");
    ASSERT_TRUE(out->Finish(error)) << error;
    EXPECT_EQ(Slurp(trace).size(), 200'000u);
    EXPECT_EQ(Names(t.path), std::vector<std::string>{"trace.txt"});

    FaultyFileCalls calls;
    calls.diskFullAfter = 100'000;
    out = StreamedFile::Open(calls, trace, error);
    ASSERT_TRUE(out) << error;
    for (int i = 0; i < 300; ++i) out->Write(line);
    EXPECT_FALSE(out->Finish(error));
    EXPECT_EQ(error, "cannot write " + trace.string() + ": No space left on device");
    EXPECT_EQ(Slurp(trace).size(), 200'000u);
    out.reset();
    EXPECT_EQ(Names(t.path), std::vector<std::string>{"trace.txt"});
}

// A backup never replaces an earlier one and never goes through a link: a second damaged
// load's copy goes beside the first, as Project.Loc.bak.1, .bak.2...
TEST(SafeWrite, BackupsGoBesideEarlierOnesAndNeverThroughALink) {
    TempDir t;
    const fs::path victim = t.path / "victim";
    Put(victim, "victim");
    DiskProjectDir dir(t.path);
    std::string error;
    const std::vector<std::pair<std::string, std::string>> copies = {
        {"first damage", "Project.Loc.bak"},
        {"second damage", "Project.Loc.bak.1"},
        {"third damage", "Project.Loc.bak.3"},  // .bak.2 is a planted link
    };
    for (const auto& [bytes, expected] : copies) {
        SCOPED_TRACE(bytes);
        if (expected.ends_with(".3")) fs::create_symlink(victim, t.path / "Project.Loc.bak.2");
        Put(t.path / "Project.Loc", bytes);
        EXPECT_EQ(dir.BackupName("Project.Loc"), expected);
        ASSERT_TRUE(dir.Copy("Project.Loc", "Project.Loc.bak", error)) << error;
        EXPECT_EQ(Slurp(t.path / expected), bytes);
    }
    EXPECT_EQ(Slurp(t.path / "Project.Loc.bak"), "first damage");
    EXPECT_EQ(Slurp(victim), "victim");
    EXPECT_TRUE(fs::is_symlink(t.path / "Project.Loc.bak.2"));

    // A failing copy leaves every earlier backup and no temporary.
    FaultyFileCalls calls;
    calls.failRename = true;
    EXPECT_FALSE(DiskProjectDir(t.path, calls).Copy("Project.Loc", "Project.Loc.bak", error));
    EXPECT_EQ(error, "cannot write Project.Loc.bak: Invalid cross-device link");
    EXPECT_EQ(Names(t.path),
              (std::vector<std::string>{"Project.Loc", "Project.Loc.bak", "Project.Loc.bak.1",
                                        "Project.Loc.bak.2", "Project.Loc.bak.3", "victim"}));
}

// A write removes the temporaries of its own file that dead processes left, and nothing else:
// not a live process's, not another file's, not a look-alike of another form, not a link.
TEST(SafeWrite, TemporariesOfDeadProcessesAreRemovedAtTheNextWrite) {
    TempDir t;
    const long dead = DeadPid();
    const fs::path loc = t.path / "Project.Loc";
    const fs::path deadTemp = TemporaryName(loc, dead, "a1B2c3");
    const std::vector<fs::path> kept = {
        TemporaryName(loc, 1, "a1B2c3"),                        // init always runs
        TemporaryName(loc, ::getpid(), "zzzzzz"),               // this process's own
        TemporaryName(t.path / "Project.Obj", dead, "a1B2c3"),  // another file's
        t.path / (".Project.Loc." + std::to_string(dead) + ".abc"),
        t.path / (".Project.Loc." + std::to_string(dead) + ".a1B2c3.x"),
        t.path / (".Project.Loc.0" + std::to_string(dead) + ".a1B2c3"),
        t.path / ("Project.Loc." + std::to_string(dead) + ".a1B2c3"),
        t.path / ".Project.Loc.a1B2c3",  // the form of an older version: not surely ours
    };
    Put(deadTemp, "left by a kill");
    for (const fs::path& p : kept) Put(p, "not ours to remove");
    const fs::path deadLink = TemporaryName(loc, dead, "LINK00");
    fs::create_symlink(t.path / "elsewhere", deadLink);

    std::string error;
    ASSERT_TRUE(DiskProjectDir(t.path).Write("Project.Loc", "game", error)) << error;
    EXPECT_FALSE(fs::exists(deadTemp));
    for (const fs::path& p : kept) EXPECT_EQ(Slurp(p), "not ours to remove") << p;
    EXPECT_TRUE(fs::is_symlink(deadLink));
    EXPECT_EQ(Slurp(loc), "game");

    // The other file's leftover goes at that file's next write; an output file's the same way.
    ASSERT_TRUE(DiskProjectDir(t.path).Write("Project.Obj", "game", error)) << error;
    EXPECT_FALSE(fs::exists(kept[2]));
    const fs::path report = t.path / "report.xml";
    Put(TemporaryName(report, dead, "Qq1234"), "half a report");
    ASSERT_TRUE(WriteFileSafely(report, "<r/>", error)) << error;
    EXPECT_FALSE(fs::exists(TemporaryName(report, dead, "Qq1234")));

    // While a journal is there, its save's temporaries are its own to complete.
    Put(t.path / JournalFileName, "a save cut off between its renames");
    Put(deadTemp, "named in the journal");
    ASSERT_TRUE(DiskProjectDir(t.path).Write("Project.Loc", "game", error)) << error;
    EXPECT_EQ(Slurp(deadTemp), "named in the journal");
}

}  // namespace
}  // namespace vm
