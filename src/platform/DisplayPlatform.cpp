#include "platform/DisplayPlatform.h"

#include <QtGlobal>

namespace DisplayPlatform {

QByteArray PlatformFor(const QByteArray& waylandDisplay, const QByteArray& display,
                       const QByteArray& chosenPlatform) {
    if (waylandDisplay.isEmpty() || display.isEmpty())
        return {};
    // Desktops that ask Qt programs for Wayland say so with "wayland" or a list starting
    // with it ("wayland;xcb").
    if (!chosenPlatform.isEmpty() && !chosenPlatform.startsWith("wayland"))
        return {};
    return QByteArrayLiteral("xcb");
}

void PreferXWayland() {
    const QByteArray platform =
        PlatformFor(qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"), qgetenv("QT_QPA_PLATFORM"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

}  // namespace DisplayPlatform
