/*
 * Picks the implementation by whether there is an X connection; without one the caller still gets
 * a usable object, never null.
 */
#include "platform/FocusReturn.h"

#include "platform/NullFocusReturn.h"
#include "platform/XcbFocusReturn.h"
#include "platform/XcbSession.h"

std::unique_ptr<FocusReturn> FocusReturn::Create() {
    xcb_connection_t* connection = XcbSession::Connection();
    if (!connection)
        return std::make_unique<NullFocusReturn>();
    return std::make_unique<XcbFocusReturn>(connection, XcbSession::RootWindow(connection));
}
