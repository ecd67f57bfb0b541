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

// The normal pointer while a question waits for the user, also inside an
// operation that shows the hourglass (the reports of filling the Available
// tree appear in the middle of it); the hourglass comes back when it ends.
class NormalCursor {
public:
    NormalCursor();
    ~NormalCursor();
    NormalCursor(const NormalCursor&) = delete;
    NormalCursor& operator=(const NormalCursor&) = delete;

private:
    bool active_;
};

} // namespace kestrel::ui
