// The reader of a game text's blocks (see GameTextReader.h): its line and block handling is in
// GameTextReader.cpp, the blocks of objects, internal messages and tables in
// GameTextElements.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/GameTextReader.h"
#include "database/GameDatabase.h"

namespace vm::reading {

enum class Block { None, Skip, Settings, Words, Location, Object, Message, IntMessages, Table };

// An object as its block gives it, with the lines of the fields that name other elements.
struct ObjectBlock {
    GameObject object;
    size_t startLine = 0, nounLine = 0, adjectiveLine = 0;
};
using rules::EntryPiece;
using rules::PendingEntry;
using rules::PendingTable;

// Reads the blocks of its kinds (see ReadBlocks) and keeps what the checks that need the
// whole game will want.
class Reader {
  public:
    Reader(std::string_view text, GameDatabase& db, unsigned kinds, bool shared)
        : text_(text), db_(db), kinds_(kinds), shared_(shared) {}

    ReaderFindings Run();

  private:
    // ----- reporting

    void ErrorAt(size_t line, std::string text);
    void Error(const std::string& text) { ErrorAt(lineNumber_, text); }
    // A rule of the element `where`, as the writer checks it.
    void RuleAt(size_t line, const std::string& where, const std::string& why);
    void Rule(const std::string& where, const std::string& why) { RuleAt(lineNumber_, where, why); }

    // ----- lines

    void Line(std::string_view line);
    void FormatLine(std::string_view line);
    void TextLine(std::string_view content);

    // ----- blocks

    void StartBlock(std::string_view line);
    void FinishBlock();

    // The line of each field of the block (by a small number of the block's own), so that a
    // field given twice or not at all is named.
    bool NewField(size_t id, std::string_view name);
    void RequireFields(const std::string_view* names, size_t count, const std::string& who);
    std::optional<uint16_t> Number(std::string_view s, std::string_view what);

    // "name VALUE ; remark": the value, or nullopt after an error.
    std::optional<uint16_t> NumberField(std::string_view content);

    static constexpr std::string_view SettingNames[] = {"start-location", "max-objects",
                                                        "max-weight"};
    void SettingsLine(std::string_view content);
    void WordLine(std::string_view content);

    // A word whose text an earlier word has (found once all are read: a sort, where a set of
    // 65,535 texts would cost an allocation each).
    void CheckRepeatedWords();
    static bool IsErrorType(std::string_view name);
    void ExitLine(std::string_view content);

    static constexpr std::string_view ObjectFields[] = {
        "short-name", "present-string", "start-location", "noun",     "adjective",
        "weight",     "value",          "container",      "wearable", "invisible"};
    enum ObjectField : size_t {
        ShortName,
        PresentString,
        StartLocation,
        Noun,
        Adjective,
        Weight,
        Value,
        Container,
        Wearable,
        Invisible
    };
    void ObjectLine(std::string_view content);

    // `rest`: what follows the field's name: a quoted text, then at most a remark.
    bool QuotedField(std::string_view rest, std::string& value);
    void FinishObject();
    void AddObject(const GameObject& o, const std::string& description);
    void IntMessageLine(std::string_view content);
    std::optional<uint16_t> Key(std::string_view s);
    void EntryLine(std::string_view content);

    // The entry text as the compiler gets it: the game's bytes. Plain ASCII, as entry text
    // nearly always is, is its own bytes and stays where it is in the game text.
    std::optional<std::string_view> EntryText(std::string_view written);

    // ----- building

    // The stores that depend on all their blocks: filled once all are read.
    void FinishStores();
    void FinishIntMessages();
    void FinishTables();

    std::string_view text_;
    GameDatabase& db_;
    const unsigned kinds_;
    const bool shared_;
    ReaderFindings found_;
    size_t lineNumber_ = 0;
    bool formatSeen_ = false;
    bool stopped_ = false;

    // The block being read.
    Block block_ = Block::None;
    size_t blockLine_ = 0;
    std::string where_;
    uint16_t number_ = 0;
    std::string text_out_;  // its text, as the "|" lines so far give it
    bool textStarted_ = false;
    bool blankAfterText_ = false;
    std::array<size_t, 16> fieldLines_{};
    ExitArray exits_{};
    ObjectBlock object_;

    // What the blocks so far gave.
    size_t settingsLine_ = 0, wordsLine_ = 0, intMessagesLine_ = 0;
    std::vector<size_t> locationLines_, objectLines_, messageLines_, tableLines_, intMessageLines_;
    std::vector<size_t> wordLines_;  // the line of each word
    std::vector<ExitRef> exitRefs_;
    std::vector<ObjectRefs> objectRefs_;
    std::vector<GameObject> lateObjects_;  // objects that came after a higher number
    std::vector<IntMessage> intMessages_;
    std::vector<PendingTable> tables_;
    std::deque<std::string> owned_;  // entry texts that held escapes, unescaped
};

}  // namespace vm::reading
