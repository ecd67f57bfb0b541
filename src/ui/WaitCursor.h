// The hourglass for operations that may take a moment: shown while the guard
// lives, the previous cursor back when it ends, also on an early return.
#pragma once

namespace kestrel::ui {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool active_;
};

} // namespace kestrel::ui
