#include "platform/GlobalHotKeys.h"

#include "platform/XcbHotKeys.h"
#include "platform/XcbSession.h"

std::unique_ptr<GlobalHotKeys> GlobalHotKeys::Create() {
    xcb_connection_t* connection = XcbSession::Connection();
    return std::make_unique<XcbHotKeys>(connection,
                                        connection ? XcbSession::RootWindow(connection) : 0);
}
