// Undo and Redo of the editors' commands. A command changes the game through a GameEdit, which
// makes each change in the stores and records how to take it back: what an element was, where
// it stood, how a sort moved the list. The history keeps every command as one step, back to the
// start of the run, within a memory bound (the oldest steps go first, the last one always
// stays). Undo and Redo work on the stores on the caller's thread, like the commands do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/GameDatabase.h"

namespace vm {

class Trace;

// One change to the stores that can be taken back and made again. Each is undone and redone
// only over the stores exactly as it left them and found them.
class Change {
  public:
    virtual ~Change() = default;
    virtual void Undo(GameDatabase& db) = 0;
    virtual void Redo(GameDatabase& db) = 0;
    // The memory the record holds, as near as it can be told.
    virtual size_t Bytes() const = 0;
};

// The changes of one command, made in the stores as they are asked for and recorded in order.
// Each operation does what the store operation of the same name does; a change that leaves an
// element as it was is not recorded.
class GameEdit {
  public:
    explicit GameEdit(GameDatabase& db) : db_(db) {}
    GameEdit(GameEdit&&) = default;

    // Vocabulary. AddWord throws ConversionError as the store's does.
    void AddWord(std::string_view text, std::string_view typeName, std::string_view valueText);
    void RemoveWordAt(uint16_t position);

    // Locations.
    void AddLocation(uint16_t number, std::string text, const ExitArray& exits);  // then sorts
    void SetLocationText(uint16_t position, std::string text);
    void SetExits(uint16_t position, const ExitArray& exits);
    void RemoveLocationAt(uint16_t position);
    void SortLocations();

    // Objects. AddObject answers as MGameObject::Add does.
    AddObjectResult AddObject(const GameObject& object);
    bool DeleteObject(uint16_t number);
    void ClearNoun(uint16_t position);
    void ClearAdjective(uint16_t position);
    void ClearStartLocation(uint16_t position);

    // Messages.
    void AppendMessage(MGameMessage message);
    void RemoveMessageAt(uint16_t index);
    void SortMessages();

    // Internal messages.
    bool AddIntMessage(uint16_t number, std::string text);
    int ChangeIntMessage(uint16_t number, std::string text);

    // Action tables. DeleteEntry moves its table to the end of the store, as the store's does.
    void AppendTable(MGameTable table);
    void DeleteTableAt(uint16_t index);
    bool AppendEntry(uint16_t tableIndex, MGameTableEntry entry);
    void DeleteEntryAt(uint16_t tableIndex, uint16_t entryIndex);
    void DeleteEntry(uint16_t verb, uint16_t noun, uint16_t n);
    // Puts `entry` in the place of the entry at that position: same table, same position.
    void ReplaceEntryAt(uint16_t tableIndex, uint16_t entryIndex, MGameTableEntry entry);
    void SortTables();
    void SetCurrentTable(uint16_t number);

    // Miscellaneous settings.
    void SetSettings(const MiscSettings& settings);

    bool Empty() const { return changes_.empty(); }
    GameDatabase& Db() { return db_; }

  private:
    friend class EditHistory;
    // Makes the change in the stores and records it.
    void Add(std::unique_ptr<Change> change);
    void ClearObjectField(uint16_t position, uint16_t GameObject::*member);

    GameDatabase& db_;
    std::vector<std::unique_ptr<Change>> changes_;
};

class EditHistory {
  public:
    static constexpr size_t DefaultLimit = size_t{256} << 20;  // 256 MB

    explicit EditHistory(size_t limit = DefaultLimit) : limit_(limit) {}

    // Keeps what `edit` changed as one step named `name` ("Delete Word LAMP"), unless it
    // changed nothing. A new step takes the place of every step that could be redone.
    void Record(std::string name, GameEdit&& edit);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // What the next Undo or Redo would take back or make again; empty when nothing.
    std::string UndoName() const { return undo_.empty() ? std::string() : undo_.back().name; }
    std::string RedoName() const { return redo_.empty() ? std::string() : redo_.back().name; }

    // Takes back the last step (makes again the last undone one) and traces "Undo: " (or
    // "Redo: ") and its name. False, and nothing happens, when there is none.
    bool Undo(GameDatabase& db, Trace& trace);
    bool Redo(GameDatabase& db, Trace& trace);

    size_t Steps() const { return undo_.size() + redo_.size(); }
    size_t UndoSteps() const { return undo_.size(); }
    size_t Bytes() const { return bytes_; }
    size_t Limit() const { return limit_; }

    // Called after every Record, Undo and Redo (the main window shows the next Undo, the
    // action table editor its labels). Answers a number for Unlisten.
    int Listen(std::function<void()> listener);
    void Unlisten(int id);

  private:
    struct Step {
        std::string name;
        std::vector<std::unique_ptr<Change>> changes;
        size_t bytes = 0;
    };
    void Notify();
    void DropOldest();

    size_t limit_;
    size_t bytes_ = 0;
    std::deque<Step> undo_;
    std::vector<Step> redo_;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListener_ = 1;
};

}  // namespace vm
