#pragma once

#include <memory>

// Gives the keyboard back after a roll call. A roll call is often started while slides or a
// video call hold the keyboard, and a presenter's clicker sends its keys to whichever window
// has it. The panel and the boards never ask for it, but a click on the floating window or on a
// board gives it to them, and when they close the window manager would hand it to whatever comes
// next, often the floating window. One lives as long as the program, to follow the desktop.
class FocusReturn {
public:
    virtual ~FocusReturn() = default;

    // Notes the window that is active now or, when one of the program's own windows is, the last
    // window of another program that was.
    virtual void Remember() = 0;
    // Asks for the noted window to be active again. A window that has gone meanwhile (or is no
    // longer shown) is left alone, and so is the focus.
    virtual void Restore() = 0;

    // The implementation of the running session: the X11 one, or one that does nothing where
    // windows cannot be activated for another program.
    static std::unique_ptr<FocusReturn> Create();
};
