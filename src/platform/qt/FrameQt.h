// The height a desktop's frame adds to a top-level window.
#pragma once

#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace vm {

// The frame's top and bottom together, 0 while the desktop has not framed the window (or never
// does). Asked of the window itself: the widget's idea of its frame is updated only when it
// moves.
inline int FrameHeightOf(const QWidget& widget) {
    if (const QWindow* win = widget.windowHandle()) {
        const QMargins m = win->frameMargins();
        return std::max(0, m.top() + m.bottom());
    }
    return 0;
}

}  // namespace vm
