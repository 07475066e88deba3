#include "platform/WindowHints.h"

#include "platform/XcbSession.h"

#include <QWidget>

#include <xcb/xcb.h>

#include <vector>

namespace WindowHints {

void KeepOffTaskbar(QWidget* window) {
    xcb_connection_t* connection = XcbSession::Connection();
    if (!connection)
        return;
    // The state of a window that is not mapped yet is its own property; Qt keeps atoms it finds
    // there when it adds its own states at mapping time.
    const std::vector<xcb_atom_t> states = {
        XcbSession::Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
        XcbSession::Atom(connection, "_NET_WM_STATE_SKIP_PAGER"),
    };
    xcb_change_property(connection, XCB_PROP_MODE_APPEND,
                        static_cast<xcb_window_t>(window->winId()),
                        XcbSession::Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

}  // namespace WindowHints
