#pragma once

#include <cstdint>

struct xcb_connection_t;

// The X11 connection of the running application and what the X11 services share about it.
namespace XcbSession {

// The application's X11 connection, or null when it does not run on X11 (offscreen, Wayland).
xcb_connection_t* Connection();

// The root window of the screen the session's DISPLAY names.
std::uint32_t RootWindow(xcb_connection_t* connection);

// The atom of name, or 0 (None) when the server does not answer.
std::uint32_t Atom(xcb_connection_t* connection, const char* name);

}  // namespace XcbSession
