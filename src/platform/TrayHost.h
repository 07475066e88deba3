#pragma once

// What kind of notification area the session offers.
namespace TrayHost {

// True when tray icons go to a StatusNotifierItem host over D-Bus (KDE Plasma, GNOME with an
// AppIndicator extension) rather than being embedded into an XEmbed tray. Qt makes the same
// choice when it creates a tray icon: it uses the D-Bus protocol whenever a watcher with a
// registered host is on the session bus. Such hosts report a click as an activation and never
// a double click.
bool UsesStatusNotifierItem();

}  // namespace TrayHost
