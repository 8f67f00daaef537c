// Spell checking: how texts are split into words, what counts as known, the author's word
// list, and the planted misspellings of the sample game, every one of which is to be found.
#include <gtest/gtest.h>
#include <strings.h>
#include <unistd.h>

#include <iostream>
#include <random>
#include <set>

#include "GameFiles.h"
#include "authoring/Spelling.h"
#include "fakes/TestFiles.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using spell::Dictionary;

std::unique_ptr<Dictionary> English() {
    std::string error;
    auto d = Dictionary::Open(error);
    EXPECT_TRUE(d) << error;
    return d;
}

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> out;
    spell::EachWord(line, [&](size_t column, std::string_view w) {
        EXPECT_EQ(line.substr(column, w.size()), w);
        out.emplace_back(w);
    });
    return out;
}

TEST(SpellingTest, textsSplitIntoWordsAsAReaderSplitsThem) {
    using V = std::vector<std::string>;
    const std::pair<std::string, V> cases[] = {
        {"You can't see the keeper's lamp.", {"You", "can't", "see", "the", "keeper's", "lamp"}},
        // Numbers, codes and single letters are passed over; hyphens split.
        {"Take 2nd A23 key x-ray 40 a", {"Take", "key", "ray"}},
        // An apostrophe at a word's edge is a quote, not part of it; ’ is one too.
        {"'tis the dogs' \x92old\x92 don\x92t", {"tis", "the", "dogs", "old", "don\x92t"}},
        // Letters of the game's set beyond ASCII are letters.
        {"caf\xE9 na\xEFve", {"caf\xE9", "na\xEFve"}},
        {"", {}},
        {"... 12 -- ''", {}},
    };
    for (const auto& [line, words] : cases) EXPECT_EQ(Words(line), words) << line;
}

TEST(SpellingTest, theDictionaryTheGamesWordsAndTheAuthorsListAreKnown) {
    auto d = English();
    ASSERT_TRUE(d);
    for (const char* w : {"lantern", "Lantern", "LANTERN", "can't", "keeper's"})
        EXPECT_TRUE(d->Known(w)) << w;
    EXPECT_FALSE(d->Known("lantren"));
    const std::vector<std::string> s = d->Suggest("lantren");
    EXPECT_FALSE(s.empty());
    EXPECT_LE(s.size(), spell::MaxSuggestions);
    EXPECT_NE(std::find(s.begin(), s.end(), "lantern"), s.end());

    GameDatabase db;
    db.Vocabulary.AddWord("XYZZY", "Verb", "20");
    db.Objects.Add(1, 0, 0, 0, 1, 0, "a glowing Zorkmid", "", false, false, false, 0, "");
    for (const char* w : {"xyzzy", "Zorkmid", "frobozz"}) EXPECT_FALSE(d->Known(w)) << w;
    d->AddGameWords(db);
    d->AddKnown("Frobozz");
    for (const char* w : {"xyzzy", "XYZZY", "zorkmid", "Zorkmid's", "FROBOZZ"})
        EXPECT_TRUE(d->Known(w)) << w;
}

TEST(SpellingTest, theWordListIsReadWhateverItsLineEnds) {
    EXPECT_EQ(spell::ParseWordList("\xEF\xBB\xBFone\r\ntwo\rthree\n  four \n\n\tcaf\xC3\xA9"),
              (std::vector<std::string>{"one", "two", "three", "four", "caf\xE9"}));
    // A word the game's set cannot hold (U+2192), and bytes that are no UTF-8, are passed over.
    EXPECT_EQ(spell::ParseWordList("a\xE2\x86\x92z\nok\n\xFF\xFE\n"),
              (std::vector<std::string>{"ok"}));
}

class WordListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vellumark-words-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path List() const { return dir / spell::WordListFileName; }
    fs::path dir;
};

TEST_F(WordListTest, addingAWordAppendsItOnceThroughTheSafeWriter) {
    std::string error;
    ASSERT_TRUE(spell::AddToWordList(dir, "Zorkmid", error)) << error;
    EXPECT_EQ(testing::ReadFile(List()), "Zorkmid\n");
    // A list that ends without a line break, in CR LF: kept as it was, the word on a line of
    // its own, in UTF-8.
    testing::WriteFile(List(), "one\r\ntwo");
    ASSERT_TRUE(spell::AddToWordList(dir, "caf\xE9", error)) << error;
    ASSERT_TRUE(spell::AddToWordList(dir, "two", error)) << error;
    EXPECT_EQ(testing::ReadFile(List()), "one\r\ntwo\ncaf\xC3\xA9\n");

    auto d = English();
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->Known("zorkmid"));
    testing::WriteFile(List(), "Zorkmid\n");
    ASSERT_TRUE(spell::LoadWordList(*d, dir, error)) << error;
    EXPECT_TRUE(d->Known("zorkmid"));
    // No list is an empty one.
    fs::remove(List());
    EXPECT_TRUE(spell::LoadWordList(*d, dir, error)) << error;
}

TEST_F(WordListTest, aListThatIsALinkOrAFolderIsNeverWrittenThroughNorReadFromOutside) {
    const fs::path target = dir / "elsewhere.txt";
    testing::WriteFile(target, "kept\n");
    fs::create_symlink(target, List());
    std::string error;
    EXPECT_FALSE(spell::AddToWordList(dir, "word", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(testing::ReadFile(target), "kept\n");
    EXPECT_TRUE(fs::is_symlink(List()));
    auto d = English();
    ASSERT_TRUE(d);
    // A list that leads outside the game's folder is not read either.
    const fs::path outside = dir.string() + "-outside.txt";
    testing::WriteFile(outside, "zorkmid\n");
    fs::remove(List());
    fs::create_symlink(outside, List());
    error.clear();
    EXPECT_FALSE(spell::LoadWordList(*d, dir, error));
    EXPECT_NE(error.find("leads outside the game's folder"), std::string::npos) << error;
    EXPECT_FALSE(d->Known("zorkmid"));
    fs::remove(outside);
    fs::remove(List());
    fs::create_directory(List());
    error.clear();
    EXPECT_FALSE(spell::LoadWordList(*d, dir, error));
    EXPECT_NE(error.find("is not a file"), std::string::npos) << error;
    EXPECT_FALSE(spell::AddToWordList(dir, "word", error));
}

TEST(SpellingTest, aMissingDictionarySaysWhereItWasLookedFor) {
    std::string error;
    EXPECT_FALSE(Dictionary::Open(error, "xx_XX"));
    EXPECT_NE(error.find("no dictionary for xx_XX in /usr/share/hunspell"), std::string::npos)
        << error;
}

TEST(SpellingTest, everyTextThePlayerReadsIsCheckedAndEachFindingPlaced) {
    GameDatabase db;
    db.Locations.AddLocation(3, "A dark rooom.", {});
    const std::string description = "Shiny.\r\nVery shinyy, this lampp.";
    // An object's name is a known word in every text.
    db.Objects.Add(2, 3, 0, 0, 1, 0, "a brass lampp", "There is a brass lampp here.", false, false,
                   false, static_cast<uint16_t>(description.size()), description);
    db.Messages.MessageList.push_back(
        {7, "Nothing happens.\r\nThe keeper's lanturn is lit, the rooom too."});
    db.IntMessages.AddMessage(1, "I dont understand.");
    auto d = English();
    ASSERT_TRUE(d);
    d->AddGameWords(db);
    const std::vector<spell::Misspelling> found = spell::CheckSpelling(db, *d);
    struct Place {
        find::Where where;
        uint16_t number;
        uint32_t line;
        size_t column;
        std::string word;
        bool operator==(const Place&) const = default;
    };
    std::vector<Place> places;
    for (const spell::Misspelling& m : found)
        places.push_back({m.where, m.number, m.line, m.column, m.word});
    using W = find::Where;
    EXPECT_EQ(places, (std::vector<Place>{{W::Location, 3, 1, 7, "rooom"},
                                          {W::ObjectDescription, 2, 2, 5, "shinyy"},
                                          {W::Message, 7, 2, 13, "lanturn"},
                                          {W::Message, 7, 2, 33, "rooom"},
                                          {W::IntMessage, 1, 1, 2, "dont"}}));
    // A word met twice is suggested for once, the same.
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[0].suggestions, found[3].suggestions);
    EXPECT_FALSE(found[2].suggestions.empty());

    const std::vector<check::Diagnostic> notes = spell::SpellingDiagnostics(db, found);
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_EQ(check::FormatDiagnostic(notes[2]),
              "Project.Msg: message 7: note: line 2: \"lanturn\" is not in the dictionary; did "
              "you mean " +
                  found[2].suggestions[0] + (found[2].suggestions.size() > 1 ? ", " : "") +
                  (found[2].suggestions.size() > 1 ? found[2].suggestions[1] : "") +
                  (found[2].suggestions.size() > 2 ? ", " + found[2].suggestions[2] : "") +
                  "? [spelling]");
    EXPECT_EQ(notes[1].file, ObjectsFileName);
    EXPECT_EQ(notes[1].kind, check::ElementKind::Object);
    EXPECT_EQ(notes[4].file, IntMessagesFileName);
    EXPECT_EQ(notes[2].word, "lanturn");
    EXPECT_NE(
        check::FormatJsonDiagnostic(notes[2]).find("\"word\": \"lanturn\", \"suggestions\": [\""),
        std::string::npos);
    // A set cancel stops before the next word.
    std::atomic<bool> cancel = true;
    EXPECT_TRUE(spell::CheckSpelling(db, *d, &cancel).empty());
}

// The sample game, its files found whatever the case of their names.
GameDatabase SampleGame() {
    const fs::path dir = fs::path(VM_SOURCE_DIR) / "examples" / "sample-game";
    testing::Files files;
    for (const auto& f : fs::directory_iterator(dir))
        for (const char* name :
             {SettingsFileName, VocabularyFileName, LocationsFileName, MessagesFileName,
              ObjectsFileName, IntMessagesFileName, TablesFileName})
            if (strcasecmp(f.path().filename().c_str(), name) == 0)
                files[name] = testing::ReadFile(f.path());
    GameDatabase db;
    EXPECT_TRUE(testing::LoadFiles(files, db));
    return db;
}

// 200 misspellings planted in the sample game's texts, each a real word of a text with one
// letter changed into a word that is not one (the dictionary and the game's words say so):
// every one is found where it was planted, and few of the words flagged are spelt right.
TEST(SpellingTest, everyPlantedMisspellingOfTheSampleGameIsFound) {
    GameDatabase db = SampleGame();
    auto d = English();
    ASSERT_TRUE(d);
    d->AddGameWords(db);
    // Every text the player reads, to plant in.
    std::vector<std::pair<find::Where, std::string*>> texts;
    std::vector<uint16_t> numbers;
    for (uint16_t i = 0; i < db.Locations.Count(); ++i) {
        GameLocation& l = db.Locations.LocationAt(i);
        texts.push_back({find::Where::Location, &l.Text});
        numbers.push_back(l.Number);
    }
    for (GameMessage& m : db.Messages.MessageList) {
        texts.push_back({find::Where::Message, &m.Text});
        numbers.push_back(m.Number);
    }
    for (uint16_t i = 0; i < db.Objects.Count(); ++i) {
        GameObject& o = *db.Objects.ObjectAt(i);
        texts.push_back({find::Where::ObjectDescription, &o.Description});
        numbers.push_back(o.Number);
    }
    // Where the correct words stand: a text, an offset into it, a length.
    struct Spot {
        size_t text, offset, length;
    };
    std::vector<Spot> spots;
    for (size_t t = 0; t < texts.size(); ++t) {
        const std::string& text = *texts[t].second;
        spell::EachWord(text, [&](size_t column, std::string_view w) {
            if (w.size() >= 4 && d->Known(w) && w.find('\'') == std::string_view::npos)
                spots.push_back({t, column, w.size()});
        });
    }
    ASSERT_GE(spots.size(), 300u);
    std::mt19937 random(28);
    std::shuffle(spots.begin(), spots.end(), random);
    // (text, offset) of each planted misspelling.
    std::set<std::pair<size_t, size_t>> planted;
    for (const Spot& s : spots) {
        if (planted.size() == 200) break;
        std::string& text = *texts[s.text].second;
        std::string word = text.substr(s.offset, s.length);
        const size_t at = 1 + random() % (word.size() - 1);
        for (int tries = 0; tries < 26; ++tries) {
            word[at] = static_cast<char>('a' + random() % 26);
            if (!d->Known(word)) break;
        }
        if (d->Known(word)) continue;
        text.replace(s.offset, s.length, word);
        planted.insert({s.text, s.offset});
    }
    ASSERT_EQ(planted.size(), 200u);

    // Back from (where, number, line, column) to (text, offset).
    const auto offsetOf = [&](size_t t, uint32_t line, size_t column) {
        const std::string& text = *texts[t].second;
        size_t start = 0;
        for (uint32_t l = 1; l < line; ++l) {
            start = text.find_first_of("\r\n", start);
            start += text.compare(start, 2, "\r\n") == 0 ? 2 : 1;
        }
        return start + column;
    };
    size_t flagged = 0, plantedFound = 0, spelledRight = 0;
    for (const spell::Misspelling& m : spell::CheckSpelling(db, *d)) {
        ++flagged;
        size_t t = 0;
        while (t < texts.size() && !(texts[t].first == m.where && numbers[t] == m.number)) ++t;
        if (t < texts.size() && planted.count({t, offsetOf(t, m.line, m.column)}))
            ++plantedFound;
        else
            ++spelledRight;  // a word of the game as its author wrote it
    }
    EXPECT_EQ(plantedFound, 200u);
    const double share = 100.0 * static_cast<double>(spelledRight) / static_cast<double>(flagged);
    std::cout << "Flagged " << flagged << " words, " << spelledRight << " of them spelt right ("
              << share << " %)\n";
    EXPECT_LT(share, 5.0);
}

// vellumark-cli check --spelling on a copy of the sample game: the notes in each format, the
// author's list taking a word away, and a list that cannot be read stopping the command.
TEST_F(WordListTest, checkSpellingAddsNotesInEveryFormat) {
    for (const auto& f :
         fs::directory_iterator(fs::path(VM_SOURCE_DIR) / "examples" / "sample-game"))
        if (f.is_regular_file()) fs::copy_file(f.path(), dir / f.path().filename());
    const auto check = [&](const std::string& args) {
        return testing::RunProgram(VM_CLI, dir, "check " + args);
    };
    const std::string note =
        "Project.Loc: location 1: note: line 1: \"grey\" is not in the dictionary; did you mean ";
    testing::CliRun r = check("");
    EXPECT_EQ(r.out.find("[spelling]"), std::string::npos) << r.out;
    r = check("--spelling");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(note), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Project.Obj: object 11, description: note: line 1: \"grey\""),
              std::string::npos);
    r = check("--spelling --format=json");
    EXPECT_NE(r.out.find("\"check\": \"spelling\", \"kind\": \"location\", \"number\": 1, "
                         "\"word\": \"grey\", \"suggestions\": [\""),
              std::string::npos)
        << r.out;
    r = check("--spelling --format=gcc");
    EXPECT_NE(r.out.find(": note: location 1: line 1: \"grey\""), std::string::npos) << r.out;
    r = check("--spelling --ignore=spelling");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("[spelling]"), std::string::npos) << r.out;

    // The dictionary chosen: an installed one checks as the default does; one that is not
    // installed, or without --spelling, is a usage error that names the installed ones.
    r = check("--spelling --language en_US");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(note), std::string::npos) << r.out;
    for (const char* wrong :
         {"--spelling --language xx_XX", "--spelling --language=../en_US", "--language en_US"}) {
        r = check(wrong);
        EXPECT_EQ(r.status, 2) << wrong;
        EXPECT_EQ(r.out, "") << wrong;
    }
    EXPECT_NE(r.err.find("--language chooses the dictionary of --spelling"), std::string::npos);
    r = check("--spelling --language xx_XX");
    EXPECT_NE(r.err.find("there is no dictionary for \"xx_XX\" in /usr/share/hunspell; "
                         "installed: "),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("en_US"), std::string::npos) << r.err;

    testing::WriteFile(List(), "lantern\r\nGrey");
    r = check("--spelling");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("[spelling]"), std::string::npos) << r.out;
    fs::remove(List());
    fs::create_directory(List());
    r = check("--spelling");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("vellumark-cli check: the spelling cannot be checked: "),
              std::string::npos)
        << r.err;
}

}  // namespace
// The dictionaries of a folder are the names with both files; a choice not among them falls
// back to English with a note.
TEST(SpellingLanguages, installedAreThoseWithBothFilesAndAMissingOneFallsBack) {
    const fs::path dir =
        fs::temp_directory_path() / ("vellumark-dictionaries-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "nl_NL.dic");  // a folder, not a dictionary
    fs::create_directories(dir / "nl_NL.aff");
    for (const char* name :
         {"en_US.aff", "en_US.dic", "de_DE.dic", "de_DE.aff", "fr_FR.dic", "it_IT.aff", "README"})
        testing::WriteFile(dir / name, "");
    const std::vector<std::string> installed = spell::InstalledLanguages(dir);
    EXPECT_EQ(installed, (std::vector<std::string>{"de_DE", "en_US"}));
    EXPECT_EQ(spell::LanguageList(installed), "de_DE, en_US");
    EXPECT_EQ(spell::LanguageList({}), "none");
    EXPECT_TRUE(spell::InstalledLanguages(dir / "nowhere").empty());
    std::string note;
    EXPECT_EQ(spell::ChooseLanguage("de_DE", installed, note), "de_DE");
    EXPECT_EQ(note, "");
    EXPECT_EQ(spell::ChooseLanguage("", installed, note), "en_US");
    EXPECT_EQ(note, "");
    EXPECT_EQ(spell::ChooseLanguage("fr_FR", installed, note), "en_US");
    EXPECT_EQ(note, "The dictionary for fr_FR is not installed; English (en_US) is used instead.");
    fs::remove_all(dir);
}

}  // namespace vm
