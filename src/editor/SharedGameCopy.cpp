// The shared copy of the game.
#include "editor/SharedGameCopy.h"

#include "editor/History.h"

namespace vm {

// Keeps one copy of the game for its callers to share, dropped by the history's listener and made
// again by Get when it is gone or the Shape differs.
SharedGameCopy::SharedGameCopy(const GameDatabase& db, EditHistory& history)
    : db_(db), history_(history) {
    listener_ = history_.Listen([this] { copy_.reset(); });
}

SharedGameCopy::~SharedGameCopy() {
    // The listener captures this, so it must not outlive the object.
    history_.Unlisten(listener_);
}

SharedGameCopy::Shape SharedGameCopy::ShapeOf() const {
    Shape s;
    s.words = db_.Vocabulary.Count();
    s.locations = db_.Locations.Count();
    s.objects = db_.Objects.Count();
    s.messages = static_cast<uint32_t>(db_.Messages.MessageList.size());
    s.intMessages = db_.IntMessages.Count();
    s.tables = static_cast<uint32_t>(db_.Tables.ActionTables.size());
    for (const MGameTable& t : db_.Tables.ActionTables) s.entries += t.Table.size();
    s.start = db_.Settings.StartLocation;
    return s;
}

std::shared_ptr<const GameDatabase> SharedGameCopy::Get() {
    const Shape now = ShapeOf();
    if (!copy_ || !(now == shape_)) {
        // Callers still holding the earlier copy keep it alive through their own pointers.
        copy_ = std::make_shared<const GameDatabase>(db_);
        shape_ = now;
    }
    return copy_;
}

}  // namespace vm
