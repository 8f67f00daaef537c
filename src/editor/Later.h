// A window or dialog handed to another part when that part is created, though the program may
// create it only afterwards (the windows are created in a fixed order): the receiver looks it
// up each time it uses it. The views get the windows they open this way, and each editor's
// commands the dialog seams they show, so only the program's composer knows where every window
// is kept. A handle whose dialog does not exist when it is used stops the program with a clear
// message instead of following a null pointer.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

namespace vm {

template <class Window>
class Later {
  public:
    // `slot` is where the composer keeps the window; it outlives the receiver.
    explicit Later(const std::unique_ptr<Window>& slot) : find_([&slot] { return slot.get(); }) {}
    // A window that exists already (a test's scripted dialog); it outlives the receiver.
    explicit Later(Window& window) : find_([&window] { return &window; }) {}
    // The same window seen as one of its bases, e.g. a dialog view as the seam a command shows.
    template <class Derived>
    requires std::convertible_to<Derived*, Window*> Later(const Later<Derived>& other)
        : find_([other] { return static_cast<Window*>(other.get()); }) {}

    // Null while the window does not exist (yet, or any more).
    Window* get() const { return find_(); }
    // The window, which must exist by now.
    Window& operator*() const {
        Window* window = get();
        if (!window)
            throw std::logic_error(std::string("a window was used before it was created: ") +
                                   typeid(Window).name());
        return *window;
    }
    Window* operator->() const { return &**this; }
    explicit operator bool() const { return get() != nullptr; }

  private:
    std::function<Window*()> find_;
};

// Later(slot) is a handle to the window the slot keeps, not to the slot itself.
template <class Window>
Later(std::unique_ptr<Window>&) -> Later<Window>;
template <class Window>
Later(const std::unique_ptr<Window>&) -> Later<Window>;

}  // namespace vm
