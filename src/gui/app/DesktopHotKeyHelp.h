#pragma once

#include <QObject>

class ConfigFile;
class CustomKeybindings;
class GlobalHotKeys;

// What the desktop itself adds to the program's hot key, remembered in Config.ini by keys
// written only when there is something to remember:
// - a desktop portal that was asked to bind the shortcut and bound none is not asked again
//   (PortalBindFailed=1), and the teacher is told once how to get a key that works;
// - on GNOME's Wayland session without the portal's shortcuts the teacher is offered, once, the
//   desktop's own keyboard shortcut for the roll call (DesktopShortcut=1 accepted, 0 declined
//   for good); an accepted one follows the hot-key letter at every start. A portal there that
//   binds nothing (Debian 12's portal falls back to KDE's backend on GNOME when that is
//   installed) leads to the same offer.
class DesktopHotKeyHelp : public QObject {
    Q_OBJECT

public:
    DesktopHotKeyHelp(ConfigFile& config, GlobalHotKeys& hotKeys, CustomKeybindings& keybindings,
                      QObject* parent = nullptr);

    // Before the hot keys are registered.
    void BeforeRegistering();
    // Once the program's doors are open: the offer, or the update of an accepted shortcut.
    void AfterStartUp();

    static inline const QString kPortalBindFailedKey = QStringLiteral("PortalBindFailed");
    static inline const QString kDesktopShortcutKey = QStringLiteral("DesktopShortcut");

private:
    void OnDesktopBindFailed();
    // Asks once, or brings an accepted shortcut to the hot key's letter.
    void OfferOrUpdate();

    ConfigFile& m_config;
    GlobalHotKeys& m_hotKeys;
    CustomKeybindings& m_keybindings;
    bool m_asking = false;
};
