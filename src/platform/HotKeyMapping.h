#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The hot keys a setting such as "ctrl+alt+a" stands for. Keys are named by Windows virtual-key
// codes, because the setting's rule is written in them (a character names the key whose code it
// is); the X11 layer turns a code into a key symbol.
namespace HotKeyMapping {

inline constexpr int kMainHotKey = 1002;     // Ctrl+Alt+ the key of the setting's last character
inline constexpr int kDefaultHotKey = 1003;  // Ctrl+Alt+A, kept when that character is no letter
inline constexpr int kVirtualKeyA = 0x41;

struct Binding {
    int id;
    int virtualKey;  // 0: the character names no key

    friend bool operator==(const Binding&, const Binding&) = default;
};

// The key of one character: a letter in either case gives its uppercase code ("A" to "Z",
// 0x41 to 0x5A), any other character the code equal to its own (the digits 0x30 to 0x39).
// Characters beyond the single-byte range name no key (0).
int VirtualKeyOf(QChar ch);

// The hot keys to register for the setting: 1002 with the key of its last character, and 1003
// with A when that character is not a letter (an empty setting has no character, so only 1003).
std::vector<Binding> BindingsFor(const QString& setting);

// The X11 key symbol of a virtual-key code, or 0 when the code has no key on a PC keyboard.
std::uint32_t KeysymOf(int virtualKey);

// "Ctrl+Alt+A", "Ctrl+Alt+5", "Ctrl+Alt+Insert": how the teacher reads the combination.
QString DisplayName(int virtualKey);

}  // namespace HotKeyMapping
