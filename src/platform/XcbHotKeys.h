#pragma once

#include "platform/GlobalHotKeys.h"

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <map>
#include <vector>

struct xcb_connection_t;
struct _XCBKeySymbols;

// Hot keys as passive key grabs on the X11 root window. X11 compares the lock modifiers too, so
// every combination is grabbed four times: plain, with CapsLock, with NumLock and with both;
// otherwise the key would stop working whenever NumLock is on.
class XcbHotKeys : public GlobalHotKeys, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // connection: the application's X11 connection, or null when the session is not X11.
    XcbHotKeys(xcb_connection_t* connection, std::uint32_t rootWindow);
    ~XcbHotKeys() override;

    bool Register(int id, int virtualKey) override;
    void Unregister(int id) override;

private:
    struct Grab {
        std::vector<std::uint8_t> keycodes;
    };

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    std::uint16_t NumLockMask();
    std::vector<std::uint16_t> ModifierVariants() const;
    void Ungrab(const Grab& grab);

    xcb_connection_t* m_connection;
    std::uint32_t m_root;
    _XCBKeySymbols* m_keySymbols = nullptr;
    std::uint16_t m_numLockMask = 0;
    std::map<int, Grab> m_grabs;
};
