#include "platform/GlobalHotKeys.h"

#include "platform/PortalHotKeys.h"
#include "platform/XcbHotKeys.h"
#include "platform/XcbSession.h"

#include <QDBusConnection>

namespace {

bool WaylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qgetenv("XDG_SESSION_TYPE") == "wayland";
}

}  // namespace

std::unique_ptr<GlobalHotKeys> GlobalHotKeys::Create() {
    // The program runs through XWayland there, where a key grab only sees keys while one of its
    // windows has the focus; a desktop without the portal's shortcuts still gets that much.
    if (WaylandSession() && PortalHotKeys::Available(QDBusConnection::sessionBus()))
        return std::make_unique<PortalHotKeys>(QDBusConnection::sessionBus());
    xcb_connection_t* connection = XcbSession::Connection();
    return std::make_unique<XcbHotKeys>(connection,
                                        connection ? XcbSession::RootWindow(connection) : 0);
}
