#include "platform/XcbFocusReturn.h"

#include "platform/XcbSession.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// The source indication of an activation asked for on the user's behalf (as a pager or task
// bar does): window managers carry it out instead of applying focus-stealing prevention.
constexpr std::uint32_t kSourceUser = 2;
// How often, and how long, the activation is checked after the request.
constexpr int kCheckIntervalMs = 100;
constexpr int kChecks = 6;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

}  // namespace

XcbFocusReturn::XcbFocusReturn(xcb_connection_t* connection, std::uint32_t rootWindow)
    : m_connection(connection),
      m_root(rootWindow),
      m_activeAtom(XcbSession::Atom(connection, "_NET_ACTIVE_WINDOW")) {
    m_confirm.setInterval(kCheckIntervalMs);
    m_confirm.callOnTimeout([this] { ConfirmActivation(); });
    if (m_activeAtom == XCB_ATOM_NONE)
        return;
    WatchRootProperties();
    QCoreApplication::instance()->installNativeEventFilter(this);
    m_lastOther = ActiveOtherWindow();
}

XcbFocusReturn::~XcbFocusReturn() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

void XcbFocusReturn::WatchRootProperties() {
    // An event mask is kept per client and window: Qt's own choice on the root is kept.
    XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, m_root), nullptr));
    if (!attributes || (attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE))
        return;
    const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
}

bool XcbFocusReturn::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->window == m_root && change->atom == m_activeAtom) {
        if (const std::uint32_t other = ActiveOtherWindow())
            m_lastOther = other;
    }
    return false;
}

std::uint32_t XcbFocusReturn::ActiveWindow() const {
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, m_root, m_activeAtom, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < 4)
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

bool XcbFocusReturn::IsOwn(std::uint32_t window) {
    for (const QWindow* own : QGuiApplication::allWindows()) {
        if (own->handle() && own->winId() == window)
            return true;
    }
    return false;
}

bool XcbFocusReturn::PopupOpen() {
    for (const QWindow* own : QGuiApplication::allWindows()) {
        if (own->type() == Qt::Popup && own->isVisible())
            return true;
    }
    return false;
}

std::uint32_t XcbFocusReturn::ActiveOtherWindow() const {
    const std::uint32_t active = ActiveWindow();
    return IsOwn(active) ? 0 : active;
}

void XcbFocusReturn::Remember() {
    m_window = 0;
    if (m_activeAtom == XCB_ATOM_NONE)
        return;
    const std::uint32_t other = ActiveOtherWindow();
    m_window = other ? other : m_lastOther;
}

void XcbFocusReturn::Restore() {
    m_confirm.stop();
    if (m_window == XCB_WINDOW_NONE || !Shown(m_window))
        return;
    AskToActivate();
    m_checksLeft = kChecks;
    m_confirm.start();
}

void XcbFocusReturn::AskToActivate() const {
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

// Some window managers (marco under load, for one) hand the keyboard on when the board's window
// goes, after carrying out the request: for a moment the request is repeated while the keyboard
// is with one of the program's windows or with none. Once it is with the window, or with another
// program's, or the teacher has opened a menu of the program, nothing more is asked.
void XcbFocusReturn::ConfirmActivation() {
    const std::uint32_t active = ActiveWindow();
    if (active == m_window || (active != XCB_WINDOW_NONE && !IsOwn(active)) || !Shown(m_window) ||
        PopupOpen() || --m_checksLeft <= 0) {
        m_confirm.stop();
        return;
    }
    AskToActivate();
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
