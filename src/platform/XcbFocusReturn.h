#pragma once

#include "platform/FocusReturn.h"

#include <QAbstractNativeEventFilter>
#include <QTimer>

#include <cstdint>

struct xcb_connection_t;

// The X11 way: the window manager names the active window in _NET_ACTIVE_WINDOW on the root
// window, and activates a window when a client asks it to with a _NET_ACTIVE_WINDOW message.
// Without a window manager that speaks these, nothing is remembered and nothing is asked.
//
// A roll call started by a click on the floating window begins with that window active: the
// window manager activated it at the first click. So the changes of _NET_ACTIVE_WINDOW are
// followed all along, and the window remembered is the last one of another program.
class XcbFocusReturn : public FocusReturn, public QAbstractNativeEventFilter {
public:
    XcbFocusReturn(xcb_connection_t* connection, std::uint32_t rootWindow);
    ~XcbFocusReturn() override;

    void Remember() override;
    void Restore() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // The window _NET_ACTIVE_WINDOW names; 0 for none.
    std::uint32_t ActiveWindow() const;
    // The active window, when it belongs to another program; 0 otherwise.
    std::uint32_t ActiveOtherWindow() const;
    // One of this program's windows.
    static bool IsOwn(std::uint32_t window);
    // A menu or drop-down list of the program is open: the teacher is at work in it.
    static bool PopupOpen();
    void AskToActivate() const;
    void ConfirmActivation();
    bool Shown(std::uint32_t window) const;
    // Asks the server for the changes of the root window's properties, beside what Qt asked for.
    void WatchRootProperties();

    xcb_connection_t* m_connection;
    std::uint32_t m_root;
    std::uint32_t m_activeAtom;
    std::uint32_t m_lastOther = 0;
    std::uint32_t m_window = 0;
    QTimer m_confirm;
    int m_checksLeft = 0;
};
