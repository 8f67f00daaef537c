// A folder that cannot be written loses nothing without a word: Save a Copy As... moves the whole
// game into another folder and works there; the shutdown leaves unchanged files alone and
// tells its failures in one box with the same offer.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/ProjectFolder.h"
#include "app/ProjectSession.h"
#include "fakes/Fakes.h"
#include "platform/ProjectDir.h"

namespace vm {
namespace {

using testing::FakeFolderDialog;
using testing::FakeMessageBox;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Counts the locks held at once.
struct CountedLock final : HeldLock {
    // The count rises when a lock object is made and falls when it is destroyed, so held is the
    // number of locks alive at that moment. A lock kept too long or dropped too early shows up as
    // a wrong number.
    explicit CountedLock(int& held) : held(held) { ++held; }
    ~CountedLock() override { --held; }
    int& held;
};

// One game at /games/old with a session open on it, plus the fakes that answer for other folders.
// The order of the members matters: folder is built from first, and session from db, folder and
// box, so these must be declared in that order.
struct Folders {
    MemoryProjectDir first;
    std::map<std::string, MemoryProjectDir> disks;  // the other folders, by path
    std::map<std::string, LockResult> locks;        // Locked when a folder is not listed
    // Declared above folder because the lock that folder owns lowers this count when folder is
    // destroyed; members go in reverse order, so the count is still there at that point.
    int held = 0;
    std::vector<std::string> entered;
    FakeMessageBox box;
    FakeFolderDialog dialog;
    FolderAccess access;
    GameDatabase db;
    ProjectFolder folder{first, "/games/old"};
    // The session gets folder.Dir() and not first. That lets this same session write into another
    // folder after a move.
    ProjectSession session{db, folder.Dir(), box};
    int drained = 0, moved = 0;

    Folders() {
        // Fills in holder whatever the outcome, but hands out a lock only for Locked; with another
        // result the caller's pointer stays as it was.
        access.lock = [this](const std::string& f, std::unique_ptr<HeldLock>& lock,
                             LockHolder& holder) {
            holder = {4242, "vellumark", "here"};
            const auto it = locks.find(f);
            const LockResult r = it == locks.end() ? LockResult::Locked : it->second;
            if (r == LockResult::Locked) lock = std::make_unique<CountedLock>(held);
            return r;
        };
        // disks[f] makes an empty folder the first time a path is asked for, while a test that has
        // prepared files or faults there gets that same entry. Map entries keep their address when
        // others are added, so a test can look at the written files through disks afterwards.
        access.open = [this](const std::string& f) {
            return std::make_unique<MovableProjectDir>(disks[f]);
        };
        access.enter = [this](const std::string& f) { entered.push_back(f); };
        // The game starts with one lock, so the count has to be 1 after a finished move and 1
        // after a refused one.
        folder.Hold(std::make_unique<CountedLock>(held));
        folder.beforeMove = [this] { ++drained; };
        folder.afterMove = [this] { ++moved; };
        // Not one of the seven project files: it shows whether the copy takes along what no store
        // holds.
        first.files["tests/walk.txt"] = "> LOOK\r\n";
        session.LoadAll();
        // Added after the load and not saved, so the word exists only in memory. Finding it in a
        // folder proves that the bytes came from the store and not from a copied file.
        db.Vocabulary.AddWord("LAMP", "Noun", "20");
        // Boxes shown while loading are dropped, so shown[0] in a test is the first box of the
        // step it checks.
        box.shown.clear();
    }
    bool Copy() { return folder.SaveCopyAs(db, session, box, dialog, access); }
};

TEST(SaveCopyAs, WritesTheWholeGameThereAndWorksThereFromThenOn) {
    Folders f;
    f.dialog.answers = {"/games/new"};
    ASSERT_TRUE(f.Copy());
    EXPECT_EQ(f.dialog.asked.at(0).second, "/games");  // opens beside the game's folder
    const MemoryProjectDir& to = f.disks["/games/new"];
    EXPECT_EQ(to.files.size(), 8u);  // the seven files and the transcript test
    EXPECT_EQ(to.files.at("Project.vcb"), "LAMP 20 Noun\r\n");
    EXPECT_EQ(to.files.at("tests/walk.txt"), "> LOOK\r\n");
    EXPECT_EQ(f.held, 1);  // the new folder's lock, the old one let go
    EXPECT_EQ(f.entered, std::vector<std::string>{"/games/new"});
    EXPECT_EQ(f.folder.Path(), "/games/new");
    EXPECT_EQ(f.drained, 1);
    EXPECT_EQ(f.moved, 1);
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(f.box.shown[0].icon, MsgIcon::Information);
    EXPECT_TRUE(Contains(f.box.shown[0].text, "not in /games/old")) << f.box.shown[0].text;

    // Every file holds what its store does; the next change goes to the new folder only.
    for (const ProjectFile file : SaveOrder) EXPECT_FALSE(f.session.Changed(file));
    f.db.Settings.MaxWeight = 7;
    EXPECT_TRUE(f.session.Changed(ProjectFile::Settings));
    // Emptied so that even one write to the old folder after the move would show.
    f.first.writeLog.clear();
    ASSERT_TRUE(f.session.Save(ProjectFile::Settings));
    EXPECT_TRUE(f.first.writeLog.empty());
    // The settings are three 16-bit values, low byte first, and MaxWeight is the third. 7 is
    // therefore stored as 07 00 in bytes 4 and 5, and index 4 holds the 7.
    EXPECT_EQ(f.disks["/games/new"].files.at("PROJECT.MSC")[4], 7);
}

TEST(SaveCopyAs, EveryRefusalLeavesTheGameWhereItIs) {
    struct Case {
        const char* name;
        // Sets the answers, locks and faults before the copy starts. Each case has its own
        // Folders, so nothing carries over to the next.
        std::function<void(Folders&)> prepare;
        const char* said;  // nullptr: no box
    };
    // "/games/old/." differs from "/games/old" as text but is the same folder, so comparing the
    // plain strings would miss it. The last case fails the first and the last file in save order
    // and expects both lines in one box, so the copy has to go on after the first failure.
    const Case cases[] = {
        {"cancelled", [](Folders& f) { f.dialog.answers = {std::nullopt}; }, nullptr},
        {"same folder", [](Folders& f) { f.dialog.answers = {"/games/old/."}; }, "already"},
        {"open elsewhere",
         [](Folders& f) {
             f.dialog.answers = {"/games/new"};
             f.locks["/games/new"] = LockResult::HeldByOther;
         },
         "open in another Vellumark"},
        {"unwritable too",
         [](Folders& f) {
             f.dialog.answers = {"/games/new"};
             f.locks["/games/new"] = LockResult::Unavailable;
         },
         "cannot be written either"},
        {"a write fails",
         [](Folders& f) {
             f.dialog.answers = {"/games/new"};
             f.disks["/games/new"].failWrites["Project.Tab"] = true;
             f.disks["/games/new"].failWrites["PROJECT.MSC"] = true;
         },
         "    cannot write Project.Tab: No space left on device\n"
         "    cannot write PROJECT.MSC: No space left on device\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        c.prepare(f);
        EXPECT_FALSE(f.Copy());
        EXPECT_EQ(f.folder.Path(), "/games/old");
        // The old folder's lock is kept, and a lock taken on the new folder before its writes
        // failed has to be given up again; otherwise the count would be 2.
        EXPECT_EQ(f.held, 1);
        EXPECT_TRUE(f.entered.empty());
        EXPECT_EQ(f.moved, 0);
        if (c.said) {
            ASSERT_EQ(f.box.shown.size(), 1u);
            EXPECT_TRUE(Contains(f.box.shown[0].text, c.said)) << f.box.shown[0].text;
        } else {
            EXPECT_TRUE(f.box.shown.empty());
        }
        // After a refusal the session must still be tied to the old folder, so an ordinary save
        // has to land in first.
        ASSERT_TRUE(f.session.Save(ProjectFile::Vocabulary));
        EXPECT_EQ(f.first.files.at("Project.vcb"), "LAMP 20 Noun\r\n");
    }
}

TEST(SaveCopyAs, AnotherGameThereIsReplacedOnlyWhenTheAuthorSaysSo) {
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        Folders f;
        // Lower case on purpose: a game already there must be noticed whatever the spelling of its
        // file names.
        f.disks["/games/new"].files["project.tab"] = "theirs";
        f.dialog.answers = {"/games/new"};
        f.box.answers = {answer};
        EXPECT_EQ(f.Copy(), answer == MsgAnswer::Yes);
        // Taken by index because a Yes goes on to a finished copy, which shows a box of its own
        // after the question.
        const testing::ShownBox& question = f.box.shown.at(0);
        EXPECT_TRUE(question.defaultNo);
        EXPECT_EQ(question.buttons, MsgButtons::YesNo);
        EXPECT_TRUE(Contains(question.text, "(1 file):\n\n    project.tab\n")) << question.text;
        const auto& files = f.disks["/games/new"].files;
        // With Yes the file is overwritten under the spelling it has: at() would throw if the name
        // were gone, and the empty tables replace "theirs" with an empty file.
        EXPECT_EQ(files.at("project.tab") == "theirs", answer == MsgAnswer::No);
        // A No must come before the first write, so not even one file of this game may appear
        // there.
        EXPECT_EQ(files.count("Project.vcb"), answer == MsgAnswer::Yes ? 1u : 0u);
    }
}

TEST(ProjectFolder, TheStartUpBoxOffersTheCopy) {
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        Folders f;
        f.box.answers = {answer};
        f.dialog.answers = {"/games/new"};
        f.folder.TellUnwritable(f.db, f.session, f.box, f.dialog, f.access);
        const testing::ShownBox& told = f.box.shown.at(0);
        EXPECT_EQ(told.title, "Folder Cannot Be Written");
        EXPECT_EQ(told.buttons, MsgButtons::YesNo);
        EXPECT_TRUE(Contains(told.text, "    /games/old\n")) << told.text;
        EXPECT_TRUE(Contains(told.text, "will not be kept there"));
        // Only a Yes opens the folder dialog; with No the queued folder is never asked for.
        EXPECT_EQ(f.dialog.asked.size(), answer == MsgAnswer::Yes ? 1u : 0u);
        EXPECT_EQ(f.folder.Path(), answer == MsgAnswer::Yes ? "/games/new" : "/games/old");
    }
}

// A folder that becomes unwritable while the author works: the failed save, then the offer.
TEST(ProjectFolder, AFailedSaveWhileWorkingOffersTheCopy) {
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        Folders f;
        f.box.answers = {answer};
        f.dialog.answers = {"/games/new"};
        f.folder.TellFailedSave("Project.vcb could not be saved while you work.", f.db, f.session,
                                f.box, f.dialog, f.access);
        const testing::ShownBox& told = f.box.shown.at(0);
        EXPECT_EQ(told.title, "Save Error");
        EXPECT_EQ(told.buttons, MsgButtons::YesNo);
        // A position of 0 means that the box begins with the caller's message unchanged; the offer
        // follows after a blank line.
        EXPECT_EQ(told.text.find("Project.vcb could not be saved while you work.\n\nSave a copy"),
                  0u);
        EXPECT_EQ(f.folder.Path(), answer == MsgAnswer::Yes ? "/games/new" : "/games/old");
    }
}

TEST(ProjectFolder, ShutdownFailuresAreOneBoxAskedAgainUntilACopyIsMadeOrRefused) {
    // The box lists the third field, the reason, one indented line for each failure. The reason
    // already names the file.
    const std::vector<SaveFailure> failures = {
        {"Project.Tab", "…", "cannot write Project.Tab: Permission denied"},
        {"PROJECT.MSC", "…", "cannot write PROJECT.MSC: Permission denied"}};
    {
        Folders f;
        // With no failures there is nothing to ask, and the result is true, as it is after a
        // finished copy. False is left for the author who refuses one.
        EXPECT_TRUE(f.folder.TellFailedShutdown({}, f.db, f.session, f.box, f.dialog, f.access));
        EXPECT_TRUE(f.box.shown.empty());
    }
    {
        // Yes, then Cancel in the folder dialog: asked again; No ends it.
        Folders f;
        f.box.answers = {MsgAnswer::Yes, MsgAnswer::No};
        f.dialog.answers = {std::nullopt};
        EXPECT_FALSE(
            f.folder.TellFailedShutdown(failures, f.db, f.session, f.box, f.dialog, f.access));
        ASSERT_EQ(f.box.shown.size(), 2u);
        EXPECT_EQ(f.box.shown[0], f.box.shown[1]);
        EXPECT_TRUE(Contains(f.box.shown[0].text,
                             "2 files of the game could not be saved in /games/old:\n\n"
                             "    cannot write Project.Tab: Permission denied\n"
                             "    cannot write PROJECT.MSC: Permission denied\n"))
            << f.box.shown[0].text;
    }
    {
        Folders f;
        f.box.answers = {MsgAnswer::Yes};
        f.dialog.answers = {"/games/new"};
        EXPECT_TRUE(
            f.folder.TellFailedShutdown(failures, f.db, f.session, f.box, f.dialog, f.access));
        // Project.vcb is not among the failures, yet it is written: the copy holds the whole game
        // and not just the files that failed.
        EXPECT_EQ(f.disks["/games/new"].files.at("Project.vcb"), "LAMP 20 Noun\r\n");
    }
}

// What the shutdown asks of the session: which files changed, and the failures of the ones
// written, kept for one box.
TEST(ProjectSession, KnowsTheUnchangedFilesAndCollectsTheFailuresOfTheOthers) {
    MemoryProjectDir dir;
    dir.files["Project.vcb"] = "LAMP 20 Noun\r\n";
    FakeMessageBox box;
    GameDatabase db;
    ProjectSession session{db, dir, box};
    // Has to come before LoadAll, which writes the default Project.Int into a folder where that
    // file is missing and which can be written.
    session.SetFolderWritable(false);
    session.LoadAll();
    EXPECT_EQ(dir.files.count("Project.Int"), 0u);  // no attempt at the defaults, and no box
    EXPECT_TRUE(box.shown.empty());
    for (const ProjectFile file : SaveOrder) {
        EXPECT_TRUE(session.Changed(file));  // nothing is known until the baseline
        // The baseline is a hash of what the store would write now, so Changed compares contents
        // and needs no edit flag.
        session.NoteWritten(file, ContentHash(session.SaveBytes(file)));
        EXPECT_FALSE(session.Changed(file));  // missing or not, in a folder that is read-only
    }
    // The same baselines now give another answer for missing files: Tables has no file and counts
    // as changed, while Project.vcb exists and matches.
    session.SetFolderWritable(true);
    EXPECT_TRUE(session.Changed(ProjectFile::Tables));  // missing: made where it can be
    EXPECT_FALSE(session.Changed(ProjectFile::Vocabulary));

    db.Settings.MaxObjects = 3;
    EXPECT_TRUE(session.Changed(ProjectFile::Settings));
    dir.failWrites["PROJECT.MSC"] = true;
    dir.failWrites["Project.Tab"] = true;
    // Must be switched on before the saves. From here a failure goes into a list instead of a box,
    // whether the file was begun with StartSave or written with Save.
    session.CollectSaveErrors(true);
    session.StartSave(ProjectFile::Tables);
    session.Save(ProjectFile::Settings);
    session.FinishSaves();
    EXPECT_TRUE(box.shown.empty());
    const std::vector<SaveFailure> failures = session.TakeSaveFailures();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].name, "Project.Tab");
    EXPECT_EQ(failures[1].reason, "cannot write PROJECT.MSC: No space left on device");
    // Taking the failures empties the list, so one failure cannot be reported twice.
    EXPECT_TRUE(session.TakeSaveFailures().empty());

    // A write that succeeds is what the file holds from then on.
    dir.failWrites.clear();
    ASSERT_TRUE(session.Save(ProjectFile::Settings));
    EXPECT_FALSE(session.Changed(ProjectFile::Settings));
}

}  // namespace
}  // namespace vm
