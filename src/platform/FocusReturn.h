#pragma once

#include <memory>

// Gives the keyboard back after a roll call. A roll call is often started while slides or a
// video call hold the keyboard, and a presenter's clicker sends its keys to whichever window
// has it; the panel and the scoring boards take the keyboard while they are up.
class FocusReturn {
public:
    virtual ~FocusReturn() = default;

    // Notes the window that is active now.
    virtual void Remember() = 0;
    // Asks for the noted window to be active again. A window that has gone meanwhile (or is no
    // longer shown) is left alone, and so is the focus.
    virtual void Restore() = 0;

    // The implementation of the running session: the X11 one, or one that does nothing where
    // windows cannot be activated for another program.
    static std::unique_ptr<FocusReturn> Create();
};
