#include "platform/GlobalHotKeys.h"

#include "platform/CombinedHotKeys.h"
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
    xcb_connection_t* connection = XcbSession::Connection();
    auto grab = std::make_unique<XcbHotKeys>(connection,
                                             connection ? XcbSession::RootWindow(connection) : 0);
    // The program runs through XWayland there, where a key grab only sees keys while one of its
    // windows has the focus; the grab is made all the same, for a portal that binds nothing.
    if (WaylandSession() && PortalHotKeys::Available(QDBusConnection::sessionBus()))
        return std::make_unique<CombinedHotKeys>(
            std::make_unique<PortalHotKeys>(QDBusConnection::sessionBus()), std::move(grab));
    return grab;
}
