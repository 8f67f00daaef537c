// Spell checking of the texts the player reads, through Debian's hunspell library and its
// dictionaries (/usr/share/hunspell): the one place that talks to it. The game's vocabulary
// words, the words of its object names and the author's own word list (Project.words, beside
// the project files) count as known words. Texts and words are the game's own bytes
// (Windows-1252); hunspell is spoken to in UTF-8.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "authoring/Find.h"
#include "database/GameDatabase.h"

namespace vm::spell {

// The author's own word list: UTF-8 text, one word a line, any line end (LF, CR LF or CR), a
// byte order mark at the start skipped, blank lines and surrounding blanks ignored.
inline constexpr const char* WordListFileName = "Project.words";
// Where Debian installs hunspell's dictionaries, and the one used unless another is chosen.
inline constexpr const char* DictionaryFolder = "/usr/share/hunspell";
inline constexpr const char* DefaultLanguage = "en_US";
// How many suggestions a misspelt word gets at most.
inline constexpr size_t MaxSuggestions = 3;

// The languages whose dictionaries lie in `folder` (NAME.aff beside NAME.dic), sorted.
std::vector<std::string> InstalledLanguages(const std::filesystem::path& folder = DictionaryFolder);
// "en_US, de_DE": the languages for a message; "none" when there is none.
std::string LanguageList(const std::vector<std::string>& languages);
// The language to check with: `wanted` when its dictionary is among `installed`; otherwise
// DefaultLanguage, with `note` saying so ("The dictionary for fr_FR is not installed; English
// (en_US) is used instead."). An empty `wanted` is the default, without a note.
std::string ChooseLanguage(const std::string& wanted, const std::vector<std::string>& installed,
                           std::string& note);

class Dictionary {
  public:
    // The dictionary of `language` ("en_US": en_US.aff and en_US.dic in `folder`); nullptr
    // with `error` set when it is not there or cannot be read.
    static std::unique_ptr<Dictionary> Open(std::string& error,
                                            const std::string& language = DefaultLanguage,
                                            const std::filesystem::path& folder = DictionaryFolder);
    ~Dictionary();
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    // A word of the game's bytes counted as known in any case (a vocabulary word, a word of the
    // author's list).
    void AddKnown(std::string_view gameWord);
    // The vocabulary's words and the words of every object's short name.
    void AddGameWords(const GameDatabase& db);

    // Forgets the known words added (the dictionary's own stay), so that they can be read
    // afresh from a game that has changed.
    void ClearKnown() { known_.clear(); }

    // Whether a word (game bytes, as EachWord splits it) is spelt right.
    bool Known(std::string_view gameWord) const;
    // Up to `max` spellings hunspell suggests, each one the game's character set can hold.
    std::vector<std::string> Suggest(std::string_view gameWord, size_t max = MaxSuggestions) const;

  private:
    explicit Dictionary(void* handle) : handle_(handle) {}
    void* handle_;                           // the Hunhandle
    std::unordered_set<std::string> known_;  // in the game's capitals
};

// Each word of one line of a text as a reader splits it: letters, with an apostrophe (' or ’)
// between letters keeping a word whole ("can't", "keeper's"); words holding a digit ("A23",
// "2nd") and single letters are skipped, hyphens split. `column` is the byte offset in `line`.
void EachWord(std::string_view line, const std::function<void(size_t column, std::string_view)>& f);

struct Misspelling {
    find::Where where = find::Where::Message;  // Location, Object*, Message or IntMessage
    uint16_t number = 0;
    uint32_t line = 0;                     // from 1
    size_t column = 0;                     // bytes into the line
    std::string word;                      // game bytes
    std::vector<std::string> suggestions;  // game bytes
};

// Every misspelt word of every text the player reads, in the order of Find's results: location
// texts, object names, present strings and descriptions, messages, internal messages. A word is
// looked up (and suggested for) once however often it occurs. Stops when `cancel` is set.
std::vector<Misspelling> CheckSpelling(const GameDatabase& db, const Dictionary& dictionary,
                                       const std::atomic<bool>* cancel = nullptr);

// The misspellings as the checker's notes (check "spelling"), e.g.
//   Project.Msg: message 12: note: line 2: "lantren" is not in the dictionary; did you mean
//   lantern, latent? [spelling]
std::vector<check::Diagnostic> SpellingDiagnostics(const GameDatabase& db,
                                                   const std::vector<Misspelling>& found);

// The author's word list read from its bytes: the words in the game's bytes; a line the game's
// character set cannot hold is passed over.
std::vector<std::string> ParseWordList(std::string_view bytes);
// Reads `folder`/Project.words into `dictionary`'s known words. A missing list is an empty
// one; false with `error` set when it is there but cannot be read (a folder, a link to
// nowhere, no permission).
bool LoadWordList(Dictionary& dictionary, const std::filesystem::path& folder, std::string& error);
// Appends a word (game bytes) to `folder`/Project.words through the safe writer, which never
// writes through a link; the list is kept as it was and ended with a line break first. A word
// already listed is not added again. False with `error` set when it cannot be written.
bool AddToWordList(const std::filesystem::path& folder, std::string_view gameWord,
                   std::string& error);

}  // namespace vm::spell
