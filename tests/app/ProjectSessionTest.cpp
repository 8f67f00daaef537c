/*
 * Checks how a session loads the seven project files into the stores of a GameDatabase and writes
 * them back, down to exact bytes, file names, write order and box texts. A typical test plants
 * files in a folder, loads, looks at the stores and boxes, then saves and looks at the folder.
 * What the load found steers the save: a damaged file is backed up first, an existing spelling is
 * kept, and something that is not a file is not written over. Memory folders serve for exact
 * control, temporary disk folders for real renames and pipes, and TwoStepDir logs the two halves
 * of a write.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "app/ProjectSession.h"
#include "fakes/Fakes.h"
#include "fakes/FaultyFileCalls.h"
#include "fakes/ForwardingDir.h"
#include "platform/ProjectDir.h"

namespace vm {
namespace {

using testing::FakeMessageBox;

// The session works on the other three members, so it is declared last: it is built after them and
// destroyed before them.
struct Session {
    MemoryProjectDir dir;
    FakeMessageBox box;
    GameDatabase db;
    ProjectSession session{db, dir, box};
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ProjectSession, EmptyDirectoryStartsEmptyAndWritesAllSevenFiles) {
    Session s;
    EXPECT_TRUE(s.session.LoadAll());
    // Loading alone has already written this file: when Project.Int is missing, the default
    // messages are both put in the store and saved.
    EXPECT_EQ(s.dir.files.at("Project.Int"), MGameIntMessage::DefaultFile());
    EXPECT_EQ(s.db.IntMessages.Count(), 53);
    EXPECT_EQ(s.db.Vocabulary.Count() + s.db.Locations.Count() + s.db.Objects.Count() +
                  s.db.Tables.Count(),
              0);
    EXPECT_TRUE(s.box.shown.empty());

    // Drops the write of the default Project.Int during the load, so the log holds only what
    // SaveAll does.
    s.dir.writeLog.clear();
    EXPECT_TRUE(s.session.SaveAll());
    // This is the save order that the tests on failures and on two-step writes rely on as well.
    // Files are written even when their store is empty.
    EXPECT_EQ(s.dir.writeLog,
              (std::vector<std::string>{"Project.Tab", "Project.Int", "Project.Obj", "Project.Msg",
                                        "Project.Loc", "Project.vcb", "PROJECT.MSC"}));
    // Three 16-bit settings, all 0, make six zero bytes.
    EXPECT_EQ(s.dir.files.at("PROJECT.MSC"), std::string(6, '\0'));
    for (const char* empty :
         {"Project.Tab", "Project.Obj", "Project.Msg", "Project.Loc", "Project.vcb"})
        EXPECT_EQ(s.dir.files.at(empty), "") << empty;
}

TEST(ProjectSession, AnExistingFileKeepsItsSpellingAndAnEmptyIntFileStaysEmpty) {
    Session s;
    s.dir.files["Project.Vcb"] = "NORTH 1 Noun\r\n";
    // An empty file is not a missing one: the defaults are for a missing Project.Int only, so a
    // game that has no internal messages keeps none.
    s.dir.files["PROJECT.INT"] = "";
    ASSERT_TRUE(s.session.LoadAll());
    EXPECT_EQ(s.db.IntMessages.Count(), 0);
    ASSERT_TRUE(s.session.SaveAll());
    // Saving under the standard spelling would leave two vocabulary files side by side.
    EXPECT_EQ(s.dir.files.count("Project.vcb"), 0u);
    EXPECT_EQ(s.dir.files.at("Project.Vcb"), "NORTH 1 Noun\r\n");
    EXPECT_EQ(s.dir.files.at("PROJECT.INT"), "");
}

TEST(ProjectSession, ShortSettingsFileIsReportedOnceAndKeptAsBackup) {
    Session s;
    // The length is given because the text holds zero bytes; without it the string would end after
    // the first byte. 05 00 reads as StartLocation 5 and 07 00 as MaxObjects 7, while the two
    // bytes of MaxWeight are missing, so it stays 0.
    s.dir.files["PROJECT.MSC"] = std::string("\x05\x00\x07\x00", 4);
    EXPECT_FALSE(s.session.LoadAll());
    ASSERT_EQ(s.box.shown.size(), 1u);
    const auto& box = s.box.shown[0];
    EXPECT_EQ(box.icon, MsgIcon::Warning);
    EXPECT_TRUE(Contains(box.text, "PROJECT.MSC could not be read completely")) << box.text;
    EXPECT_TRUE(Contains(box.text, "4 bytes")) << box.text;
    EXPECT_TRUE(Contains(box.text, "PROJECT.MSC.bak")) << box.text;
    EXPECT_EQ(s.db.Settings.StartLocation, 5);
    EXPECT_EQ(s.db.Settings.MaxObjects, 7);
    EXPECT_EQ(s.db.Settings.MaxWeight, 0);
    // The rest of start-up went on.
    EXPECT_EQ(s.db.IntMessages.Count(), 53);

    // The first save after a damaged load copies the four bytes to the .bak and only then writes
    // all six.
    ASSERT_TRUE(s.session.SaveAll());
    EXPECT_EQ(s.dir.files.at("PROJECT.MSC.bak"), std::string("\x05\x00\x07\x00", 4));
    EXPECT_EQ(s.dir.files.at("PROJECT.MSC"), std::string("\x05\x00\x07\x00\x00\x00", 6));
    // A second save does not replace the backup with the rewritten file.
    s.dir.files["PROJECT.MSC.bak"] = "original";
    // The backup belongs to the load and is made once. Made again, it would replace the damaged
    // original with the repaired file and lose the only copy.
    ASSERT_TRUE(s.session.SaveAll());
    EXPECT_EQ(s.dir.files.at("PROJECT.MSC.bak"), "original");
}

// A second damaged load keeps the first one's backup and says where its own copy goes.
TEST(ProjectSession, ASecondDamagedLoadKeepsTheEarlierBackup) {
    Session s;
    s.dir.files["PROJECT.MSC"] = std::string("\x05\x00\x07\x00", 4);
    s.dir.files["PROJECT.MSC.bak"] = "the first damaged file";
    EXPECT_FALSE(s.session.LoadAll());
    ASSERT_EQ(s.box.shown.size(), 1u);
    // The last dot ends the sentence; the name is PROJECT.MSC.bak.1, the next free one because
    // .bak is taken.
    EXPECT_TRUE(Contains(s.box.shown[0].text, "is kept as PROJECT.MSC.bak.1."))
        << s.box.shown[0].text;
    ASSERT_TRUE(s.session.SaveAll());
    EXPECT_EQ(s.dir.files.at("PROJECT.MSC.bak"), "the first damaged file");
    EXPECT_EQ(s.dir.files.at("PROJECT.MSC.bak.1"), std::string("\x05\x00\x07\x00", 4));
}

TEST(ProjectSession, DamagedStoreKeepsCompleteRecordsAndSaysHowFarItGot) {
    Session s;
    // The first record is complete: number 1 in two bytes, an empty text ended by 1A, and 28 more
    // bytes, 31 in all. The second has number 2 and the start of a text with no 1A, so the file
    // ends inside it.
    s.dir.files["Project.Loc"] =
        std::string("\x01\x00\x1A", 3) + std::string(28, '\0') + std::string("\x02\x00text", 6);
    s.dir.files["Project.Int"] = "1 one\r\nbad\r\n";
    EXPECT_FALSE(s.session.LoadAll());
    // Boxes come in load order, which puts Project.Loc before Project.Int; saving goes the other
    // way round.
    ASSERT_EQ(s.box.shown.size(), 2u);
    EXPECT_TRUE(Contains(s.box.shown[0].text, "Project.Loc")) << s.box.shown[0].text;
    EXPECT_TRUE(Contains(s.box.shown[0].text, "record 2")) << s.box.shown[0].text;
    EXPECT_TRUE(Contains(s.box.shown[0].text, "The 1 location read")) << s.box.shown[0].text;
    EXPECT_TRUE(Contains(s.box.shown[1].text, "Project.Int")) << s.box.shown[1].text;
    EXPECT_TRUE(Contains(s.box.shown[1].text, "line 2")) << s.box.shown[1].text;
    EXPECT_EQ(s.db.Locations.Count(), 1);
    EXPECT_EQ(s.db.IntMessages.Count(), 1);
    EXPECT_TRUE(s.session.LoadFailed(ProjectFile::Locations));
    EXPECT_FALSE(s.session.LoadFailed(ProjectFile::Objects));

    // Copied now because the save overwrites the file with the one complete record, which is 31
    // bytes long.
    const std::string original = s.dir.files.at("Project.Loc");
    ASSERT_TRUE(s.session.SaveAll());
    EXPECT_EQ(s.dir.files.at("Project.Loc.bak"), original);
    EXPECT_EQ(s.dir.files.at("Project.Loc").size(), 31u);
    EXPECT_EQ(s.dir.files.at("Project.Int"), "1 one\r\n");
    // A backup is made only for a file whose load failed.
    EXPECT_EQ(s.dir.files.count("Project.Obj.bak"), 0u);
}

// What a load skipped or cut makes the file count as not read completely: one box per file
// lists it (after the error when there was one), and the original is kept before it is rewritten.
TEST(ProjectSession, SkippedDataIsShownInOneBoxPerFileAndKeptAsBackup) {
    Session s;
    const std::string vocabulary = "NORTHEASTERN 1 Noun\rUP 70000 Noun\rDOWN 2 Noun\r";
    s.dir.files["Project.Vcb"] = vocabulary;
    s.dir.files["Project.Int"] = "1 one\r\n1 again\r\nbad\r\n";
    EXPECT_FALSE(s.session.LoadAll());
    ASSERT_EQ(s.box.shown.size(), 2u);
    EXPECT_EQ(s.box.shown[0],
              (testing::ShownBox{"Project.Vcb could not be read completely.\n\n"
                                 "1 word longer than 10 characters was cut to its first 10 (at "
                                 "line 1).\n"
                                 "1 word value outside 0 to 65535 was cut to its low 16 bits (at "
                                 "line 2).\n"
                                 "Everything else in Project.Vcb was read.\n\n"
                                 "Before Vellumark writes it again, the original Project.Vcb is "
                                 "kept as Project.Vcb.bak.",
                                 "Load Error", MsgIcon::Warning, MsgButtons::Ok}));
    EXPECT_EQ(s.box.shown[1].text,
              "Project.Int could not be read completely.\n\n"
              "line 3: the number 'bad' is not a valid whole number.\n\n"
              "The 1 internal message read before the error is kept.\n\n"
              "1 internal message whose number was already used was skipped (at line 2).\n\n"
              "Before Vellumark writes it again, the original Project.Int is kept as "
              "Project.Int.bak.");
    // Nothing stopped the reading of the vocabulary; the two cuts alone are enough to count it as
    // failed. Otherwise the save would replace the uncut original without a backup.
    EXPECT_TRUE(s.session.LoadFailed(ProjectFile::Vocabulary));
    EXPECT_FALSE(s.session.LoadFailed(ProjectFile::Objects));
    EXPECT_EQ(s.db.Vocabulary.Count(), 3);

    ASSERT_TRUE(s.session.SaveAll());
    EXPECT_EQ(s.dir.files.at("Project.Vcb.bak"), vocabulary);
    EXPECT_EQ(s.dir.files.at("Project.Vcb"),
              "NORTHEASTE 1 Noun\r\nUP 4464 Noun\r\nDOWN 2 Noun\r\n");
    EXPECT_EQ(s.dir.files.at("Project.Int"), "1 one\r\n");
}

TEST(ProjectSession, FailedSaveIsShownAndTheOtherFilesAreStillWritten) {
    Session s;
    ASSERT_TRUE(s.session.LoadAll());
    // The fault is named in lower case and still hits Project.Obj, since this folder matches fault
    // names without regard to case.
    s.dir.failWrites["project.obj"] = true;
    s.dir.writeLog.clear();
    EXPECT_FALSE(s.session.SaveAll());
    ASSERT_EQ(s.box.shown.size(), 1u);
    EXPECT_EQ(s.box.shown[0].title, "Save Error");
    EXPECT_TRUE(Contains(s.box.shown[0].text, "Project.Obj could not be written"));
    // The log lists the writes that worked, so one failure leaves six of the seven, and
    // PROJECT.MSC at the end shows that saving went on.
    EXPECT_EQ(s.dir.writeLog.size(), 6u);
    EXPECT_EQ(s.dir.writeLog.back(), "PROJECT.MSC");
}

TEST(ProjectSession, ABackupThatCannotBeMadeLeavesTheDamagedFileAlone) {
    Session s;
    // Message 1 is "hi", ended by 1A; the single byte after it is the start of a record that never
    // comes.
    s.dir.files["Project.Msg"] = std::string("\x01\x00hi\x1A\x02", 6);
    EXPECT_FALSE(s.session.Load(ProjectFile::Messages));
    s.dir.failWrites["Project.Msg.bak"] = true;
    // Without a backup the save has to stop before the file itself: writing it would drop the
    // sixth byte for good.
    EXPECT_FALSE(s.session.Save(ProjectFile::Messages));
    EXPECT_EQ(s.dir.files.at("Project.Msg"), std::string("\x01\x00hi\x1A\x02", 6));
    EXPECT_TRUE(Contains(s.box.shown.back().text, "Project.Msg.bak"));
}

TEST(ProjectSession, DefaultIntMessagesThatCannotBeWrittenAreStillUsedAndSavedLater) {
    Session s;
    s.dir.failWrites["Project.Int"] = true;
    // The result is false because the default file could not be made, but the messages are in the
    // store all the same, so the game can go on.
    EXPECT_FALSE(s.session.Load(ProjectFile::IntMessages));
    EXPECT_EQ(s.db.IntMessages.Count(), 53);
    ASSERT_EQ(s.box.shown.size(), 1u);
    EXPECT_TRUE(Contains(s.box.shown[0].text, "Project.Int"));
    s.dir.failWrites.clear();
    ASSERT_TRUE(s.session.Save(ProjectFile::IntMessages));
    EXPECT_EQ(s.dir.files.at("Project.Int"), MGameIntMessage::DefaultFile());
}

// On disk, failed writes are reported in shutdown order, the other files are still written, and
// a backup still comes before its file.
TEST(ProjectSession, FailedWritesOnDiskReportInShutdownOrder) {
    namespace fs = std::filesystem;
    const fs::path path = fs::temp_directory_path() / "vellumark-session-failed-writes";
    // Cleared at the start too, because a failed ASSERT leaves the test before the clean-up at its
    // end and the next run would find old files.
    fs::remove_all(path);
    fs::create_directories(path);
    std::ofstream(path / "Project.Msg", std::ios::binary) << std::string("\x01\x00hi\x1A\x02", 6);
    std::ofstream(path / "Project.Obj", std::ios::binary) << "";
    // Declared before dir, which makes its file calls through it and so must not outlive it.
    testing::FaultyFileCalls calls;
    DiskProjectDir dir(path, calls);
    FakeMessageBox box;
    GameDatabase db;
    ProjectSession session(db, dir, box);
    EXPECT_FALSE(session.LoadAll());  // the damaged Project.Msg
    box.shown.clear();
    calls.failRename = true;  // replacing these two files fails
    calls.failRenameOnto = {"Project.Loc", "Project.Tab"};
    EXPECT_FALSE(session.SaveAll());
    // Project.Tab comes before Project.Loc, as in the save order, and the files between and after
    // them are still written.
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_TRUE(Contains(box.shown[0].text, "Project.Tab could not be written"))
        << box.shown[0].text;
    EXPECT_TRUE(Contains(box.shown[1].text, "Project.Loc could not be written"))
        << box.shown[1].text;
    EXPECT_EQ(box.shown[1].title, "Save Error");
    std::string error;
    EXPECT_EQ(dir.Read("Project.Msg.bak", error).value(), std::string("\x01\x00hi\x1A\x02", 6));
    // Rewritten from the store: the complete message remains and the stray sixth byte is gone,
    // while the .bak still has all six.
    EXPECT_EQ(dir.Read("Project.Msg", error).value(), std::string("\x01\x00hi\x1A", 5));
    EXPECT_EQ(dir.Read("Project.Int", error).value(), MGameIntMessage::DefaultFile());
    EXPECT_EQ(dir.Read("PROJECT.MSC", error).value(), std::string(6, '\0'));
    // The file was not there before, and a replacement that fails must not leave one under its
    // name.
    EXPECT_FALSE(dir.Exists("Project.Loc"));
    fs::remove_all(path);
}

// What the load box promises for the damaged file depends on who loaded it: dump and play
// write nothing, so they must not speak of a .bak.
TEST(ProjectSession, TheLoadBoxSaysWhatThisProgramDoesWithTheDamagedFile) {
    const std::pair<SessionUse, const char*> cases[] = {
        {SessionUse::Desktop,
         "Before Vellumark writes it again, the original Project.Msg is kept "
         "as Project.Msg.bak."},
        {SessionUse::Resave,
         "Before resave rewrites it, the original Project.Msg is kept as "
         "Project.Msg.bak."},
        {SessionUse::ReadOnly, "Nothing is written: Project.Msg is left as it is."},
    };
    for (const auto& [use, ending] : cases) {
        MemoryProjectDir dir;
        dir.files["Project.Msg"] = std::string("\x01\x00hi\x1A\x02", 6);
        FakeMessageBox box;
        GameDatabase db;
        // The other tests leave out the last argument and get the wording for Desktop.
        ProjectSession session(db, dir, box, use);
        EXPECT_FALSE(session.Load(ProjectFile::Messages));
        ASSERT_EQ(box.shown.size(), 1u);
        const std::string& text = box.shown[0].text;
        // Compares just the end of the text, as long as the expected ending. A text shorter than
        // that makes substr throw, which fails the test as well.
        EXPECT_EQ(text.substr(text.size() - std::string(ending).size()), ending) << text;
    }
}

// Each project file name is one file on disk: one spelling is read and written back as it is;
// of several, the newest is used, the others left untouched, and one box names them all.
TEST(ProjectSession, ANameResolvesToOneFileWhateverItsSpelling) {
    struct Case {
        std::vector<std::pair<std::string, int64_t>> files;  // spelling, modification time
        std::string used;
        bool box;
    };
    // With no file the standard spelling is used, and with one file its own. With several the
    // latest time wins and not the standard spelling or the order: of 5, 9 and 7, the file with 9
    // is read.
    const Case cases[] = {
        {{}, "Project.vcb", false},
        {{{"Project.Vcb", 5}}, "Project.Vcb", false},
        {{{"PROJECT.VCB", 5}}, "PROJECT.VCB", false},
        {{{"Project.Vcb", 9}, {"Project.vcb", 5}}, "Project.Vcb", true},
        {{{"Project.Vcb", 5}, {"Project.vcb", 9}, {"project.vcb", 7}}, "Project.vcb", true},
    };
    for (const Case& c : cases) {
        Session s;
        // Each file holds one word named after its time, to tell which one was read.
        auto content = [](int64_t time) { return "T" + std::to_string(time) + " 1 Noun\r\n"; };
        std::string usedWord;
        for (const auto& [name, time] : c.files) {
            s.dir.files[name] = content(time);
            s.dir.modified[name] = time;
            if (name == c.used) usedWord = "T" + std::to_string(time);
        }
        s.session.Load(ProjectFile::Vocabulary);
        EXPECT_EQ(s.session.FileName(ProjectFile::Vocabulary), c.used);
        // With no files the store is empty and there is no first word to look at.
        if (!c.files.empty()) {
            EXPECT_EQ(s.db.Vocabulary.WordAt(0).Word, usedWord);
        }
        ASSERT_EQ(s.box.shown.size(), c.box ? 1u : 0u) << c.used;
        if (c.box) {
            const std::string& text = s.box.shown[0].text;
            for (const auto& [name, time] : c.files)
                EXPECT_NE(text.find("    " + name + " (changed "), std::string::npos) << text;
            EXPECT_NE(text.find("Vellumark reads " + c.used + ", the newest"), std::string::npos)
                << text;
        }
        s.db.Vocabulary.AddWord("LAMP", "Noun", "20");
        ASSERT_TRUE(s.session.Save(ProjectFile::Vocabulary));
        // One write, to the file that was read. The other spellings are neither updated nor
        // removed.
        EXPECT_EQ(s.dir.writeLog, std::vector<std::string>{c.used});
        // The save adds no further spelling. Only the case without files ends with one more than
        // it began with, hence the minimum of 1.
        EXPECT_EQ(s.dir.files.size(), std::max<size_t>(c.files.size(), 1)) << c.used;
        for (const auto& [name, time] : c.files) {
            if (name != c.used) {
                EXPECT_EQ(s.dir.files.at(name), content(time));
            }
        }
    }
}

// The .bak of a damaged file is named after the file that was read.
TEST(ProjectSession, ADamagedFileOfSeveralSpellingsGetsItsOwnBak) {
    Session s;
    s.dir.files["Project.Vcb"] = "OLD 1 Noun\r\n";
    s.dir.modified["Project.Vcb"] = 1;
    // The newer file is the damaged one, so the backup has to be called Project.vcb.bak. Naming it
    // after the other spelling would tie it to a file that is whole.
    s.dir.files["Project.vcb"] = "NEW 1 Noun\r\nbroken\r\n";
    s.dir.modified["Project.vcb"] = 2;
    EXPECT_FALSE(s.session.Load(ProjectFile::Vocabulary));
    ASSERT_TRUE(s.session.Save(ProjectFile::Vocabulary));
    EXPECT_EQ(s.dir.files.at("Project.vcb.bak"), "NEW 1 Noun\r\nbroken\r\n");
    EXPECT_EQ(s.dir.files.at("Project.Vcb"), "OLD 1 Noun\r\n");
    EXPECT_EQ(s.dir.files.count("Project.Vcb.bak"), 0u);
}

// A folder or pipe under a project file's name is reported at start-up, its store works in
// memory, and nothing is ever written over it; the other files are unaffected.
TEST(ProjectSession, SomethingThatIsNotAFileIsReportedAndNeverWrittenOver) {
    Session s;
    // The second entry has a lower-case name: what blocks a project file is found under another
    // spelling too, and the box shows the spelling found.
    s.dir.specials["Project.Loc"] = {"Project.Loc", EntryKind::Directory, "a folder", 0};
    s.dir.specials["project.int"] = {"project.int", EntryKind::Other, "a named pipe", 0};
    EXPECT_FALSE(s.session.LoadAll());
    ASSERT_EQ(s.box.shown.size(), 2u);
    EXPECT_EQ(s.box.shown[0].title, "Load Error");
    EXPECT_NE(s.box.shown[0].text.find("Project.Loc is a folder, not a file."), std::string::npos)
        << s.box.shown[0].text;
    EXPECT_NE(s.box.shown[1].text.find("project.int is a named pipe, not a file."),
              std::string::npos)
        << s.box.shown[1].text;
    // A pipe in the place of Project.Int is treated like a missing file as far as the store goes:
    // the defaults are used, but in memory only.
    EXPECT_EQ(s.db.IntMessages.Count(), 53);  // the game can still be played
    EXPECT_FALSE(s.session.CanSave(ProjectFile::Locations));

    s.box.shown.clear();
    s.dir.writeLog.clear();
    EXPECT_FALSE(s.session.SaveAll());
    // Five of the seven: Project.Int and Project.Loc are left out, and their neighbours keep their
    // places in the order.
    EXPECT_EQ(s.dir.writeLog, (std::vector<std::string>{"Project.Tab", "Project.Obj", "Project.Msg",
                                                        "Project.vcb", "PROJECT.MSC"}));
    ASSERT_EQ(s.box.shown.size(), 2u);
    // At saving Project.Int comes before Project.Loc, so its box is now the first, while it was
    // the second at loading.
    EXPECT_NE(s.box.shown[0].text.find("project.int was not written"), std::string::npos);
    EXPECT_EQ(s.dir.specials.size(), 2u);
}

// The same on a real folder: a folder and a named pipe where files belong, two spellings of
// the vocabulary of which the newer is used, and nothing else touched.
TEST(ProjectSession, OnDiskEachNameIsOneFileAndNonFilesAreLeftAlone) {
    namespace fs = std::filesystem;
    const fs::path path = fs::temp_directory_path() / "vellumark-session-names";
    fs::remove_all(path);
    fs::create_directories(path / "Project.Loc");
    // Opening a pipe for reading in the usual way waits for a writer, and there is none here. The
    // session therefore has to look at the kind of entry before it opens it, or this test would
    // hang.
    ASSERT_EQ(::mkfifo((path / "Project.Tab").c_str(), 0600), 0);
    std::ofstream(path / "Project.Vcb", std::ios::binary) << "OLD 1 Noun\r\n";
    // Both spellings can exist side by side only on a file system that tells upper from lower
    // case.
    std::ofstream(path / "Project.vcb", std::ios::binary) << "NEW 1 Noun\r\n";
    // The two files are written moments apart and could carry the same time, so one is set back an
    // hour to make clear which is newer.
    fs::last_write_time(path / "Project.Vcb",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    DiskProjectDir dir(path);
    FakeMessageBox box;
    GameDatabase db;
    ProjectSession session(db, dir, box);
    EXPECT_FALSE(session.LoadAll());
    EXPECT_EQ(db.Vocabulary.WordAt(0).Word, "NEW");
    ASSERT_EQ(box.shown.size(), 3u);  // the two spellings, the folder, the pipe
    db.Vocabulary.AddWord("LAMP", "Noun", "20");
    // False because of the folder and the pipe; the files that can be written, the vocabulary
    // among them, are written all the same.
    EXPECT_FALSE(session.SaveAll());
    std::string error;
    EXPECT_EQ(dir.Read("Project.vcb", error).value(), "NEW 1 Noun\r\nLAMP 20 Noun\r\n");
    std::ifstream old(path / "Project.Vcb", std::ios::binary);
    std::string oldText((std::istreambuf_iterator<char>(old)), {});
    EXPECT_EQ(oldText, "OLD 1 Noun\r\n");
    EXPECT_TRUE(fs::is_directory(path / "Project.Loc"));
    EXPECT_TRUE(fs::is_fifo(path / "Project.Tab"));
    EXPECT_TRUE(fs::exists(path / "Project.Obj"));
    fs::remove_all(path);
}

// A folder whose two-step writes are logged half by half ("begin", "commit"; a whole write is
// "write"), with faults to order in either half.
class TwoStepDir final : public testing::ForwardingDir {
  public:
    std::vector<std::string> log;
    std::set<std::string> readOnly;    // neither half begins
    std::set<std::string> failCommit;  // the commit fails
    std::string fullDiskFor;           // cannot begin while another write is begun
    // Writes begun and not yet committed. Only Commit lowers it, and fullDiskFor depends on it.
    int begun = 0;

    // Logged before the fault is checked, so a refused whole write still has its line in the log.
    // BeginWrite does the reverse, and a refused begin leaves no trace; the expected logs below
    // depend on this.
    bool Write(const std::string& name, const std::string& bytes, std::string& error) override {
        log.push_back("write " + name);
        if (readOnly.count(name)) {
            error = name + " is read-only";
            return false;
        }
        return inner.Write(name, bytes, error);
    }
    std::unique_ptr<PendingWrite> BeginWrite(const std::string& name, const std::string& bytes,
                                             std::string& error) override {
        // The disk counts as full only while another write is begun, as if the waiting bytes took
        // up the room. The same file can be begun or written once those are in place.
        if (readOnly.count(name) || (name == fullDiskFor && begun > 0)) {
            error = readOnly.count(name) ? name + " is read-only"
                                         : "cannot write " + name + ": No space left on device";
            return nullptr;
        }
        log.push_back("begin " + name);
        ++begun;
        return std::make_unique<Half>(*this, name, bytes);
    }

  private:
    // Keeps its own copy of the name and the bytes, so the commit writes what the store held when
    // the write was begun. It refers to the folder, which must outlive it.
    struct Half final : PendingWrite {
        Half(TwoStepDir& d, std::string n, std::string b)
            : dir(d), name(std::move(n)), bytes(std::move(b)) {}
        bool Commit(std::string& error) override {
            // Lowered before the fault is checked: a commit that fails also ends its write and
            // frees the room.
            --dir.begun;
            dir.log.push_back("commit " + name);
            if (dir.failCommit.count(name)) {
                error = "cannot write " + name + ": Input/output error";
                return false;
            }
            return dir.inner.Write(name, bytes, error);
        }
        TwoStepDir& dir;
        std::string name, bytes;
    };
};

// Shutdown begins every file in its order and puts them in place in the same order at the end;
// a damaged file's .bak is copied before its write is begun, and a load finishes what was begun
// before it reads.
TEST(ProjectSession, SavesAreBegunInOrderAndPutInPlaceInTheSameOrder) {
    TwoStepDir dir;
    const std::string damaged("\x01\x00hi\x1A\x02", 6);
    dir.inner.files["Project.Msg"] = damaged;
    FakeMessageBox box;
    GameDatabase db;
    ProjectSession session(db, dir, box);
    EXPECT_FALSE(session.LoadAll());
    dir.log.clear();
    EXPECT_TRUE(session.SaveAll());
    // The damaged file's .bak is made before its write is begun, so that all seven still go
    // in place as one save.
    EXPECT_EQ(dir.log, (std::vector<std::string>{
                           "begin Project.Tab", "begin Project.Int", "begin Project.Obj",
                           "write Project.Msg.bak", "begin Project.Msg", "begin Project.Loc",
                           "begin Project.vcb", "begin PROJECT.MSC", "commit Project.Tab",
                           "commit Project.Int", "commit Project.Obj", "commit Project.Msg",
                           "commit Project.Loc", "commit Project.vcb", "commit PROJECT.MSC"}));
    EXPECT_EQ(dir.inner.files.at("Project.Msg.bak"), damaged);
    EXPECT_EQ(dir.inner.files.at("Project.Msg"), std::string("\x01\x00hi\x1A", 5));

    db.Vocabulary.AddWord("LAMP", "Noun", "20");
    ASSERT_TRUE(session.StartSave(ProjectFile::Vocabulary));
    // StartSave has succeeded, but the file still has the empty content of the save before; the
    // new word waits for the commit.
    EXPECT_EQ(dir.inner.files.at("Project.vcb"), "");
    // If the load read first, it would find the empty file and replace the store that holds the
    // new word. The commit as the last log line and the count of 1 show the right order.
    EXPECT_TRUE(session.Load(ProjectFile::Vocabulary));
    EXPECT_EQ(dir.log.back(), "commit Project.vcb");
    EXPECT_EQ(db.Vocabulary.WordCount(), 1);
}

// The boxes come in shutdown order whichever half failed, and a file that finds the disk full
// while the others are still begun is written once they are in place.
TEST(ProjectSession, FailuresOfEitherHalfAreShownInShutdownOrder) {
    TwoStepDir dir;
    FakeMessageBox box;
    GameDatabase db;
    ProjectSession session(db, dir, box);
    ASSERT_TRUE(session.LoadAll());
    // Gives Project.Obj some content, so that the comparison at the end tells a written file from
    // an empty one.
    db.Objects.Add(1, 0, 0, 0, 0, 0, "lamp", "A lamp.", false, false, false, 0, "");
    dir.log.clear();
    dir.failCommit = {"Project.Tab", "Project.Loc"};
    dir.readOnly = {"Project.Msg"};
    // With Tab and Int begun, Project.Obj cannot begin. The two are committed, which brings the
    // count to 0, and Obj is then written whole. After Project.Msg is refused, the last three are
    // begun and committed as a group of their own.
    dir.fullDiskFor = "Project.Obj";
    EXPECT_FALSE(session.SaveAll());
    // Tab fails at its commit, Msg because it is read-only, and Loc at a later commit. Project.Obj
    // gets no box, because its second attempt worked.
    ASSERT_EQ(box.shown.size(), 3u);
    EXPECT_TRUE(Contains(box.shown[0].text, "Project.Tab could not be written"));
    EXPECT_TRUE(Contains(box.shown[1].text,
                         "Project.Msg could not be written.\n\n"
                         "Project.Msg is read-only."));
    EXPECT_TRUE(Contains(box.shown[2].text, "Project.Loc could not be written"));
    EXPECT_EQ(dir.log, (std::vector<std::string>{
                           "begin Project.Tab", "begin Project.Int", "commit Project.Tab",
                           "commit Project.Int", "write Project.Obj", "write Project.Msg",
                           "begin Project.Loc", "begin Project.vcb", "begin PROJECT.MSC",
                           "commit Project.Loc", "commit Project.vcb", "commit PROJECT.MSC"}));
    EXPECT_EQ(dir.inner.files.at("Project.Obj"), db.Objects.Save());
    // Its commit failed, so nothing may have appeared under its name.
    EXPECT_EQ(dir.inner.files.count("Project.Tab"), 0u);
}

}  // namespace
}  // namespace vm
