#pragma once

#include "platform/FocusReturn.h"

#include <cstdint>

struct xcb_connection_t;

// The X11 way: the window manager names the active window in _NET_ACTIVE_WINDOW on the root
// window, and activates a window when a client asks it to with a _NET_ACTIVE_WINDOW message.
// Without a window manager that speaks these, nothing is remembered and nothing is asked.
class XcbFocusReturn : public FocusReturn {
public:
    XcbFocusReturn(xcb_connection_t* connection, std::uint32_t rootWindow);

    void Remember() override;
    void Restore() override;

private:
    bool Shown(std::uint32_t window) const;

    xcb_connection_t* m_connection;
    std::uint32_t m_root;
    std::uint32_t m_activeAtom;
    std::uint32_t m_window = 0;
};
