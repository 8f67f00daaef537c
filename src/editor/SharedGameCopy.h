// A copy of the game for the work done in the background (the Find window's searches, the
// Check window's runs, the tests and checks after each change), made at most once per change:
// copying a large game holds the desktop's thread up for tens of milliseconds, so whoever asks
// shares one copy until the next edit, Undo or Redo. A copy whose stores no longer have the
// game's sizes (the game changed without a step of the history, as a load does) is made again.
#pragma once

#include <cstdint>
#include <memory>

#include "database/GameDatabase.h"

namespace vm {

class EditHistory;

class SharedGameCopy {
  public:
    SharedGameCopy(const GameDatabase& db, EditHistory& history);
    ~SharedGameCopy();
    SharedGameCopy(const SharedGameCopy&) = delete;
    SharedGameCopy& operator=(const SharedGameCopy&) = delete;

    // The game as it is now, never changed again: the copy already made when the game has not
    // changed since, a new one otherwise.
    std::shared_ptr<const GameDatabase> Get();
    // Forgets the copy: the next Get makes one.
    void Reset() { copy_.reset(); }

  private:
    // The stores' sizes and the start location, which every load changes.
    struct Shape {
        uint32_t words = 0, locations = 0, objects = 0, messages = 0, intMessages = 0, tables = 0;
        uint64_t entries = 0;
        uint16_t start = 0;
        bool operator==(const Shape&) const = default;
    };
    Shape ShapeOf() const;

    const GameDatabase& db_;
    EditHistory& history_;
    int listener_ = 0;
    std::shared_ptr<const GameDatabase> copy_;
    Shape shape_;
};

}  // namespace vm
