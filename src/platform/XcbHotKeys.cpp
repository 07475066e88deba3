/*
 * Grabs Ctrl+Alt plus a key on the X11 root window and turns the resulting key presses into
 * Triggered signals. Register() maps a virtual key to a keysym and that to keycodes, grabs them
 * and records them in m_grabs; nativeEventFilter() looks presses up there, and Unregister() and
 * the destructor release what was recorded. The NumLock mask is read once, in the constructor, and
 * shared by grabbing, ungrabbing and event matching, so that the three agree. With a null
 * connection Register() just sets an error text.
 */
#include "platform/XcbHotKeys.h"

#include "platform/HotKeyMapping.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr std::uint16_t kCtrlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
// Shift, Lock, Control and Mod1 to Mod5; the button bits of an event's state are not compared.
constexpr std::uint16_t kModifierBits = 0xFF;
// The X11 error BadAccess, which a grab gets when another client already holds the same
// combination.
constexpr std::uint8_t kBadAccess = 10;

// xcb returns replies and errors in malloc'ed memory, so they need free() rather than delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

}  // namespace

XcbHotKeys::XcbHotKeys(xcb_connection_t* connection, std::uint32_t rootWindow)
    : m_connection(connection), m_root(rootWindow) {
    if (!m_connection)
        return;
    m_keySymbols = xcb_key_symbols_alloc(m_connection);
    // Reads m_keySymbols, so it has to follow the allocation.
    m_numLockMask = NumLockMask();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

XcbHotKeys::~XcbHotKeys() {
    if (!m_connection)
        return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    for (const auto& [id, grab] : m_grabs)
        Ungrab(grab);
    xcb_flush(m_connection);
    xcb_key_symbols_free(m_keySymbols);
}

bool XcbHotKeys::Register(int id, int virtualKey) {
    if (!m_connection) {
        SetErrorText(tr("全局热键只能在 X11 桌面会话中使用。"));
        return false;
    }
    // An earlier grab under this id goes first, so a failure further down leaves the id without a
    // hot key.
    Unregister(id);
    const QString name = HotKeyMapping::DisplayName(virtualKey);
    const std::uint32_t keysym = HotKeyMapping::KeysymOf(virtualKey);
    if (keysym == 0) {
        SetErrorText(tr("热键设置的最后一个字符不对应键盘上的按键（%1）。").arg(name));
        return false;
    }

    Grab grab;
    XcbReply<xcb_keycode_t> keycodes(xcb_key_symbols_get_keycode(m_keySymbols, keysym));
    // One keysym can sit on several keycodes. The list ends with XCB_NO_SYMBOL, and a null list
    // leaves keycodes empty.
    for (const xcb_keycode_t* k = keycodes.get(); k && *k != XCB_NO_SYMBOL; ++k)
        grab.keycodes.push_back(*k);
    if (grab.keycodes.empty()) {
        SetErrorText(tr("这个键盘上没有热键 %1 的按键。").arg(name));
        return false;
    }

    // All requests are queued before the first answer is awaited, which saves a round trip per
    // grab. One keycode with a known NumLock mask makes four cookies.
    std::vector<xcb_void_cookie_t> cookies;
    for (std::uint8_t keycode : grab.keycodes) {
        for (std::uint16_t variant : ModifierVariants()) {
            cookies.push_back(xcb_grab_key_checked(m_connection, 0, m_root, kCtrlAlt | variant,
                                                   keycode, XCB_GRAB_MODE_ASYNC,
                                                   XCB_GRAB_MODE_ASYNC));
        }
    }
    std::uint8_t errorCode = 0;
    for (xcb_void_cookie_t cookie : cookies) {
        XcbReply<xcb_generic_error_t> error(xcb_request_check(m_connection, cookie));
        if (error && errorCode == 0)
            errorCode = error->error_code;
    }
    // One refused variant fails the whole hot key, so the granted ones are given back; ungrabbing
    // a refused combination has no effect.
    if (errorCode != 0) {
        Ungrab(grab);
        xcb_flush(m_connection);
        SetErrorText(errorCode == kBadAccess
                         ? tr("热键 %1 已被其他程序占用。").arg(name)
                         : tr("无法注册热键 %1（X11 错误 %2）。").arg(name).arg(errorCode));
        return false;
    }
    m_grabs.emplace(id, std::move(grab));
    return true;
}

void XcbHotKeys::Unregister(int id) {
    const auto it = m_grabs.find(id);
    if (it == m_grabs.end())
        return;
    Ungrab(it->second);
    xcb_flush(m_connection);
    m_grabs.erase(it);
}

// Only queues the requests, for the same keycode and modifier pairs that Register() grabs; the
// callers flush.
void XcbHotKeys::Ungrab(const Grab& grab) {
    for (std::uint8_t keycode : grab.keycodes) {
        for (std::uint16_t variant : ModifierVariants())
            xcb_ungrab_key(m_connection, keycode, m_root, kCtrlAlt | variant);
    }
}

// With NumLock on Mod2 (0x10) the result is 0, 0x02, 0x10 and 0x12. A zero mask would only repeat
// the first two, so they are returned alone.
std::vector<std::uint16_t> XcbHotKeys::ModifierVariants() const {
    if (m_numLockMask == 0)
        return {0, XCB_MOD_MASK_LOCK};
    return {0, XCB_MOD_MASK_LOCK, m_numLockMask,
            static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | m_numLockMask)};
}

// NumLock is a modifier like any other to X11, on whichever of Mod1 to Mod5 the keyboard map
// puts it (usually Mod2).
std::uint16_t XcbHotKeys::NumLockMask() {
    XcbReply<xcb_keycode_t> numLockCodes(xcb_key_symbols_get_keycode(m_keySymbols, XK_Num_Lock));
    XcbReply<xcb_get_modifier_mapping_reply_t> mapping(xcb_get_modifier_mapping_reply(
        m_connection, xcb_get_modifier_mapping(m_connection), nullptr));
    if (!numLockCodes || !mapping)
        return 0;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    // The table has eight rows, Shift, Lock, Control and Mod1 to Mod5, and code 0 marks an unused
    // slot. A match in row 4 returns 1 << 4 = 0x10, which is Mod2.
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t code = codes[modifier * perModifier + i];
            for (const xcb_keycode_t* k = numLockCodes.get(); code != 0 && *k != XCB_NO_SYMBOL;
                 ++k) {
                if (*k == code)
                    return static_cast<std::uint16_t>(1u << modifier);
            }
        }
    }
    return 0;
}

bool XcbHotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client, so it is masked off before the type is
    // compared.
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS)
        return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    const std::uint16_t locks = XCB_MOD_MASK_LOCK | m_numLockMask;
    // With NumLock on Mod2, a state of 0x1C (Control 0x04, Mod1 0x08, Mod2 0x10) is reduced to
    // 0x0C and matches; holding Shift as well leaves 0x0D, which does not.
    if ((press->state & kModifierBits & ~locks) != kCtrlAlt)
        return false;
    for (const auto& [id, grab] : m_grabs) {
        for (std::uint8_t keycode : grab.keycodes) {
            if (keycode != press->detail)
                continue;
            // Handlers open modal windows; they must not run inside the platform's event
            // dispatch, so the signal leaves from the event loop.
            QMetaObject::invokeMethod(
                this, [this, id = id] { Q_EMIT Triggered(id); }, Qt::QueuedConnection);
            return true;
        }
    }
    return false;
}
