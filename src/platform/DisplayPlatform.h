#pragma once

#include <QByteArray>

// Which Qt platform the program runs on. The floating window and the roll-call panel place
// themselves at screen coordinates and the hot key is an X11 key grab; neither works for a
// native Wayland client, so on a Wayland session with XWayland the program runs as an X11
// client.
namespace DisplayPlatform {

// The QT_QPA_PLATFORM value to set for a session with these WAYLAND_DISPLAY, DISPLAY and
// QT_QPA_PLATFORM values, or an empty value to leave the choice to Qt. An explicit choice of a
// platform other than Wayland (xcb, offscreen, ...) is kept.
QByteArray PlatformFor(const QByteArray& waylandDisplay, const QByteArray& display,
                       const QByteArray& chosenPlatform);

// Applies PlatformFor to this process's environment; call before the application object exists.
void PreferXWayland();

}  // namespace DisplayPlatform
