// Spell checking through hunspell's C interface: the dictionary, the words of the texts, the
// author's word list.
#include "authoring/Spelling.h"

#include <hunspell/hunspell.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include "authoring/FindMatch.h"
#include "platform/GameCharset.h"
#include "platform/ProjectDir.h"
#include "platform/SafeWrite.h"

namespace vm::spell {

namespace {

namespace fs = std::filesystem;

Hunhandle* Handle(void* h) {
    return static_cast<Hunhandle*>(h);
}

// The form in which known words are kept and looked up, so that capitals make no difference. Both
// sides have to go through it; Known also counts on it giving a capital "S".
std::string Fold(std::string_view word) {
    std::string folded;
    find::detail::FoldInto(word, folded);
    return folded;
}

// Lookups by a word of the text without copying it.
struct WordHash {
    using is_transparent = void;
    // Together with std::equal_to<> this lets `seen` be searched by a string_view. It works
    // because the standard gives a string and a view of the same characters the same hash.
    size_t operator()(std::string_view w) const { return std::hash<std::string_view>{}(w); }
};

bool IsLetter(unsigned char b) {
    return (b < '0' || b > '9') && find::detail::IsWordByte(b);
}
bool IsDigit(unsigned char b) {
    return b >= '0' && b <= '9';
}
// Either byte joins the parts of a word in EachWord and marks a possessive in Known, so the two
// must agree on what an apostrophe is.
bool IsApostrophe(unsigned char b) {
    return b == '\'' || b == 0x92;
}

}  // namespace

// The languages that have both a .dic and a .aff file, as Open needs the pair: "en_GB.dic" beside
// "en_GB.aff" gives "en_GB". A folder that is missing or cannot be read gives an empty list, not
// an exception.
std::vector<std::string> InstalledLanguages(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() != ".dic") continue;
        fs::path aff = path;
        aff.replace_extension(".aff");
        std::error_code statEc;
        if (fs::is_regular_file(path, statEc) && fs::is_regular_file(aff, statEc))
            out.push_back(path.stem().string());
    }
    // A directory is listed in no fixed order.
    std::sort(out.begin(), out.end());
    return out;
}

std::string LanguageList(const std::vector<std::string>& languages) {
    std::string out;
    for (const std::string& l : languages) out += (out.empty() ? "" : ", ") + l;
    return out.empty() ? "none" : out;
}

// An empty `wanted` means the default and leaves no note; a language that is not installed gives
// the default with a note. The default itself is not looked up in `installed`, so Open can still
// fail on what this returns.
std::string ChooseLanguage(const std::string& wanted, const std::vector<std::string>& installed,
                           std::string& note) {
    note.clear();
    if (wanted.empty() || std::find(installed.begin(), installed.end(), wanted) != installed.end())
        return wanted.empty() ? DefaultLanguage : wanted;
    note = "The dictionary for " + wanted + " is not installed; English (" + DefaultLanguage +
           ") is used instead.";
    return DefaultLanguage;
}

std::unique_ptr<Dictionary> Dictionary::Open(std::string& error, const std::string& language,
                                             const fs::path& folder) {
    const fs::path aff = folder / (language + ".aff"), dic = folder / (language + ".dic");
    std::error_code ec;
    if (!fs::is_regular_file(aff, ec) || !fs::is_regular_file(dic, ec)) {
        // The package is named by the first two letters of the language: "en_GB" leads to
        // "hunspell-en".
        error = "there is no dictionary for " + language + " in " + folder.string() +
                " (Debian's hunspell-" + language.substr(0, 2) + " packages install them)";
        return nullptr;
    }
    Hunhandle* h = Hunspell_create(aff.c_str(), dic.c_str());
    if (!h) {
        error = "the dictionary " + dic.string() + " could not be read";
        return nullptr;
    }
    // Words cross in UTF-8; a dictionary in an 8-bit set would need words in its own bytes.
    const std::string encoding = Hunspell_get_dic_encoding(h);
    if (encoding != "UTF-8") {
        // No Dictionary owns the handle yet, so it has to be released here. `encoding` is a copy
        // of hunspell's string and can still be used in the message afterwards.
        Hunspell_destroy(h);
        error = "the dictionary " + dic.string() + " is written in " + encoding +
                "; only UTF-8 dictionaries are read";
        return nullptr;
    }
    // From here on the Dictionary owns the handle, and its destructor releases it.
    return std::unique_ptr<Dictionary>(new Dictionary(h));
}

Dictionary::~Dictionary() {
    Hunspell_destroy(Handle(handle_));
}

void Dictionary::AddKnown(std::string_view gameWord) {
    if (!gameWord.empty()) known_.insert(Fold(gameWord));
}

// Makes the game's own names count as spelt right. A vocabulary word goes in whole, while a short
// name is cut up first: "brass lamp" adds "brass" and "lamp", the form in which CheckSpelling will
// ask for them.
void Dictionary::AddGameWords(const GameDatabase& db) {
    for (uint16_t i = 0; i < db.Vocabulary.Count(); ++i) AddKnown(db.Vocabulary.WordAt(i).Word);
    for (uint16_t i = 0; i < db.Objects.Count(); ++i) {
        const std::string& name = db.Objects.ObjectAt(i)->ShortName;
        EachWord(name, [&](size_t, std::string_view w) { AddKnown(w); });
    }
}

// The game's and the author's words are asked first, then their possessives, and hunspell last.
bool Dictionary::Known(std::string_view gameWord) const {
    const std::string folded = Fold(gameWord);
    if (known_.count(folded)) return true;
    // "Keeper's": the possessive of a known word.
    if (folded.size() > 2 && folded.back() == 'S' &&
        IsApostrophe(static_cast<unsigned char>(folded[folded.size() - 2])) &&
        known_.count(folded.substr(0, folded.size() - 2)))
        return true;
    // hunspell gets the word as written, not folded, because it judges capitals too. It answers 0
    // for a misspelt word.
    return Hunspell_spell(Handle(handle_), GameToUtf8(gameWord).c_str()) != 0;
}

// At most `max` suggestions, in hunspell's order. One that the game's characters cannot write is
// passed over and does not count towards `max`.
std::vector<std::string> Dictionary::Suggest(std::string_view gameWord, size_t max) const {
    char** list = nullptr;
    const int n = Hunspell_suggest(Handle(handle_), &list, GameToUtf8(gameWord).c_str());
    std::vector<std::string> out;
    for (int i = 0; i < n && out.size() < max; ++i) {
        uint32_t bad = 0;
        if (std::optional<std::string> s = Utf8ToGame(list[i], bad)) out.push_back(std::move(*s));
    }
    // The whole list is freed by hunspell's own count, not by how many were kept. The kept ones
    // are converted copies.
    if (list) Hunspell_free_list(Handle(handle_), &list, n);
    return out;
}

// Calls `f` with each word and its byte offset in the line, from 0. Words with a digit and single
// letters are left out: "Don't open door2" gives "Don't" at 0 and "open" at 6.
void EachWord(std::string_view line,
              const std::function<void(size_t column, std::string_view)>& f) {
    const auto at = [&](size_t i) { return static_cast<unsigned char>(line[i]); };
    size_t i = 0;
    while (i < line.size()) {
        if (!IsLetter(at(i)) && !IsDigit(at(i))) {
            ++i;
            continue;
        }
        const size_t start = i;
        bool digit = false;
        // The first byte is known to be a letter or digit, so the loop moves on at least once, and
        // looking back one byte for an apostrophe stays inside the word. The closing quote in
        // 'lamp' has no letter after it and so ends the word.
        while (i < line.size()) {
            if (IsLetter(at(i)) || IsDigit(at(i))) {
                digit = digit || IsDigit(at(i));
                ++i;
            } else if (IsApostrophe(at(i)) && i + 1 < line.size() && IsLetter(at(i + 1)) &&
                       IsLetter(at(i - 1))) {
                ++i;  // "can't": an apostrophe between letters
            } else {
                break;
            }
        }
        if (!digit && i - start > 1) f(start, line.substr(start, i - start));
    }
}

// Goes through the texts in the order PlanReplace does. When `cancel` becomes true it returns what
// was found up to then, so a caller that cancels has to treat the list as incomplete.
std::vector<Misspelling> CheckSpelling(const GameDatabase& db, const Dictionary& dictionary,
                                       const std::atomic<bool>* cancel) {
    std::vector<Misspelling> found;
    // Each different word is looked up once: -1 spelt right, else its suggestions' index.
    std::unordered_map<std::string, int, WordHash, std::equal_to<>> seen;
    std::vector<std::vector<std::string>> suggestions;
    // The flag guards no other data, so relaxed order is enough.
    const auto stop = [&] { return cancel && cancel->load(std::memory_order_relaxed); };
    const auto text = [&](find::Where where, uint16_t number, std::string_view t) {
        find::detail::EachLine(t, [&](uint32_t line, std::string_view lineText) {
            EachWord(lineText, [&](size_t column, std::string_view word) {
                // A text may be 32,000 characters, and each new word a slow suggestion.
                if (stop()) return;
                // The key is the word as written, so "Lamp" and "lamp" are looked up separately;
                // hunspell may answer differently for them.
                auto it = seen.find(word);
                if (it == seen.end()) {
                    it = seen.emplace(std::string(word), -1).first;
                    if (!dictionary.Known(word)) {
                        // An index, not a pointer, since `suggestions` moves its elements as it
                        // grows.
                        it->second = static_cast<int>(suggestions.size());
                        suggestions.push_back(dictionary.Suggest(word));
                    }
                }
                if (it->second < 0) return;
                found.push_back(Misspelling{where, number, line, column, std::string(word),
                                            suggestions[static_cast<size_t>(it->second)]});
            });
            // EachWord cannot be broken off, so after a cancel the rest of the line is passed over
            // word by word, and the walk ends here at the line's end. The false from `text` then
            // ends the whole check.
            return !stop();
        });
        return !stop();
    };
    using find::Where;
    for (uint16_t i = 0; i < db.Locations.Count(); ++i) {
        const GameLocation& l = db.Locations.LocationAt(i);
        if (!text(Where::Location, l.Number, l.Text)) return found;
    }
    for (uint16_t i = 0; i < db.Objects.Count(); ++i) {
        const GameObject& o = *db.Objects.ObjectAt(i);
        if (!text(Where::ObjectName, o.Number, o.ShortName) ||
            !text(Where::ObjectPresent, o.Number, o.PresentString) ||
            !text(Where::ObjectDescription, o.Number, o.Description))
            return found;
    }
    for (const GameMessage& m : db.Messages.MessageList)
        if (!text(Where::Message, m.Number, m.Text)) return found;
    for (uint16_t i = 0; i < db.IntMessages.Count(); ++i) {
        const IntMessage& m = *db.IntMessages.MessageAt(i);
        if (!text(Where::IntMessage, m.Number, m.Text)) return found;
    }
    return found;
}

std::vector<check::Diagnostic> SpellingDiagnostics(const GameDatabase& db,
                                                   const std::vector<Misspelling>& found) {
    std::vector<check::Diagnostic> out;
    out.reserve(found.size());
    for (const Misspelling& m : found) {
        check::Diagnostic d;
        find::Hit hit;
        hit.where = m.where;
        hit.number = m.number;
        d.element = find::ElementName(db, hit);
        switch (m.where) {
            case find::Where::Location:
                d.file = LocationsFileName;
                d.kind = check::ElementKind::Location;
                break;
            case find::Where::ObjectName:
            case find::Where::ObjectPresent:
            case find::Where::ObjectDescription:
                d.file = ObjectsFileName;
                d.kind = check::ElementKind::Object;
                break;
            case find::Where::IntMessage:
                d.file = IntMessagesFileName;
                d.kind = check::ElementKind::Message;
                break;
            // Of the texts that CheckSpelling reads, only messages are left for this case.
            default:
                d.file = MessagesFileName;
                d.kind = check::ElementKind::Message;
                break;
        }
        d.severity = check::Severity::Note;
        d.check = "spelling";
        d.number = m.number;
        d.text = "line " + std::to_string(m.line) + ": \"" + m.word + "\" is not in the dictionary";
        for (size_t i = 0; i < m.suggestions.size(); ++i)
            d.text += (i ? ", " : "; did you mean ") + m.suggestions[i];
        if (!m.suggestions.empty()) d.text += '?';
        d.word = m.word;
        d.suggestions = m.suggestions;
        out.push_back(std::move(d));
    }
    return out;
}

// One entry a line, in the game's characters, without the blanks around it: "  lantern\t" gives
// "lantern". Empty lines and lines that the game's characters cannot write are passed over.
std::vector<std::string> ParseWordList(std::string_view bytes) {
    // A UTF-8 byte order mark left in place would become part of the first word.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    std::vector<std::string> words;
    find::detail::EachLine(bytes, [&](uint32_t, std::string_view line) {
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) return true;
        line = line.substr(first, line.find_last_not_of(" \t") - first + 1);
        uint32_t bad = 0;
        if (std::optional<std::string> w = Utf8ToGame(line, bad)) words.push_back(std::move(*w));
        return true;
    });
    return words;
}

namespace {

// The bytes of the folder's word list; "" when there is none. False with `error` set when it cannot
// be read.
bool ReadList(const fs::path& folder, std::string& bytes, std::string& error) {
    const fs::path path = folder / WordListFileName;
    std::error_code ec;
    // Looks at the link itself, not at what it points to. A link with a missing target is thus not
    // taken for a missing list and goes on to the checks below.
    const fs::file_status status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::not_found) return true;
    if (LeadsOutside(path, folder)) {
        error = path.string() + " is a link that leads outside the game's folder";
        return false;
    }
    if (!fs::is_regular_file(path, ec)) {
        error = path.string() + " is not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    // Tests the file, not `s`: streaming an empty file sets the fail bit of `s`, yet an empty list
    // is valid and reads as "".
    if (!in) {
        error = path.string() + " could not be read";
        return false;
    }
    bytes = s.str();
    return true;
}

}  // namespace

// A missing list counts as success and adds nothing. On failure the dictionary is left as it was.
bool LoadWordList(Dictionary& dictionary, const fs::path& folder, std::string& error) {
    std::string bytes;
    if (!ReadList(folder, bytes, error)) return false;
    for (const std::string& w : ParseWordList(bytes)) dictionary.AddKnown(w);
    return true;
}

// Changes only the file; a Dictionary already open learns the word through AddKnown. A word that
// is already listed, byte for byte, returns true without writing, while another spelling of its
// capitals is added as a new line.
bool AddToWordList(const fs::path& folder, std::string_view gameWord, std::string& error) {
    std::string bytes;
    if (!ReadList(folder, bytes, error)) return false;
    for (const std::string& w : ParseWordList(bytes))
        if (w == gameWord) return true;
    // A last line without an ending would run into the new word: "lamp" and "troll" would become
    // "lamptroll".
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') bytes += '\n';
    bytes += GameToUtf8(gameWord);
    bytes += '\n';
    // The list is written out whole, so the author's other lines, even those ParseWordList passes
    // over, are kept as they were read.
    return WriteFileSafely(folder / WordListFileName, bytes, error);
}

}  // namespace vm::spell
