// Writes while the author works: only what changed, once for each change, a failure reported
// once and retried after the next change, a damaged file's .bak first, nothing for a test game.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "app/BackgroundSave.h"
#include "fakes/Fakes.h"
#include "fakes/ForwardingDir.h"
#include "platform/ProjectDir.h"

namespace vm {
namespace {

using testing::FakeMessageBox;

struct Saving {
    MemoryProjectDir dir;
    FakeMessageBox box;
    GameDatabase db;
    ProjectSession session{db, dir, box};
    std::unique_ptr<BackgroundSave> save;

    explicit Saving(bool threaded = false) {
        session.LoadAll();
        save = std::make_unique<BackgroundSave>(session, dir, box, nullptr, threaded);
        save->Baseline();
        dir.writeLog.clear();
    }
};

TEST(BackgroundSave, WritesOnlyTheChangedFilesOnceEach) {
    Saving s;
    s.save->Check();
    EXPECT_TRUE(s.dir.writeLog.empty());

    s.db.Vocabulary.AddWord("LAMP", "Noun", "20");
    s.db.Settings.MaxWeight = 9;
    s.save->Check();
    EXPECT_EQ(s.dir.writeLog, (std::vector<std::string>{"Project.vcb", "PROJECT.MSC"}));
    EXPECT_EQ(s.dir.files.at("Project.vcb"), "LAMP 20 Noun\r\n");
    s.save->Check();
    EXPECT_EQ(s.dir.writeLog.size(), 2u);

    // Changed and changed back: the file already holds that content.
    s.db.Settings.MaxWeight = 10;
    s.db.Settings.MaxWeight = 9;
    s.save->Check();
    EXPECT_EQ(s.dir.writeLog.size(), 2u);
    EXPECT_TRUE(s.box.shown.empty());
}

TEST(BackgroundSave, AFailureIsReportedOnceAndTriedAgainAfterTheNextChange) {
    Saving s;
    s.dir.failWrites["Project.vcb"] = true;
    s.db.Vocabulary.AddWord("LAMP", "Noun", "20");
    s.save->Check();
    ASSERT_EQ(s.box.shown.size(), 1u);
    EXPECT_EQ(s.box.shown[0].title, "Save Error");
    EXPECT_NE(s.box.shown[0].text.find("Project.vcb could not be saved while you work"),
              std::string::npos)
        << s.box.shown[0].text;
    EXPECT_FALSE(s.dir.files.count("Project.vcb"));

    s.save->Check();  // nothing new: no second try, no second box
    EXPECT_EQ(s.save->WritesStarted(), 1u);
    s.db.Vocabulary.AddWord("OIL", "Noun", "21");
    s.save->Check();  // tried again, still failing: still one box
    EXPECT_EQ(s.save->WritesStarted(), 2u);
    EXPECT_EQ(s.box.shown.size(), 1u);

    s.dir.failWrites.clear();
    s.db.Vocabulary.AddWord("KEY", "Noun", "22");
    s.save->Check();
    EXPECT_EQ(s.dir.files.at("Project.vcb"), "LAMP 20 Noun\r\nOIL 21 Noun\r\nKEY 22 Noun\r\n");
    // After a success, a new failure is news again.
    s.dir.failWrites["Project.vcb"] = true;
    s.db.Vocabulary.AddWord("BOX", "Noun", "23");
    s.save->Check();
    EXPECT_EQ(s.box.shown.size(), 2u);
}

// The desktop offers a copy elsewhere with a failure, in a box of its own making; what a held
// save would have written waits, and nothing of it reaches the folder.
TEST(BackgroundSave, AFailureGoesToItsReportAndAHeldSaveWritesNothing) {
    Saving s;
    std::vector<std::string> reported;
    s.save->OnFailure([&reported](const std::string& text) { reported.push_back(text); });
    s.dir.failWrites["Project.vcb"] = true;
    s.db.Vocabulary.AddWord("LAMP", "Noun", "20");
    s.save->Check();
    EXPECT_TRUE(s.box.shown.empty());
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].find("Project.vcb could not be saved while you work."), 0u);

    s.dir.failWrites.clear();
    s.save->SetHeld(true);
    s.db.Settings.MaxWeight = 4;
    s.save->Check();
    EXPECT_TRUE(s.dir.writeLog.empty());
    s.save->SetHeld(false);
    s.save->Check();  // the failed vocabulary waits for its next change, as without a report
    EXPECT_EQ(s.dir.writeLog, std::vector<std::string>{"PROJECT.MSC"});
}

TEST(BackgroundSave, ADamagedFileIsKeptAsBakBeforeItsFirstWriteOnly) {
    MemoryProjectDir dir;
    const std::string damaged("\x01\x00hi\x1A\x02", 6);
    dir.files["Project.Msg"] = damaged;
    FakeMessageBox box;
    GameDatabase db;
    ProjectSession session(db, dir, box);
    session.LoadAll();
    BackgroundSave save(session, dir, box, nullptr, false);
    save.Baseline();
    save.Check();
    EXPECT_FALSE(dir.files.count("Project.Msg.bak"));  // unchanged: not written yet

    db.Messages.MessageList.push_back({2, "new"});
    save.Check();
    EXPECT_EQ(dir.files.at("Project.Msg.bak"), damaged);
    db.Messages.MessageList.push_back({3, "newer"});
    save.Check();
    ASSERT_TRUE(session.SaveAll());  // the close: the .bak still holds the original
    EXPECT_EQ(dir.files.at("Project.Msg.bak"), damaged);
    EXPECT_NE(dir.files.at("Project.Msg").find("newer"), std::string::npos);
}

TEST(BackgroundSave, WhatATestGameChangesWaitsForTheClose) {
    Saving s;
    s.db.Settings.MaxObjects = 4;  // the author's change before playing goes first
    s.save->PausePlay();
    EXPECT_EQ(s.dir.writeLog, std::vector<std::string>{"PROJECT.MSC"});
    s.db.Settings.MaxObjects = 5;  // ABILITY during the game
    s.save->Check();
    s.save->ResumeAfterPlay();
    s.save->Check();
    EXPECT_EQ(s.dir.writeLog.size(), 1u);
    EXPECT_EQ(s.dir.files.at("PROJECT.MSC")[2], 4);

    s.db.Vocabulary.AddWord("LAMP", "Noun", "20");  // a later edit elsewhere
    s.save->Check();
    EXPECT_EQ(s.dir.writeLog.back(), "Project.vcb");
    EXPECT_EQ(s.dir.files.at("PROJECT.MSC")[2], 4);
    ASSERT_TRUE(s.session.SaveAll());
    EXPECT_EQ(s.dir.files.at("PROJECT.MSC")[2], 5);
}

TEST(BackgroundSave, TheWorkerThreadWritesAndFinishDeliversItsResults) {
    Saving s(true);
    s.dir.failWrites["Project.Loc"] = true;
    s.db.Locations.AddLocation(1, "A room.", ExitArray{});
    s.db.Vocabulary.AddWord("LAMP", "Noun", "20");
    s.save->Check();
    s.save->Finish();
    EXPECT_EQ(s.dir.files.at("Project.vcb"), "LAMP 20 Noun\r\n");
    ASSERT_EQ(s.box.shown.size(), 1u);
    EXPECT_NE(s.box.shown[0].text.find("Project.Loc"), std::string::npos);
    s.db.Vocabulary.AddWord("OIL", "Noun", "21");
    s.save->Check();  // finished: the shutdown's own writes take over
    EXPECT_EQ(s.dir.files.at("Project.vcb"), "LAMP 20 Noun\r\n");
}

// A directory whose writes wait until the test lets them go.
class GateDir final : public testing::ForwardingDir {
  public:
    bool Write(const std::string& name, const std::string& bytes, std::string& error) override {
        std::unique_lock lock(mutex);
        cv.wait(lock, [this] { return open; });
        return inner.Write(name, bytes, error);
    }
    void Open() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        cv.notify_all();
    }
    std::mutex mutex;
    std::condition_variable cv;
    bool open = false;
};

// Changed and changed back while the first write is still under way: the file must end up
// with what the store holds, not with the content in between.
TEST(BackgroundSave, AChangeUndoneWhileItsWriteRunsIsWrittenToo) {
    GateDir dir;
    FakeMessageBox box;
    GameDatabase db;
    ProjectSession session(db, dir, box);
    dir.Open();
    session.LoadAll();
    dir.open = false;
    BackgroundSave save(session, dir, box, nullptr, true);
    save.Baseline();
    db.Settings.MaxWeight = 9;
    save.Check();  // the write of 9 waits at the gate
    db.Settings.MaxWeight = 0;
    save.Check();
    dir.Open();
    save.Finish();
    EXPECT_EQ(dir.inner.files.at("PROJECT.MSC"), std::string(6, '\0'));
    EXPECT_EQ(save.WritesStarted(), 2u);
}

// Two writes of a damaged file handed over before the first has ended: only the first keeps the
// .bak, so the .bak still holds the original and not the first write's content.
TEST(BackgroundSave, TheBakOfADamagedFileIsMadeOnceWhileWritesQueue) {
    GateDir dir;
    const std::string damaged("\x01\x00hi\x1A\x02", 6);
    dir.inner.files["Project.Msg"] = damaged;
    FakeMessageBox box;
    GameDatabase db;
    ProjectSession session(db, dir, box);
    dir.Open();
    session.LoadAll();
    dir.open = false;
    BackgroundSave save(session, dir, box, nullptr, true);
    save.Baseline();
    db.Messages.MessageList.push_back({2, "new"});
    save.Check();
    db.Messages.MessageList.push_back({3, "newer"});
    save.Check();  // the first write still waits at the gate
    dir.Open();
    save.Finish();
    EXPECT_EQ(dir.inner.files.at("Project.Msg.bak"), damaged);
    EXPECT_NE(dir.inner.files.at("Project.Msg").find("newer"), std::string::npos);
    EXPECT_FALSE(session.LoadFailed(ProjectFile::Messages));
}

}  // namespace
}  // namespace vm
