/*
 * Turns the last character of a hot-key setting into virtual-key codes, and those codes into X11
 * key symbols and readable names. BindingsFor decides which id gets which code, using
 * VirtualKeyOf; KeysymOf and DisplayName then look a code up the same way, letters and digits by
 * range and the rest in one table. The functions keep no state, so they can be called in any
 * order.
 */
#include "platform/HotKeyMapping.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <array>

namespace HotKeyMapping {
namespace {

struct NamedKey {
    int virtualKey;
    std::uint32_t keysym;
    const char* name;
};

// The codes other than letters and digits that a single character of the setting can name and
// that exist on a PC keyboard. "-" (0x2D) is the Insert key and "." (0x2E) Delete, as on the
// system the setting comes from.
constexpr std::array kOtherKeys{
    NamedKey{0x20, XK_space, "Space"},   NamedKey{0x21, XK_Prior, "PageUp"},
    NamedKey{0x22, XK_Next, "PageDown"}, NamedKey{0x23, XK_End, "End"},
    NamedKey{0x24, XK_Home, "Home"},     NamedKey{0x25, XK_Left, "Left"},
    NamedKey{0x26, XK_Up, "Up"},         NamedKey{0x27, XK_Right, "Right"},
    NamedKey{0x28, XK_Down, "Down"},     NamedKey{0x2C, XK_Print, "PrintScreen"},
    NamedKey{0x2D, XK_Insert, "Insert"}, NamedKey{0x2E, XK_Delete, "Delete"},
    NamedKey{0x5B, XK_Super_L, "Win"},   NamedKey{0x5C, XK_Super_R, "RightWin"},
    NamedKey{0x5D, XK_Menu, "Menu"},     NamedKey{0x5F, XF86XK_Sleep, "Sleep"},
    NamedKey{0x60, XK_KP_0, "Num0"},     NamedKey{0x7B, XK_F12, "F12"},
    NamedKey{0x7C, XK_F13, "F13"},       NamedKey{0x7D, XK_F14, "F14"},
    NamedKey{0x7E, XK_F15, "F15"},
};

// QChar's own letter test would also accept é or a Chinese character, which name no letter key.
bool IsAsciiLetter(QChar ch) {
    const char16_t c = ch.unicode();
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsLetterKey(int vk) {
    return vk >= 0x41 && vk <= 0x5A;
}
bool IsDigitKey(int vk) {
    return vk >= 0x30 && vk <= 0x39;
}

const NamedKey* FindOther(int vk) {
    for (const NamedKey& key : kOtherKeys) {
        if (key.virtualKey == vk)
            return &key;
    }
    return nullptr;
}

}  // namespace

int VirtualKeyOf(QChar ch) {
    if (IsAsciiLetter(ch))
        return ch.toUpper().unicode();
    // The code may still have no key: ';' gives 0x3B, for which KeysymOf returns 0.
    return ch.unicode() <= 0xFF ? ch.unicode() : 0;
}

std::vector<Binding> BindingsFor(const QString& setting) {
    // This check has to come first, as back() is not valid on an empty string.
    if (setting.isEmpty())
        return {{kDefaultHotKey, kVirtualKeyA}};
    const QChar last = setting.back();
    std::vector<Binding> bindings{{kMainHotKey, VirtualKeyOf(last)}};
    // "ctrl+alt+5" gives 1002 with 0x35 and 1003 with 0x41; "ctrl+alt+k" gives only 1002 with
    // 0x4B.
    if (!IsAsciiLetter(last))
        bindings.push_back({kDefaultHotKey, kVirtualKeyA});
    return bindings;
}

std::uint32_t KeysymOf(int virtualKey) {
    // Letters map to the lowercase symbols: 0x42 gives XK_a + 1, which is XK_b.
    if (IsLetterKey(virtualKey))
        return XK_a + static_cast<std::uint32_t>(virtualKey - 0x41);
    if (IsDigitKey(virtualKey))
        return XK_0 + static_cast<std::uint32_t>(virtualKey - 0x30);
    const NamedKey* key = FindOther(virtualKey);
    return key ? key->keysym : 0;
}

QString DisplayName(int virtualKey) {
    // A code without a name is shown in hexadecimal, so 0x3B reads "Ctrl+Alt+0x3B".
    QString key;
    if (IsLetterKey(virtualKey) || IsDigitKey(virtualKey))
        key = QChar(virtualKey);
    else if (const NamedKey* named = FindOther(virtualKey))
        key = QString::fromLatin1(named->name);
    else
        key = QStringLiteral("0x") + QString::number(virtualKey, 16).toUpper();
    return QStringLiteral("Ctrl+Alt+") + key;
}

}  // namespace HotKeyMapping
