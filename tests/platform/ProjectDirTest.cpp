/*
 * Checks the disk-backed and in-memory project folders against one contract: names match whatever
 * their case, a save puts whole new content in place or reports why it could not, and each refusal
 * has an exact message. The DiskProjectDir tests each make a TempFolder, plant files, links or
 * special entries in it, act through the class, then look at the folder with plain filesystem
 * calls. Failures come from a FaultyFileCalls object handed to the constructor, with its fields
 * set before the call under test. The closing tests hold MemoryProjectDir to the same matching,
 * ordering and messages, so that it can stand in for the disk.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "fakes/FaultyFileCalls.h"
#include "fakes/TestFiles.h"
#include "platform/ProjectDir.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using testing::FaultyFileCalls;
using testing::FileNames;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Follows links, so for a link this is the mode of its target. The mask drops the file type and
// keeps the set-id and sticky bits beside the nine permission bits. When stat fails, the zeroed
// struct makes the answer 0 and the test goes on with a recorded failure.
mode_t ModeOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Leaves a socket entry at the path: bind creates it, and closing the descriptor does not remove
// it. The working directory changes for the whole process in between, so no other thread may be
// using relative paths meanwhile. An ASSERT here returns from this helper only, not from the test
// that called it.
void MakeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Bound by its name alone, from its folder: a socket's path holds at most 107 bytes, fewer
    // than a temporary folder deep in a checkout can take.
    const std::string name = path.filename().string();
    // Strictly shorter, so that a terminating zero still fits after the name.
    ASSERT_LT(name.size(), sizeof(addr.sun_path));
    std::strncpy(addr.sun_path, name.c_str(), sizeof(addr.sun_path) - 1);
    const fs::path back = fs::current_path();
    fs::current_path(path.parent_path());
    const int bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    // The old folder is restored and the descriptor closed before the result is asserted: a failed
    // ASSERT returns at once, and would otherwise leave later tests running inside a temporary
    // folder.
    fs::current_path(back);
    ::close(fd);
    ASSERT_EQ(bound, 0);
}

void SetModified(const fs::path& path, int64_t ns) {
    // The same instant serves as access and modification time. For example
    // 1'600'000'000'123'456'789 splits into 1'600'000'000 seconds and 123'456'789 nanoseconds. The
    // value must not be negative: the remainder would be negative too, and utimensat refuses that.
    const timespec times[2] = {{ns / 1'000'000'000, ns % 1'000'000'000},
                               {ns / 1'000'000'000, ns % 1'000'000'000}};
    // Without following links, a link's own time would be set and not its target's, so a test that
    // wants the target's time must name the target.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(DiskProjectDir, NamesMatchWithoutRegardToCaseAndKeepTheirSpelling) {
    TempFolder t;
    std::ofstream(t.path / "Project.Vcb") << "old";
    DiskProjectDir dir(t.path);
    EXPECT_TRUE(dir.Exists("PROJECT.VCB"));
    std::string error;
    // The name asked for differs from the one on disk only in case. One entry in the listing
    // afterwards, still spelled Project.Vcb, shows that the save found and replaced that file and
    // did not create a second one beside it.
    ASSERT_TRUE(dir.Write("Project.vcb", "new", error)) << error;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(t.path)) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"Project.Vcb"});  // no temporary file left
    EXPECT_EQ(dir.Read("project.vcb", error).value(), "new");
}

TEST(DiskProjectDir, FailuresNameTheFileAndLeaveThePreviousContent) {
    TempFolder t;
    FaultyFileCalls calls;
    DiskProjectDir dir(t.path, calls);
    std::string error;
    EXPECT_FALSE(dir.Read("Project.Loc", error).has_value());
    EXPECT_EQ(error, "cannot open Project.Loc: No such file or directory");

    std::ofstream(t.path / "Project.Obj") << "kept";
    calls.failOpen = EACCES;  // as in a folder the author may not write
    // Asked for as project.obj, but the message says Project.Obj: once a file is found, errors use
    // its spelling on disk. The missing file above has no such spelling, so its message repeats
    // the name asked for.
    EXPECT_FALSE(dir.Write("project.obj", "lost", error));
    EXPECT_EQ(error, "cannot write Project.Obj: Permission denied");
    EXPECT_EQ(dir.Read("Project.Obj", error).value(), "kept");

    // Zero switches the fault off. The directory object made earlier sees the change because it
    // works through this same calls object.
    calls.failOpen = 0;
    ASSERT_TRUE(dir.Copy("project.obj", "Project.Obj.bak", error)) << error;
    EXPECT_EQ(dir.Read("Project.Obj.bak", error).value(), "kept");
}

// Whatever already has a temporary file's name (an author's file, an interrupted save's
// leftover, a link planted there even between choosing the name and creating the file) is
// neither written to nor lost, and does not stop the save.
TEST(DiskProjectDir, NothingAtATemporaryNameIsWrittenOrLost) {
    TempFolder t;
    const fs::path victim = t.path / "elsewhere";
    WriteFile(victim, "victim");
    const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> plants = {
        {"a link to another file", [&](const fs::path& p) { fs::create_symlink(victim, p); }},
        {"a link to a missing file",
         [&](const fs::path& p) { fs::create_symlink(t.path / "missing", p); }},
        {"an author's file", [](const fs::path& p) { WriteFile(p, "author's"); }},
    };
    for (const auto& [what, plant] : plants) {
        SCOPED_TRACE(what);
        FaultyFileCalls calls;
        std::vector<fs::path> planted;
        // Runs with the chosen temporary name just before the file is created, which is the moment
        // when someone else could take that name. Only the first call plants something, so the
        // save's first attempt meets a taken name and its second finds a free one. The planted
        // path is kept for the checks below.
        calls.beforeOpen = [&](const std::string& temp) {
            if (planted.empty()) plant(planted.emplace_back(temp));
        };
        // The fixed names of earlier saves, too.
        WriteFile(t.path / "Project.Loc.tmp", "author's");
        fs::create_symlink(victim, t.path / "Project.Obj.tmp");
        DiskProjectDir dir(t.path, calls);
        std::string error;
        ASSERT_TRUE(dir.Write("Project.Loc", "game", error)) << error;
        ASSERT_TRUE(dir.Write("Project.Obj", "game", error)) << error;
        EXPECT_EQ(ReadFile(t.path / "Project.Loc"), "game");
        EXPECT_EQ(ReadFile(t.path / "Project.Obj"), "game");
        EXPECT_EQ(ReadFile(victim), "victim");
        EXPECT_FALSE(fs::exists(t.path / "missing"));
        EXPECT_EQ(ReadFile(t.path / "Project.Loc.tmp"), "author's");
        ASSERT_EQ(planted.size(), 1u);
        // The status of the entry itself is asked for, since a plain exists follows links and
        // would call the link to a missing file absent.
        EXPECT_TRUE(fs::exists(fs::symlink_status(planted[0])));
        EXPECT_TRUE(planted[0].filename().string().starts_with(".Project.Loc."));
        EXPECT_EQ(calls.opened.size(), 3u);  // the planted name, another one, Project.Obj's
        // All the plants share one folder, so each turn has to clear what it made. Removing a link
        // removes the link alone, which is why the victim is still there for the next turn.
        for (const auto& name :
             {"Project.Loc", "Project.Obj", "Project.Loc.tmp", "Project.Obj.tmp"})
            fs::remove(t.path / name);
        fs::remove(planted[0]);
        EXPECT_EQ(FileNames(t.path), std::vector<std::string>{"elsewhere"});
    }
}

TEST(DiskProjectDir, PermissionBitsAreKept) {
    TempFolder t;
    DiskProjectDir dir(t.path);
    std::string error;
    // Some of these modes cannot come from file creation alone: under a umask of 022, a file
    // created with 0660 would end up as 0640. The mode therefore has to be set on the new file
    // explicitly.
    for (const mode_t mode : {0600, 0640, 0644, 0660, 0755}) {
        SCOPED_TRACE(mode);
        WriteFile(t.path / "Project.Loc", "old");
        ASSERT_EQ(::chmod((t.path / "Project.Loc").c_str(), mode), 0);
        ASSERT_TRUE(dir.Write("Project.Loc", "new", error)) << error;
        EXPECT_EQ(ModeOf(t.path / "Project.Loc"), mode);
        EXPECT_EQ(ReadFile(t.path / "Project.Loc"), "new");
    }
    // A new file gets the usual mode: 0666 less the umask.
    const mode_t old = ::umask(027);
    // The result is held until the umask is put back, because the umask belongs to the whole
    // process and a failing ASSERT would leave before restoring it. With 027 the expected mode is
    // 0666 without the group's write bit and all bits of others, so 0640.
    const bool written = dir.Write("Project.Obj", "new", error);
    ::umask(old);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(ModeOf(t.path / "Project.Obj"), 0640u);
}

// Also for root, who may write anything: a file without any write bit is not replaced.
TEST(DiskProjectDir, ReadOnlyFileIsNotReplaced) {
    TempFolder t;
    DiskProjectDir dir(t.path);
    for (const mode_t mode : {0444, 0400}) {
        SCOPED_TRACE(mode);
        WriteFile(t.path / "Project.Loc", "old");
        ASSERT_EQ(::chmod((t.path / "Project.Loc").c_str(), mode), 0);
        std::string error;
        // Renaming over a file needs permission on the folder, not on the file, so the system
        // itself would let a save replace a read-only file. The refusal has to come from a look at
        // the mode bits.
        EXPECT_FALSE(dir.Write("project.loc", "new", error));
        EXPECT_EQ(error, "Project.Loc is read-only");
        EXPECT_EQ(ReadFile(t.path / "Project.Loc"), "old");
        EXPECT_EQ(ModeOf(t.path / "Project.Loc"), mode);
        // Another file in the same folder can still be saved, so the refusal concerns the one file
        // and not the folder.
        ASSERT_TRUE(dir.Write("Project.Obj", "new", error)) << error;
        EXPECT_EQ(dir.Read("Project.Loc", error).value(), "old");
        // Removed so that the next turn can create it afresh: an ordinary user could not open the
        // read-only file for writing.
        fs::remove(t.path / "Project.Loc");
    }
}

// A link to a file inside the game's folder: the link stays, and what it leads to gets the
// bytes, its mode kept, with the temporary file beside it (a rename cannot cross file systems).
// A link leading outside the folder (a game someone else prepared) is neither read nor written.
TEST(DiskProjectDir, LinkedFileIsWrittenThroughAndStaysALink) {
    TempFolder t;
    const fs::path game = t.path / "game";
    fs::create_directories(game / "store");
    const fs::path real = game / "store" / "real.loc";
    const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> links = {
        {"relative", [](const fs::path& p) { fs::create_symlink("store/real.loc", p); }},
        {"absolute", [&](const fs::path& p) { fs::create_symlink(real, p); }},
        {"a link to a link",
         [&](const fs::path& p) {
             // Two hops, Project.Loc to store/hop to real.loc. The save must follow the chain to
             // its end, or it would replace the middle link with a file.
             fs::create_symlink(real, game / "store" / "hop");
             fs::create_symlink("store/hop", p);
         }},
    };
    for (const auto& [what, link] : links) {
        SCOPED_TRACE(what);
        WriteFile(real, "old");
        ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
        const fs::path project = game / "Project.Loc";
        link(project);
        DiskProjectDir dir(game);
        std::string error;
        EXPECT_TRUE(dir.Exists("PROJECT.LOC"));
        ASSERT_TRUE(dir.Write("PROJECT.LOC", "new", error)) << error;
        EXPECT_TRUE(fs::is_symlink(project));
        EXPECT_EQ(ReadFile(real), "new");
        EXPECT_EQ(ModeOf(real), 0640u);
        EXPECT_EQ(dir.Read("Project.Loc", error).value(), "new");
        EXPECT_EQ(FileNames(game), (std::vector<std::string>{"Project.Loc", "store"}));
        fs::remove(project);
        // Only the last case makes this link. For the others, remove finds nothing and returns
        // false without throwing.
        fs::remove(game / "store" / "hop");
        EXPECT_EQ(FileNames(game / "store"), std::vector<std::string>{"real.loc"});
    }

    const fs::path secret = t.path / "secret";
    WriteFile(secret, "not the game's");
    const std::pair<std::string, fs::path> outside[] = {
        {"a project file", game / "Project.Int"},
        {"a test file", game / "tests" / "x.vmt"},
    };
    fs::create_directories(game / "tests");
    // The target climbs with two dots and yet ends inside the game's folder, so what counts is
    // where a link finally leads, not how its text looks.
    fs::create_symlink("../store", game / "tests" / "up");  // inside, through a sub-folder
    for (const auto& [what, path] : outside) {
        SCOPED_TRACE(what);
        fs::create_symlink(secret, path);
        DiskProjectDir dir(game);
        // Gives Project.Int for the first case and tests/x.vmt for the second. The message
        // expected below holds only the last part of it, so x.vmt without its folder.
        const std::string name = path.lexically_relative(game).string();
        std::string error;
        EXPECT_FALSE(dir.Exists(name));
        EXPECT_FALSE(dir.Read(name, error));
        EXPECT_EQ(error, path.filename().string() + " is a link leading outside the game's folder");
        EXPECT_FALSE(dir.Write(name, "written", error));
        EXPECT_EQ(ReadFile(secret), "not the game's");
    }
    // Exists answers no for such a link, yet Variants still lists it, so a caller can tell the
    // user what occupies the name.
    EXPECT_EQ(DiskProjectDir(game).Variants("project.int").at(0).kindText,
              "a link leading outside the game's folder");
    std::string error;
    EXPECT_EQ(DiskProjectDir(game).Read("tests/up/real.loc", error), "new") << error;
    // A sub-folder that is a link leading outside.
    fs::create_directories(t.path / "shared");
    WriteFile(t.path / "shared" / "y.vmt", "not the game's");
    fs::create_symlink(t.path / "shared", game / "more");
    // Here the file is an ordinary one and its folder is the link, so checking the last part of
    // the path alone would let it through. The message gives the whole name asked for.
    EXPECT_FALSE(DiskProjectDir(game).Read("more/y.vmt", error));
    EXPECT_EQ(error, "more/y.vmt leads outside the game's folder");
}

// A folder, named pipe, socket or dangling link with a project file's name is not a missing
// file to create, nor a file to read or replace; the message says what it is.
TEST(DiskProjectDir, NamesThatAreNotFilesAreNeitherMissingNorReplaced) {
    TempFolder t;
    // One way to occupy the project file's name. Read and Write must both refuse it with the same
    // error text, while Variants reports the kind and its wording.
    struct Case {
        std::function<void(const fs::path&)> make;
        EntryKind kind;
        std::string kindText, error;
    };
    const std::vector<Case> cases = {
        {[](const fs::path& p) { fs::create_directory(p); }, EntryKind::Directory, "a folder",
         "Project.Loc is a folder, not a file"},
        {[](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, EntryKind::Other,
         "a named pipe", "Project.Loc is a named pipe, not a file"},
        {MakeSocket, EntryKind::Other, "a socket", "Project.Loc is a socket, not a file"},
        {[&](const fs::path& p) { fs::create_symlink(t.path / "gone", p); }, EntryKind::Other,
         "a link to a missing file", "Project.Loc is a link to a missing file"},
        {[&](const fs::path& p) { fs::create_symlink("Project.Loc", p); }, EntryKind::Other,
         "a link to a missing file", "Project.Loc is a link to a missing file"},  // a loop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kindText);
        const fs::path path = t.path / "Project.Loc";
        c.make(path);
        // Taken without following links, so the dangling link and the loop count as links here and
        // can be compared after the refused write.
        const auto before = fs::symlink_status(path).type();
        DiskProjectDir dir(t.path);
        EXPECT_FALSE(dir.Exists("Project.Loc"));
        const auto variants = dir.Variants("project.loc");
        ASSERT_EQ(variants.size(), 1u);
        EXPECT_EQ(variants[0].name, "Project.Loc");
        EXPECT_EQ(variants[0].kind, c.kind);
        EXPECT_EQ(variants[0].kindText, c.kindText);
        std::string error;
        // Opening a named pipe for reading normally waits until a writer appears, so a read that
        // did not guard against this would hang the test.
        EXPECT_FALSE(dir.Read("Project.Loc", error).has_value());  // and does not block
        EXPECT_EQ(error, c.error);
        // Cleared so that the text compared next must come from Write and cannot be left over from
        // Read.
        error.clear();
        EXPECT_FALSE(dir.Write("Project.Loc", "game", error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(fs::symlink_status(path).type(), before);
        EXPECT_FALSE(dir.Copy("Project.Loc", "Project.Loc.bak", error));
        EXPECT_EQ(FileNames(t.path), std::vector<std::string>{"Project.Loc"});
        fs::remove_all(path);
    }
}

TEST(DiskProjectDir, VariantsListEverySpellingWithItsKindAndTime) {
    TempFolder t;
    WriteFile(t.path / "Project.Loc", "a");
    fs::create_directory(t.path / "PROJECT.LOC");
    WriteFile(t.path / "target", "b");
    fs::create_symlink("target", t.path / "project.loc");
    WriteFile(t.path / "Project.Lo", "not a match");
    SetModified(t.path / "Project.Loc", 1'600'000'000'123'456'789);
    SetModified(t.path / "PROJECT.LOC", 1'500'000'000'000'000'001);
    // Set on the target and not on the link, whose own time stays that of its creation. The
    // expected entry for project.loc shows that a link is listed with its target's time.
    SetModified(t.path / "target", 1'400'000'000'000'000'002);
    DiskProjectDir dir(t.path);
    // In byte order, where capitals sort before small letters: PROJECT.LOC precedes Project.Loc at
    // the second letter, and project.loc comes last because of its first.
    const std::vector<NameVariant> expected = {
        {"PROJECT.LOC", EntryKind::Directory, "a folder", 1'500'000'000'000'000'001},
        {"Project.Loc", EntryKind::File, "a file", 1'600'000'000'123'456'789},
        {"project.loc", EntryKind::File, "a file", 1'400'000'000'000'000'002},  // its target's
    };
    EXPECT_EQ(dir.Variants("Project.LOC"), expected);
    EXPECT_TRUE(dir.Variants("Project.Msg").empty());
    // A folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(DiskProjectDir(t.path / "none").Variants("Project.Loc").empty());
    // The exact spelling wins, else the first file by name: a folder is never chosen.
    EXPECT_EQ(dir.Resolve("project.loc"), t.path / "project.loc");
    // No entry has exactly this spelling. PROJECT.LOC would be first by name but is a folder, so
    // the choice falls on Project.Loc, ahead of project.loc.
    EXPECT_EQ(dir.Resolve("PROJECT.loc"), t.path / "Project.Loc");
}

// Every failing step of a save: the answer names the project file and the system's reason,
// the previous file (or its absence) is as it was, no temporary file is left, and the next
// save goes through.
TEST(DiskProjectDir, EveryFailingStepLeavesThePreviousFileAndNoTemporary) {
    TempFolder t;
    // One step made to fail. Each fault is applied to a fresh calls object, so the faults never
    // add up, and the reason is the system's text for the error that step returns.
    struct Case {
        std::string what;
        std::function<void(FaultyFileCalls&)> fault;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"creating the temporary", [](auto& c) { c.failOpen = ENOSPC; }, "No space left on device"},
        {"first write", [](auto& c) { c.failWriteCall = 1; }, "Input/output error"},
        {"disk full after 3 bytes", [](auto& c) { c.diskFullAfter = 3; },
         "No space left on device"},
        {"disk already full", [](auto& c) { c.diskFullAfter = 0; }, "No space left on device"},
        {"fsync", [](auto& c) { c.failFsync = true; }, "Input/output error"},
        {"fchmod", [](auto& c) { c.failFchmod = true; }, "Operation not permitted"},
        {"close", [](auto& c) { c.failClose = true; }, "Input/output error"},
        {"rename", [](auto& c) { c.failRename = true; }, "Invalid cross-device link"},
    };
    const std::string game(100'000, 'g');
    for (const Case& c : cases) {
        for (const bool existing : {true, false}) {
            SCOPED_TRACE(c.what + (existing ? ", over a file" : ", a new file"));
            if (existing) WriteFile(t.path / "Project.Loc", "previous");
            FaultyFileCalls calls;
            c.fault(calls);
            DiskProjectDir dir(t.path, calls);
            std::string error;
            EXPECT_FALSE(dir.Write("project.loc", game, error));
            // The file by its spelling on disk, or as asked for when there is none yet.
            EXPECT_EQ(error, std::string("cannot write ") +
                                 (existing ? "Project.Loc" : "project.loc") + ": " + c.reason);
            if (existing) {
                EXPECT_EQ(ReadFile(t.path / "Project.Loc"), "previous");
                EXPECT_EQ(FileNames(t.path), std::vector<std::string>{"Project.Loc"});
            } else {
                EXPECT_TRUE(FileNames(t.path).empty());
            }
            // A second directory object without faults repeats the same save, which shows that the
            // failed one left nothing on disk that gets in its way.
            FaultyFileCalls healthy;
            ASSERT_TRUE(DiskProjectDir(t.path, healthy).Write("project.loc", game, error)) << error;
            EXPECT_EQ(ReadFile(t.path / (existing ? "Project.Loc" : "project.loc")), game);
            // The next round needs an empty folder: a file left from this one would match
            // project.loc in any case and turn the new-file round into a replacement.
            fs::remove_all(t.path);
            fs::create_directories(t.path);
        }
    }
}

// Written in two halves, the file is replaced only at the commit, and each half fails as Write
// does: the previous file stays and no temporary is left.
TEST(DiskProjectDir, ABegunWriteReplacesTheFileOnlyAtItsCommit) {
    TempFolder t;
    WriteFile(t.path / "Project.Loc", "previous");
    DiskProjectDir dir(t.path);
    std::string error;
    // The returned object stands for a save that is prepared but not yet visible: the project file
    // changes only in Commit, and dropping the object abandons the save.
    std::unique_ptr<PendingWrite> write = dir.BeginWrite("project.loc", "new", error);
    ASSERT_TRUE(write) << error;
    EXPECT_EQ(ReadFile(t.path / "Project.Loc"), "previous");
    ASSERT_TRUE(write->Commit(error)) << error;
    EXPECT_EQ(ReadFile(t.path / "Project.Loc"), "new");
    EXPECT_EQ(FileNames(t.path), std::vector<std::string>{"Project.Loc"});

    // The result is not kept, so it is destroyed within this statement, and its temporary must be
    // gone by the time the folder is listed.
    ASSERT_TRUE(dir.BeginWrite("Project.Loc", "dropped", error));  // and never committed
    EXPECT_EQ(ReadFile(t.path / "Project.Loc"), "new");
    EXPECT_EQ(FileNames(t.path), std::vector<std::string>{"Project.Loc"});

    const std::pair<std::function<void(FaultyFileCalls&)>, std::string> faults[] = {
        {[](auto& c) { c.failOpen = ENOSPC; }, "No space left on device"},
        {[](auto& c) { c.failFsync = true; }, "Input/output error"},
        {[](auto& c) { c.failClose = true; }, "Input/output error"},
        {[](auto& c) { c.failRename = true; }, "Invalid cross-device link"},
    };
    for (const auto& [fault, reason] : faults) {
        SCOPED_TRACE(reason);
        FaultyFileCalls calls;
        fault(calls);
        DiskProjectDir faulty(t.path, calls);
        write = faulty.BeginWrite("Project.Loc", "lost", error);
        // A fault may strike in either half. When creating the temporary fails, BeginWrite returns
        // null and the short circuit skips Commit; otherwise Commit has to fail. Both leave their
        // message in error.
        EXPECT_FALSE(write && write->Commit(error));
        EXPECT_EQ(error, "cannot write Project.Loc: " + reason);
        EXPECT_EQ(ReadFile(t.path / "Project.Loc"), "new");
        // The object is declared outside the loop, so without this it would outlive the calls and
        // directory of this turn. Dropping it first also makes the listing below show what an
        // abandoned save leaves.
        write.reset();
        EXPECT_EQ(FileNames(t.path), std::vector<std::string>{"Project.Loc"});
    }
}

// A failed backup leaves the previous backup; a new backup is as private as its file.
TEST(DiskProjectDir, CopyGoesThroughTheSafeWrite) {
    TempFolder t;
    WriteFile(t.path / "Project.Loc", "damaged");
    ASSERT_EQ(::chmod((t.path / "Project.Loc").c_str(), 0600), 0);
    std::string error;
    ASSERT_TRUE(DiskProjectDir(t.path).Copy("Project.Loc", "Project.Loc.bak", error)) << error;
    EXPECT_EQ(ReadFile(t.path / "Project.Loc.bak"), "damaged");
    EXPECT_EQ(ModeOf(t.path / "Project.Loc.bak"), 0600u);

    WriteFile(t.path / "Project.Loc", "damaged again");
    FaultyFileCalls calls;
    // Only the first 4 bytes of the new content fit, so the copy breaks off partway and the
    // earlier backup must still be whole.
    calls.diskFullAfter = 4;
    EXPECT_FALSE(DiskProjectDir(t.path, calls).Copy("Project.Loc", "Project.Loc.bak", error));
    EXPECT_EQ(error, "cannot write Project.Loc.bak: No space left on device");
    EXPECT_EQ(ReadFile(t.path / "Project.Loc.bak"), "damaged");
    EXPECT_EQ(FileNames(t.path), (std::vector<std::string>{"Project.Loc", "Project.Loc.bak"}));
}

// The rename has happened, so the file holds the new bytes, but the save is not reported as
// safe: the caller may write it again.
TEST(DiskProjectDir, FailedFolderSyncIsReported) {
    TempFolder t;
    WriteFile(t.path / "Project.Loc", "previous");
    FaultyFileCalls calls;
    calls.failFolderSync = true;
    std::string error;
    // False does not mean here that the old file is still in place: a caller has to treat the
    // content as replaced but perhaps not yet lasting.
    EXPECT_FALSE(DiskProjectDir(t.path, calls).Write("Project.Loc", "new", error));
    EXPECT_EQ(error,
              "Project.Loc was replaced, but the change may not survive a power cut: "
              "Input/output error");
    EXPECT_EQ(ReadFile(t.path / "Project.Loc"), "new");
    EXPECT_EQ(FileNames(t.path), std::vector<std::string>{"Project.Loc"});
}

// A background writer and the UI thread share one directory: saves of the same file at once
// neither meet at one temporary file nor leave one behind.
TEST(DiskProjectDir, SavesFromTwoThreadsDoNotMeet) {
    TempFolder t;
    DiskProjectDir dir(t.path);
    // Different letters and lengths, so any mixture of the two saves would equal neither string.
    const std::string a(200'000, 'a'), b(300'000, 'b');
    auto save = [&](const std::string& bytes, bool& ok) {
        std::string error;
        // Write stands before the && so that all 20 saves run even after one has failed; the other
        // way round, the first failure would skip the rest.
        for (int i = 0; i < 20; ++i) ok = dir.Write("Project.Loc", bytes, error) && ok;
    };
    // One flag for each thread, read only after the join, so the test itself has no data race.
    bool okA = true, okB = true;
    std::thread other(save, std::cref(a), std::ref(okA));
    save(b, okB);
    other.join();
    EXPECT_TRUE(okA && okB);
    const std::string last = ReadFile(t.path / "Project.Loc");
    EXPECT_TRUE(last == a || last == b);
    EXPECT_EQ(FileNames(t.path), std::vector<std::string>{"Project.Loc"});
}

// The tests folder beside the project files: made when missing, written safely, never through
// a link, and listed by extension.
TEST(DiskProjectDir, AFolderFileIsWrittenSafelyAndNeverThroughALink) {
    TempFolder t;
    DiskProjectDir dir(t.path);
    std::string error;
    // The first call has to create the tests folder, the second finds it and replaces the file.
    ASSERT_TRUE(dir.WriteInFolder("tests", "last-game.vmt", "one", error)) << error;
    ASSERT_TRUE(dir.WriteInFolder("tests", "last-game.vmt", "two", error)) << error;
    EXPECT_EQ(ReadFile(t.path / "tests" / "last-game.vmt"), "two");
    EXPECT_EQ(FileNames(t.path / "tests"), std::vector<std::string>{"last-game.vmt"});
    EXPECT_EQ(dir.Read("tests/last-game.vmt", error), "two");

    WriteFile(t.path / "elsewhere", "keep");
    fs::create_directory(t.path / "other");
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* error;
    };
    // The order matters: each step starts by removing what the one before it left, so the cases
    // cannot be reordered or run alone. Removing a link leaves its target, which lets the checks
    // after the loop show that nothing was written through it.
    const Case cases[] = {
        {"a file that is a link",
         [&] {
             fs::remove(t.path / "tests" / "last-game.vmt");
             // The target lies inside the project folder, where Write would follow the link.
             // WriteInFolder is stricter and refuses any link at the file's name.
             fs::create_symlink(t.path / "elsewhere", t.path / "tests" / "last-game.vmt");
         },
         "cannot write tests/last-game.vmt: it is a link"},
        {"a file that is a folder",
         [&] {
             fs::remove(t.path / "tests" / "last-game.vmt");
             fs::create_directory(t.path / "tests" / "last-game.vmt");
         },
         "cannot write tests/last-game.vmt: it is a folder"},
        {"a folder that is a link",
         [&] {
             fs::remove_all(t.path / "tests");
             fs::create_directory_symlink(t.path / "other", t.path / "tests");
         },
         "cannot write tests/last-game.vmt: tests is a link"},
        {"a folder that is a file",
         [&] {
             fs::remove(t.path / "tests");
             WriteFile(t.path / "tests", "x");
         },
         "cannot write tests/last-game.vmt: tests is not a folder"},
    };
    for (const Case& c : cases) {
        c.make();
        error.clear();
        EXPECT_FALSE(dir.WriteInFolder("tests", "last-game.vmt", "new", error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
    EXPECT_EQ(ReadFile(t.path / "elsewhere"), "keep");
    EXPECT_TRUE(fs::is_empty(t.path / "other"));

    // A file that cannot be written names the folder too.
    fs::remove(t.path / "tests");
    fs::create_directory(t.path / "tests");
    WriteFile(t.path / "tests" / "last-game.vmt", "old");
    ::chmod((t.path / "tests" / "last-game.vmt").c_str(), 0444);
    EXPECT_FALSE(dir.WriteInFolder("tests", "last-game.vmt", "new", error));
    EXPECT_EQ(error, "tests/last-game.vmt is read-only");
}

TEST(DiskProjectDir, FolderFilesListsTheFilesOfOneExtensionByName) {
    TempFolder t;
    DiskProjectDir dir(t.path);
    EXPECT_TRUE(dir.FolderFiles("tests", ".vmt").empty());
    fs::create_directories(t.path / "tests" / "sub.vmt");
    for (const char* name : {"b.vmt", "a.vmt", "notes.txt", ".vmt", "c.vmt.bak"})
        WriteFile(t.path / "tests" / name, "");
    // Left out are sub.vmt, which is a folder, c.vmt.bak, whose extension is .bak, and .vmt, which
    // has nothing before the dot. The rest come sorted, although b.vmt was created first.
    EXPECT_EQ(dir.FolderFiles("tests", ".vmt"), (std::vector<std::string>{"a.vmt", "b.vmt"}));

    MemoryProjectDir memory;
    // Folders exist here only as prefixes of the keys. Files directly under tests count, while the
    // one deeper in tests/x and the one at the top do not.
    memory.files = {{"tests/b.vmt", ""},
                    {"tests/a.vmt", ""},
                    {"tests/x/c.vmt", ""},
                    {"a.vmt", ""},
                    {"tests/d.txt", ""}};
    EXPECT_EQ(memory.FolderFiles("tests", ".vmt"), (std::vector<std::string>{"a.vmt", "b.vmt"}));
    std::string error;
    ASSERT_TRUE(memory.WriteInFolder("tests", "e.vmt", "x", error));
    EXPECT_EQ(memory.files.at("tests/e.vmt"), "x");
}

TEST(MemoryProjectDir, MatchesCaseInsensitivelyAndLogsWrites) {
    MemoryProjectDir dir;
    dir.files["Project.Vcb"] = "a";
    std::string error;
    ASSERT_TRUE(dir.Write("PROJECT.vcb", "b", error));
    EXPECT_EQ(dir.files.size(), 1u);
    EXPECT_EQ(dir.files.at("Project.Vcb"), "b");
    EXPECT_EQ(dir.writeLog, std::vector<std::string>{"Project.Vcb"});
    // The key's case differs from the name written below, so scripted failures are matched without
    // regard to case as well.
    dir.failWrites["project.loc"] = true;
    EXPECT_FALSE(dir.Write("Project.Loc", "x", error));
    EXPECT_FALSE(dir.Exists("Project.Loc"));
    EXPECT_TRUE(SameFileName("Project.Msg", "PROJECT.MSG"));
    EXPECT_FALSE(SameFileName("Project.Msg", "Project.Ms"));
}

TEST(MemoryProjectDir, ScriptedEntriesBehaveAsOnDisk) {
    MemoryProjectDir dir;
    dir.files["Project.Loc"] = "a";
    dir.modified["Project.Loc"] = 7;
    dir.files["project.loc"] = "b";
    dir.specials["PROJECT.LOC"] = {"", EntryKind::Directory, "a folder", 9};
    dir.specials["Project.Obj"] = {"", EntryKind::Other, "a named pipe", 3};
    // The special entry is listed under its map key, and project.loc, which has no entry in
    // modified, gets the time 0.
    const std::vector<NameVariant> expected = {
        {"PROJECT.LOC", EntryKind::Directory, "a folder", 9},
        {"Project.Loc", EntryKind::File, "a file", 7},
        {"project.loc", EntryKind::File, "a file", 0},
    };
    EXPECT_EQ(dir.Variants("Project.LOC"), expected);
    std::string error;
    EXPECT_EQ(dir.Read("project.loc", error).value(), "b");  // the exact spelling first
    // The time that the following write stamps on the file it changes, in place of a real clock.
    dir.now = 11;
    // The exact spelling belongs to a folder, so the write goes to the first file by name:
    // Project.Loc changes from a to c, as Resolve would choose on disk.
    ASSERT_TRUE(dir.Write("PROJECT.LOC", "c", error));  // a file of the name comes first
    EXPECT_EQ(dir.files.at("Project.Loc"), "c");
    EXPECT_EQ(dir.modified.at("Project.Loc"), 11);

    EXPECT_FALSE(dir.Exists("Project.Obj"));
    EXPECT_FALSE(dir.Read("Project.Obj", error).has_value());
    EXPECT_EQ(error, "Project.Obj is a named pipe, not a file");
    EXPECT_FALSE(dir.Write("Project.Obj", "x", error));
    EXPECT_EQ(error, "Project.Obj is a named pipe, not a file");
    // Asked with count, because indexing the map would itself insert the entry whose absence is
    // being checked.
    EXPECT_EQ(dir.files.count("Project.Obj"), 0u);
}

}  // namespace
}  // namespace vm
