#include "platform/GlobalHotKeys.h"

#include "platform/XcbHotKeys.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// The root window of the screen the session's DISPLAY names.
std::uint32_t RootWindow(xcb_connection_t* connection) {
    int screenNumber = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screenNumber) == 0)
        screenNumber = 0;
    std::free(host);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && it.rem > 1; ++i)
        xcb_screen_next(&it);
    return it.data->root;
}

}  // namespace

std::unique_ptr<GlobalHotKeys> GlobalHotKeys::Create() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return std::make_unique<XcbHotKeys>(nullptr, 0);
    return std::make_unique<XcbHotKeys>(x11->connection(), RootWindow(x11->connection()));
}
