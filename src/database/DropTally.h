// Counting what a load skips or cuts while it goes on, one kind at a time, so that a file with
// thousands of the same problem gives one sentence: how many, of what, and where the first was.
#pragma once

#include <cstddef>
#include <string>

#include "database/Types.h"

namespace vm {

class DropTally {
  public:
    // The sentence is the count followed by `one` or `many`, e.g. "object whose number was
    // already used was skipped" / "objects whose numbers were already used were skipped".
    DropTally(const char* one, const char* many) : one_(one), many_(many) {}

    // Counts `n` more; `where` ("line 7", "object record 4") is asked for the first only, so
    // a file full of one problem costs no text per occurrence.
    template <class Where>
    void Add(Where&& where, size_t n = 1) {
        if (count_ == 0) first_ = where();
        count_ += n;
    }

    // Adds the sentence to the status when anything was counted.
    void ReportTo(LoadStatus& status) const {
        if (count_ == 0) return;
        status.dropped.push_back(std::to_string(count_) + " " + (count_ == 1 ? one_ : many_) +
                                 (count_ == 1 ? " (at " : " (the first at ") + first_ + ")");
    }

  private:
    const char* one_;
    const char* many_;
    size_t count_ = 0;
    std::string first_;
};

}  // namespace vm
