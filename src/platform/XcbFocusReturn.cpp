#include "platform/XcbFocusReturn.h"

#include "platform/XcbSession.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// The source indication of an activation asked for on the user's behalf (as a pager or task
// bar does): window managers carry it out instead of applying focus-stealing prevention.
constexpr std::uint32_t kSourceUser = 2;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

}  // namespace

XcbFocusReturn::XcbFocusReturn(xcb_connection_t* connection, std::uint32_t rootWindow)
    : m_connection(connection),
      m_root(rootWindow),
      m_activeAtom(XcbSession::Atom(connection, "_NET_ACTIVE_WINDOW")) {}

void XcbFocusReturn::Remember() {
    m_window = 0;
    if (m_activeAtom == XCB_ATOM_NONE)
        return;
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, m_root, m_activeAtom, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < 4)
        return;
    m_window = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

void XcbFocusReturn::Restore() {
    if (m_window == XCB_WINDOW_NONE || !Shown(m_window))
        return;
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = m_window;
    message.type = m_activeAtom;
    message.data.data32[0] = kSourceUser;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_connection, 0, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(m_connection);
}

// A window that was destroyed gives an error instead of attributes. One that is unmapped was
// minimised or left on another desktop by the teacher: activating it would bring it back.
bool XcbFocusReturn::Shown(std::uint32_t window) const {
    xcb_generic_error_t* error = nullptr;
    XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, window), &error));
    // Taken here, the error of a window that is gone is not reported as a fault of the program.
    std::free(error);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}
