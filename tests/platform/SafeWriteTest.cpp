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
#include "fakes/TestFiles.h"
#include "platform/ProjectDir.h"
#include "platform/SafeWrite.h"
#include "platform/SaveJournal.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using testing::FaultyFileCalls;
using testing::FileNames;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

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
    TempFolder t;
    const fs::path victim = t.path / "victim";
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string error;  // empty: written
    };
    const Case cases[] = {
        {"nothing", nullptr, ""},
        {"a private file", [](const fs::path& p) { WriteFile(p, "old"), ::chmod(p.c_str(), 0600); },
         ""},
        {"a link to a file", [&](const fs::path& p) { fs::create_symlink(victim, p); },
         "cannot write out.txt: it is a link"},
        {"a link to nothing", [&](const fs::path& p) { fs::create_symlink(t.path / "none", p); },
         "cannot write out.txt: it is a link"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); },
         "cannot write out.txt: it is a folder"},
        {"a read-only file",
         [](const fs::path& p) { WriteFile(p, "old"), ::chmod(p.c_str(), 0444); },
         "out.txt is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(victim, "victim");
        WriteFile(t.path / "Out.txt", "another spelling");
        const fs::path out = t.path / "out.txt";
        if (c.make) c.make(out);
        struct stat before {};
        ::lstat(out.c_str(), &before);
        std::string error;
        const bool written = WriteFileSafely(out, "new", error);
        EXPECT_EQ(written, c.error.empty()) << error;
        if (written) {
            EXPECT_EQ(ReadFile(out), "new");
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
        EXPECT_EQ(ReadFile(victim), "victim");
        EXPECT_EQ(ReadFile(t.path / "Out.txt"), "another spelling");
        fs::remove_all(out);
        EXPECT_EQ(FileNames(t.path), (std::vector<std::string>{"Out.txt", "victim"}));
    }
}

// A streamed file keeps the previous one under its name until it is finished; one whose write
// fails on the way (a full disk) is never put in place and leaves no temporary.
TEST(SafeWrite, AStreamedFileIsPutInPlaceOnlyWhenFinished) {
    TempFolder t;
    const fs::path trace = t.path / "trace.txt";
    WriteFile(trace, "previous");
    std::string error;
    auto out = StreamedFile::Open(trace, error);
    ASSERT_TRUE(out) << error;
    const std::string line(1000, 'x');
    for (int i = 0; i < 200; ++i) out->Write(line);
    EXPECT_EQ(ReadFile(trace), "previous");
    ASSERT_TRUE(out->Finish(error)) << error;
    EXPECT_EQ(ReadFile(trace).size(), 200'000u);
    EXPECT_EQ(FileNames(t.path), std::vector<std::string>{"trace.txt"});

    FaultyFileCalls calls;
    calls.diskFullAfter = 100'000;
    out = StreamedFile::Open(calls, trace, error);
    ASSERT_TRUE(out) << error;
    for (int i = 0; i < 300; ++i) out->Write(line);
    EXPECT_FALSE(out->Finish(error));
    EXPECT_EQ(error, "cannot write " + trace.string() + ": No space left on device");
    EXPECT_EQ(ReadFile(trace).size(), 200'000u);
    out.reset();
    EXPECT_EQ(FileNames(t.path), std::vector<std::string>{"trace.txt"});
}

// A backup never replaces an earlier one and never goes through a link: a second damaged
// load's copy goes beside the first, as Project.Loc.bak.1, .bak.2...
TEST(SafeWrite, BackupsGoBesideEarlierOnesAndNeverThroughALink) {
    TempFolder t;
    const fs::path victim = t.path / "victim";
    WriteFile(victim, "victim");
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
        WriteFile(t.path / "Project.Loc", bytes);
        EXPECT_EQ(dir.BackupName("Project.Loc"), expected);
        ASSERT_TRUE(dir.Copy("Project.Loc", "Project.Loc.bak", error)) << error;
        EXPECT_EQ(ReadFile(t.path / expected), bytes);
    }
    EXPECT_EQ(ReadFile(t.path / "Project.Loc.bak"), "first damage");
    EXPECT_EQ(ReadFile(victim), "victim");
    EXPECT_TRUE(fs::is_symlink(t.path / "Project.Loc.bak.2"));

    // A failing copy leaves every earlier backup and no temporary.
    FaultyFileCalls calls;
    calls.failRename = true;
    EXPECT_FALSE(DiskProjectDir(t.path, calls).Copy("Project.Loc", "Project.Loc.bak", error));
    EXPECT_EQ(error, "cannot write Project.Loc.bak: Invalid cross-device link");
    EXPECT_EQ(FileNames(t.path),
              (std::vector<std::string>{"Project.Loc", "Project.Loc.bak", "Project.Loc.bak.1",
                                        "Project.Loc.bak.2", "Project.Loc.bak.3", "victim"}));
}

// A write removes the temporaries of its own file that dead processes left, and nothing else:
// not a live process's, not another file's, not a look-alike of another form, not a link.
TEST(SafeWrite, TemporariesOfDeadProcessesAreRemovedAtTheNextWrite) {
    TempFolder t;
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
    WriteFile(deadTemp, "left by a kill");
    for (const fs::path& p : kept) WriteFile(p, "not ours to remove");
    const fs::path deadLink = TemporaryName(loc, dead, "LINK00");
    fs::create_symlink(t.path / "elsewhere", deadLink);

    std::string error;
    ASSERT_TRUE(DiskProjectDir(t.path).Write("Project.Loc", "game", error)) << error;
    EXPECT_FALSE(fs::exists(deadTemp));
    for (const fs::path& p : kept) EXPECT_EQ(ReadFile(p), "not ours to remove") << p;
    EXPECT_TRUE(fs::is_symlink(deadLink));
    EXPECT_EQ(ReadFile(loc), "game");

    // The other file's leftover goes at that file's next write; an output file's the same way.
    ASSERT_TRUE(DiskProjectDir(t.path).Write("Project.Obj", "game", error)) << error;
    EXPECT_FALSE(fs::exists(kept[2]));
    const fs::path report = t.path / "report.xml";
    WriteFile(TemporaryName(report, dead, "Qq1234"), "half a report");
    ASSERT_TRUE(WriteFileSafely(report, "<r/>", error)) << error;
    EXPECT_FALSE(fs::exists(TemporaryName(report, dead, "Qq1234")));

    // While a journal is there, its save's temporaries are its own to complete.
    WriteFile(t.path / JournalFileName, "a save cut off between its renames");
    WriteFile(deadTemp, "named in the journal");
    ASSERT_TRUE(DiskProjectDir(t.path).Write("Project.Loc", "game", error)) << error;
    EXPECT_EQ(ReadFile(deadTemp), "named in the journal");
}

}  // namespace
}  // namespace vm
