// The records of what the editors' commands changed, and the history of steps. A record holds
// only what its change touched: the element that came or went with its position, the old and
// new value of a field, or how a sort moved a list (one element, or the whole order as 16-bit
// positions), so that a step on a project of 65,500 elements stays small and quick to undo.
#include "editor/History.h"

#include <algorithm>
#include <numeric>

#include "platform/Trace.h"

namespace vm {

namespace {

// Heap memory of a text beyond the string itself (short texts live inside it).
size_t TextBytes(const std::string& s) {
    return s.capacity() > 15 ? s.capacity() + 1 : 0;
}

size_t ElementBytes(const MGameVocab& w) {
    return sizeof w + TextBytes(w.Word);
}
size_t ElementBytes(const GameLocation& l) {
    return sizeof l + TextBytes(l.Text);
}
size_t ElementBytes(const MGameMessage& m) {
    return sizeof m + TextBytes(m.Text);
}
size_t ElementBytes(const MGameTableEntry& e) {
    return sizeof e + e.TableEntry.capacity() * sizeof(MGameCondAct);
}
size_t ElementBytes(const MGameTable& t) {
    size_t bytes = sizeof t + (t.Table.capacity() - t.Table.size()) * sizeof(MGameTableEntry);
    for (const auto& e : t.Table) bytes += ElementBytes(e);
    return bytes;
}

// The lists that records work on, each by the operations of its store. Take removes the
// element at a position and answers it; Put inserts one there; Reorder makes the element at
// position i the one that was at order[i].
struct WordList {
    using Element = MGameVocab;
    static Element Take(GameDatabase& db, size_t i) {
        Element w = db.Vocabulary.WordAt(static_cast<uint16_t>(i));
        db.Vocabulary.RemoveWordAt(static_cast<uint16_t>(i));
        return w;
    }
    static void Put(GameDatabase& db, size_t i, Element w) {
        db.Vocabulary.InsertWordAt(static_cast<uint16_t>(i), std::move(w));
    }
};

struct LocationList {
    using Element = GameLocation;
    static Element Take(GameDatabase& db, size_t i) {
        Element l = std::move(db.Locations.LocationAt(static_cast<uint16_t>(i)));
        db.Locations.RemoveLocationAt(static_cast<uint16_t>(i));
        return l;
    }
    static void Put(GameDatabase& db, size_t i, Element l) {
        db.Locations.InsertLocationAt(static_cast<uint16_t>(i), std::move(l));
    }
    static void Reorder(GameDatabase& db, const std::vector<uint16_t>& order) {
        db.Locations.Reorder(order);
    }
};

// A list the store holds as a plain vector.
template <class Derived, class T>
struct VectorList {
    using Element = T;
    Element Take(GameDatabase& db, size_t i) const {
        auto& v = static_cast<const Derived&>(*this).Of(db);
        Element e = std::move(v[i]);
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
        return e;
    }
    void Put(GameDatabase& db, size_t i, Element e) const {
        auto& v = static_cast<const Derived&>(*this).Of(db);
        v.insert(v.begin() + static_cast<std::ptrdiff_t>(i), std::move(e));
    }
    void Reorder(GameDatabase& db, const std::vector<uint16_t>& order) const {
        auto& v = static_cast<const Derived&>(*this).Of(db);
        std::vector<Element> reordered;
        reordered.reserve(v.size());
        for (const uint16_t from : order) reordered.push_back(std::move(v[from]));
        v = std::move(reordered);
    }
};

struct MessageList : VectorList<MessageList, MGameMessage> {
    std::vector<MGameMessage>& Of(GameDatabase& db) const { return db.Messages.MessageList; }
};

struct TableList : VectorList<TableList, MGameTable> {
    std::vector<MGameTable>& Of(GameDatabase& db) const { return db.Tables.ActionTables; }
};

struct EntryList : VectorList<EntryList, MGameTableEntry> {
    explicit EntryList(size_t t) : table(t) {}
    std::vector<MGameTableEntry>& Of(GameDatabase& db) const {
        return db.Tables.ActionTables[table].Table;
    }
    size_t table;
};

// An element that came into a list at a position, or (added false) left it.
template <class List>
class ListElement final : public Change {
  public:
    ListElement(List list, size_t position, typename List::Element element, bool added)
        : list_(std::move(list)),
          position_(position),
          element_(std::move(element)),
          added_(added) {}
    void Undo(GameDatabase& db) override { Apply(db, !added_); }
    void Redo(GameDatabase& db) override { Apply(db, added_); }
    size_t Bytes() const override {
        return sizeof *this + ElementBytes(element_) - sizeof element_;
    }

  private:
    void Apply(GameDatabase& db, bool put) {
        if (put) {
            list_.Put(db, position_, element_);
        } else {
            list_.Take(db, position_);
        }
    }
    List list_;
    size_t position_;
    typename List::Element element_;
    bool added_;
};

// How a stable sort moves a list: not at all, one element from one place to another (the
// common case of one element added to or changed in a sorted list), or into a new order.
struct SortPlan {
    enum class Kind { None, Move, Reorder } kind = Kind::None;
    size_t from = 0, to = 0;
    std::vector<uint16_t> order;  // Reorder: the new position i holds the old order[i]
};

// `before(i, j)`: the element at position i sorts strictly before the one at j. The plan gives
// the result of every stable sort, the stores' own included.
template <class Before>
SortPlan PlanStableSort(size_t n, Before before) {
    SortPlan plan;
    size_t out = 1;
    while (out < n && !before(out, out - 1)) ++out;
    if (out >= n) return plan;
    if (out + 1 == n) {
        // Only the last is out of place: it goes after every element it does not sort before.
        size_t lo = 0, hi = n - 1;
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (before(n - 1, mid)) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
        plan.kind = SortPlan::Kind::Move;
        plan.from = n - 1;
        plan.to = lo;
        return plan;
    }
    plan.kind = SortPlan::Kind::Reorder;
    plan.order.resize(n);
    std::iota(plan.order.begin(), plan.order.end(), uint16_t{0});
    std::stable_sort(plan.order.begin(), plan.order.end(),
                     [&](uint16_t a, uint16_t b) { return before(a, b); });
    return plan;
}

// A sort, or the move of one element, as a record.
template <class List>
class ListOrder final : public Change {
  public:
    ListOrder(List list, SortPlan plan) : list_(std::move(list)), plan_(std::move(plan)) {}
    void Redo(GameDatabase& db) override {
        if (plan_.kind == SortPlan::Kind::Move) {
            list_.Put(db, plan_.to, list_.Take(db, plan_.from));
        } else {
            list_.Reorder(db, plan_.order);
        }
    }
    void Undo(GameDatabase& db) override {
        if (plan_.kind == SortPlan::Kind::Move) {
            list_.Put(db, plan_.from, list_.Take(db, plan_.to));
            return;
        }
        std::vector<uint16_t> inverse(plan_.order.size());
        for (size_t i = 0; i < plan_.order.size(); ++i)
            inverse[plan_.order[i]] = static_cast<uint16_t>(i);
        list_.Reorder(db, inverse);
    }
    size_t Bytes() const override {
        return sizeof *this + plan_.order.capacity() * sizeof(uint16_t);
    }

  private:
    List list_;
    SortPlan plan_;
};

// The old and new value of one field; `Field` reaches it in the stores.
template <class Field>
class FieldChange final : public Change {
  public:
    using Value = typename Field::Value;
    FieldChange(Field field, Value before, Value after)
        : field_(std::move(field)), before_(std::move(before)), after_(std::move(after)) {}
    void Undo(GameDatabase& db) override { field_.Set(db, before_, after_); }
    void Redo(GameDatabase& db) override { field_.Set(db, after_, before_); }
    size_t Bytes() const override { return sizeof *this + Field::Extra(before_, after_); }

  private:
    Field field_;
    Value before_, after_;
};

struct LocationTextField {
    using Value = std::string;
    uint16_t position;
    void Set(GameDatabase& db, const Value& v, const Value&) const {
        db.Locations.LocationAt(position).Text = v;
    }
    static size_t Extra(const Value& a, const Value& b) { return TextBytes(a) + TextBytes(b); }
};

struct LocationExitsField {
    using Value = ExitArray;
    uint16_t position;
    void Set(GameDatabase& db, const Value& v, const Value&) const {
        db.Locations.LocationAt(position).Exits = v;
    }
    static size_t Extra(const Value&, const Value&) { return 0; }
};

// An object's noun, adjective or starting location, by the object's number.
struct ObjectWordField {
    using Value = uint16_t;
    uint16_t number;
    uint16_t GameObject::*member;
    void Set(GameDatabase& db, Value v, Value) const {
        if (GameObject* o = db.Objects.FindByNumber(number)) o->*member = v;
    }
    static size_t Extra(Value, Value) { return 0; }
};

// Select Table and View Entries also set the current table without a step of their own; Undo
// takes it back only while it is still the one this step made current.
struct CurrentTableField {
    using Value = uint16_t;
    void Set(GameDatabase& db, Value v, Value other) const {
        if (db.Tables.CurrentTable == other) db.Tables.CurrentTable = v;
    }
    static size_t Extra(Value, Value) { return 0; }
};

// One entry of a table, replaced whole where it stands.
struct EntryField {
    using Value = MGameTableEntry;
    size_t table, entry;
    void Set(GameDatabase& db, const Value& v, const Value&) const {
        db.Tables.ActionTables[table].Table[entry] = v;
    }
    static size_t Extra(const Value& a, const Value& b) {
        return ElementBytes(a) + ElementBytes(b) - 2 * sizeof(Value);
    }
};

struct SettingsField {
    using Value = MiscSettings;
    void Set(GameDatabase& db, const Value& v, const Value&) const { db.Settings = v; }
    static size_t Extra(const Value&, const Value&) { return 0; }
};

// An object that came into the store (or left it), kept whole with its current location.
class ObjectPresence final : public Change {
  public:
    ObjectPresence(GameObject object, bool added) : object_(std::move(object)), added_(added) {}
    void Undo(GameDatabase& db) override { Apply(db, !added_); }
    void Redo(GameDatabase& db) override { Apply(db, added_); }
    size_t Bytes() const override {
        return sizeof *this + TextBytes(object_.ShortName) + TextBytes(object_.PresentString) +
               TextBytes(object_.Description);
    }

  private:
    void Apply(GameDatabase& db, bool put) {
        if (put) {
            db.Objects.Insert(object_);
        } else {
            db.Objects.Delete(object_.Number);
        }
    }
    GameObject object_;
    bool added_;
};

// An internal message that came into the store (or left it). The store keeps its numbers in
// order and unique, so the number alone says where it goes.
class IntMessagePresence final : public Change {
  public:
    IntMessagePresence(IntMessage message, bool added)
        : message_(std::move(message)), added_(added) {}
    void Undo(GameDatabase& db) override { Apply(db, !added_); }
    void Redo(GameDatabase& db) override { Apply(db, added_); }
    size_t Bytes() const override { return sizeof *this + TextBytes(message_.Text); }

  private:
    void Apply(GameDatabase& db, bool put) {
        if (put) {
            db.IntMessages.AddMessage(message_.Number, message_.Text);
        } else {
            db.IntMessages.RemoveAt(db.IntMessages.FindMessage(message_.Number));
        }
    }
    IntMessage message_;
    bool added_;
};

template <class List, class Element>
std::unique_ptr<Change> MakeElement(List list, size_t position, Element element, bool added) {
    return std::make_unique<ListElement<List>>(std::move(list), position, std::move(element),
                                               added);
}

template <class Field, class Value>
std::unique_ptr<Change> MakeField(Field field, Value before, Value after) {
    return std::make_unique<FieldChange<Field>>(std::move(field), std::move(before),
                                                std::move(after));
}

}  // namespace

// ---- GameEdit -----------------------------------------------------------------------------

void GameEdit::Add(std::unique_ptr<Change> change) {
    change->Redo(db_);
    changes_.push_back(std::move(change));
}

void GameEdit::AddWord(std::string_view text, std::string_view typeName,
                       std::string_view valueText) {
    VocabularyStore& vocab = db_.Vocabulary;
    vocab.AddWord(text, typeName, valueText);
    // Made by the store (it reads the value text); recorded as what it made.
    const uint16_t at = static_cast<uint16_t>(vocab.Count() - 1);
    changes_.push_back(
        std::make_unique<ListElement<WordList>>(WordList{}, at, vocab.WordAt(at), true));
}

void GameEdit::RemoveWordAt(uint16_t position) {
    if (position >= db_.Vocabulary.Count()) return;
    Add(MakeElement(WordList{}, position, db_.Vocabulary.WordAt(position), false));
}

void GameEdit::AddLocation(uint16_t number, std::string text, const ExitArray& exits) {
    Add(MakeElement(LocationList{}, db_.Locations.Count(),
                    GameLocation{number, std::move(text), exits}, true));
    SortLocations();
}

void GameEdit::SetLocationText(uint16_t position, std::string text) {
    const std::string& now = db_.Locations.LocationAt(position).Text;
    if (now == text) return;
    Add(MakeField(LocationTextField{position}, now, std::move(text)));
}

void GameEdit::SetExits(uint16_t position, const ExitArray& exits) {
    const ExitArray& now = db_.Locations.LocationAt(position).Exits;
    if (now == exits) return;
    Add(MakeField(LocationExitsField{position}, now, exits));
}

void GameEdit::RemoveLocationAt(uint16_t position) {
    if (position >= db_.Locations.Count()) return;
    Add(MakeElement(LocationList{}, position, db_.Locations.LocationAt(position), false));
}

void GameEdit::SortLocations() {
    const LocationsStore& locations = db_.Locations;
    SortPlan plan = PlanStableSort(locations.Count(), [&](size_t a, size_t b) {
        return locations.LocationAt(static_cast<uint16_t>(a)).Number <
               locations.LocationAt(static_cast<uint16_t>(b)).Number;
    });
    if (plan.kind != SortPlan::Kind::None)
        Add(std::make_unique<ListOrder<LocationList>>(LocationList{}, std::move(plan)));
}

AddObjectResult GameEdit::AddObject(const GameObject& o) {
    const AddObjectResult answer = db_.Objects.Add(
        o.Number, o.StartLocation, o.Noun, o.Adjective, o.Weight, o.Value, o.ShortName,
        o.PresentString, o.Container, o.Wearable, o.Invisible, o.DescriptionLength, o.Description);
    // Made by the store (it cuts the texts and sets the current location); recorded as made.
    if (answer == AddObjectResult::Added)
        changes_.push_back(
            std::make_unique<ObjectPresence>(*db_.Objects.FindByNumber(o.Number), true));
    return answer;
}

bool GameEdit::DeleteObject(uint16_t number) {
    const GameObject* object = db_.Objects.FindByNumber(number);
    if (!object) return false;
    Add(std::make_unique<ObjectPresence>(*object, false));
    return true;
}

void GameEdit::ClearObjectField(uint16_t position, uint16_t GameObject::*member) {
    const GameObject* o = db_.Objects.ObjectAt(position);
    if (!o || o->*member == 0) return;
    Add(MakeField(ObjectWordField{o->Number, member}, uint16_t{o->*member}, uint16_t{0}));
}

void GameEdit::ClearNoun(uint16_t position) {
    ClearObjectField(position, &GameObject::Noun);
}

void GameEdit::ClearAdjective(uint16_t position) {
    ClearObjectField(position, &GameObject::Adjective);
}

void GameEdit::ClearStartLocation(uint16_t position) {
    ClearObjectField(position, &GameObject::StartLocation);
}

void GameEdit::AppendMessage(MGameMessage message) {
    Add(MakeElement(MessageList{}, db_.Messages.MessageList.size(), std::move(message), true));
}

void GameEdit::RemoveMessageAt(uint16_t index) {
    if (index >= db_.Messages.MessageList.size()) return;
    Add(MakeElement(MessageList{}, index, db_.Messages.MessageList[index], false));
}

void GameEdit::SortMessages() {
    const auto& list = db_.Messages.MessageList;
    SortPlan plan = PlanStableSort(
        list.size(), [&](size_t a, size_t b) { return list[a].Number < list[b].Number; });
    if (plan.kind != SortPlan::Kind::None)
        Add(std::make_unique<ListOrder<MessageList>>(MessageList{}, std::move(plan)));
}

bool GameEdit::AddIntMessage(uint16_t number, std::string text) {
    if (db_.IntMessages.FindMessage(number) != NoneIndex) return false;
    Add(std::make_unique<IntMessagePresence>(IntMessage{number, std::move(text)}, true));
    return true;
}

int GameEdit::ChangeIntMessage(uint16_t number, std::string text) {
    const uint16_t position = db_.IntMessages.FindMessage(number);
    const bool existed = position != NoneIndex;
    if (existed) {
        const IntMessage& old = *db_.IntMessages.MessageAt(position);
        if (old.Text == text) return 0;
        Add(std::make_unique<IntMessagePresence>(old, false));
    }
    AddIntMessage(number, std::move(text));
    return existed ? 0 : -1;
}

void GameEdit::AppendTable(MGameTable table) {
    Add(MakeElement(TableList{}, db_.Tables.ActionTables.size(), std::move(table), true));
}

void GameEdit::DeleteTableAt(uint16_t index) {
    if (index >= db_.Tables.ActionTables.size()) return;
    Add(MakeElement(TableList{}, index, db_.Tables.ActionTables[index], false));
}

bool GameEdit::AppendEntry(uint16_t tableIndex, MGameTableEntry entry) {
    auto& entries = db_.Tables.ActionTables[tableIndex].Table;
    if (entries.size() >= MaxEntriesPerTable) return false;
    Add(MakeElement(EntryList{tableIndex}, entries.size(), std::move(entry), true));
    return true;
}

void GameEdit::DeleteEntryAt(uint16_t tableIndex, uint16_t entryIndex) {
    auto& tables = db_.Tables.ActionTables;
    if (tableIndex >= tables.size() || entryIndex >= tables[tableIndex].Table.size()) return;
    Add(MakeElement(EntryList{tableIndex}, entryIndex, tables[tableIndex].Table[entryIndex],
                    false));
}

void GameEdit::DeleteEntry(uint16_t verb, uint16_t noun, uint16_t n) {
    const uint16_t t = db_.Tables.FindTable(db_.Tables.CurrentTable);
    if (t == NoneIndex || n == 0) return;
    const auto& entries = db_.Tables.ActionTables[t].Table;
    uint16_t seen = 0;
    for (size_t e = 0; e < entries.size(); ++e) {
        if (entries[e].Verb != verb || entries[e].Noun != noun || ++seen != n) continue;
        DeleteEntryAt(t, static_cast<uint16_t>(e));
        // The table leaves its place and goes to the end of the store.
        const size_t last = db_.Tables.ActionTables.size() - 1;
        if (t != last) {
            SortPlan move;
            move.kind = SortPlan::Kind::Move;
            move.from = t;
            move.to = last;
            Add(std::make_unique<ListOrder<TableList>>(TableList{}, std::move(move)));
        }
        return;
    }
}

void GameEdit::ReplaceEntryAt(uint16_t tableIndex, uint16_t entryIndex, MGameTableEntry entry) {
    auto& tables = db_.Tables.ActionTables;
    if (tableIndex >= tables.size() || entryIndex >= tables[tableIndex].Table.size()) return;
    MGameTableEntry& now = tables[tableIndex].Table[entryIndex];
    if (now == entry) return;
    Add(MakeField(EntryField{tableIndex, entryIndex}, now, std::move(entry)));
}

void GameEdit::SortTables() {
    auto& tables = db_.Tables.ActionTables;
    SortPlan plan = PlanStableSort(
        tables.size(), [&](size_t a, size_t b) { return tables[a].Number < tables[b].Number; });
    if (plan.kind != SortPlan::Kind::None)
        Add(std::make_unique<ListOrder<TableList>>(TableList{}, std::move(plan)));
    for (size_t t = 0; t < tables.size(); ++t) {
        const auto& entries = tables[t].Table;
        SortPlan entryPlan = PlanStableSort(entries.size(), [&](size_t a, size_t b) {
            const auto& x = entries[a];
            const auto& y = entries[b];
            return x.Verb != y.Verb ? x.Verb < y.Verb : x.Noun < y.Noun;
        });
        if (entryPlan.kind != SortPlan::Kind::None)
            Add(std::make_unique<ListOrder<EntryList>>(EntryList{t}, std::move(entryPlan)));
    }
}

void GameEdit::SetCurrentTable(uint16_t number) {
    const uint16_t now = db_.Tables.CurrentTable;
    if (now == number) return;
    Add(MakeField(CurrentTableField{}, now, number));
}

void GameEdit::SetSettings(const MiscSettings& settings) {
    const MiscSettings& now = db_.Settings;
    if (now.StartLocation == settings.StartLocation && now.MaxObjects == settings.MaxObjects &&
        now.MaxWeight == settings.MaxWeight)
        return;
    Add(MakeField(SettingsField{}, now, settings));
}

// ---- EditHistory --------------------------------------------------------------------------

void EditHistory::Record(std::string name, GameEdit&& edit) {
    if (edit.Empty()) return;
    Step step;
    step.name = std::move(name);
    step.changes = std::move(edit.changes_);
    step.bytes = sizeof step + TextBytes(step.name) +
                 step.changes.capacity() * sizeof(std::unique_ptr<Change>);
    for (const auto& c : step.changes) step.bytes += c->Bytes();
    for (const Step& s : redo_) bytes_ -= s.bytes;
    redo_.clear();
    bytes_ += step.bytes;
    undo_.push_back(std::move(step));
    DropOldest();
    Notify();
}

void EditHistory::DropOldest() {
    while (bytes_ > limit_ && undo_.size() > 1) {
        bytes_ -= undo_.front().bytes;
        undo_.pop_front();
    }
}

bool EditHistory::Undo(GameDatabase& db, Trace& trace) {
    if (undo_.empty()) return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) (*it)->Undo(db);
    trace.AddText("Undo: " + step.name);
    redo_.push_back(std::move(step));
    Notify();
    return true;
}

bool EditHistory::Redo(GameDatabase& db, Trace& trace) {
    if (redo_.empty()) return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    for (const auto& change : step.changes) change->Redo(db);
    trace.AddText("Redo: " + step.name);
    undo_.push_back(std::move(step));
    Notify();
    return true;
}

int EditHistory::Listen(std::function<void()> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void EditHistory::Unlisten(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void EditHistory::Notify() {
    // A listener may add or remove listeners; call the ones there are now.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) listener();
}

}  // namespace vm
