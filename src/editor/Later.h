// A window handed to another when that one is created, though the program may create it only
// afterwards (the windows are created in a fixed order): the receiver looks it up each time it
// opens it. Only the program's composer knows where every window is kept.
#pragma once

#include <memory>

namespace vm {

template <class Window>
class Later {
  public:
    // `slot` is where the composer keeps the window; it outlives the receiver.
    explicit Later(const std::unique_ptr<Window>& slot) : slot_(&slot) {}

    Window* get() const { return slot_->get(); }
    Window& operator*() const { return **slot_; }
    Window* operator->() const { return slot_->get(); }
    explicit operator bool() const { return slot_->get() != nullptr; }

  private:
    const std::unique_ptr<Window>* slot_;
};

}  // namespace vm
