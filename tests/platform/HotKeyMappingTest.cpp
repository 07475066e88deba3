/*
 * Checks the tables that turn a hot-key setting into bindings and a virtual-key code into an X11
 * keysym and a display name. The settings run as one parameterized test per row, the key codes in
 * a single loop.
 */
#include "platform/HotKeyMapping.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using HotKeyMapping::Binding;
using HotKeyMapping::BindingsFor;

struct SettingCase {
    const char* name;
    QString setting;
    std::vector<Binding> expected;
};

// The last character decides the key of id 1002, with letters in upper case. When it is not a
// letter, id 1003 also binds A (0x41): "5" gives 0x35 and A, while "q" gives 0x51 alone. An empty
// setting leaves just id 1003.
const SettingCase kSettingCases[] = {
    {"DefaultLowercase", "ctrl+alt+a", {{1002, 0x41}}},
    {"UppercaseSameKey", "ctrl+alt+A", {{1002, 0x41}}},
    {"OtherLetter", "ctrl+alt+q", {{1002, 0x51}}},
    {"LastLetterZ", "ctrl+alt+Z", {{1002, 0x5A}}},
    {"DigitAlsoKeepsA", "ctrl+alt+5", {{1002, 0x35}, {1003, 0x41}}},
    {"DigitZero", "ctrl+alt+0", {{1002, 0x30}, {1003, 0x41}}},
    {"MinusIsInsertCode", "ctrl+alt+-", {{1002, 0x2D}, {1003, 0x41}}},
    {"PlusAfterSpaceRemoved", "ctrl+alt+", {{1002, 0x2B}, {1003, 0x41}}},
    {"OnlyLastCharacterCounts", "xyz7", {{1002, 0x37}, {1003, 0x41}}},
    {"BeyondSingleByteNoKey", QStringLiteral("ctrl+alt+点"), {{1002, 0}, {1003, 0x41}}},
    {"EmptyKeepsOnlyA", "", {{1003, 0x41}}},
};

class BindingsForSetting : public testing::TestWithParam<SettingCase> {};

TEST_P(BindingsForSetting, FollowLastCharacterRule) {
    EXPECT_EQ(BindingsFor(GetParam().setting), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, BindingsForSetting, testing::ValuesIn(kSettingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HotKeyKeysym, LettersDigitsAndNamedKeys) {
    // A code without a keysym gives 0 and is shown in hexadecimal without padding. Letters map to
    // the lower-case keysym, so 0x41 gives XK_a. Code 0x2D, which a setting ending in "-"
    // produces, is shown as Insert.
    const struct {
        int virtualKey;
        std::uint32_t keysym;
        const char* display;
    } cases[] = {
        {0x41, XK_a, "Ctrl+Alt+A"},
        {0x5A, XK_z, "Ctrl+Alt+Z"},
        {0x30, XK_0, "Ctrl+Alt+0"},
        {0x39, XK_9, "Ctrl+Alt+9"},
        {0x20, XK_space, "Ctrl+Alt+Space"},
        {0x2D, XK_Insert, "Ctrl+Alt+Insert"},
        {0x2E, XK_Delete, "Ctrl+Alt+Delete"},
        {0x7B, XK_F12, "Ctrl+Alt+F12"},
        {0x3F, 0, "Ctrl+Alt+0x3F"},
        {0x40, 0, "Ctrl+Alt+0x40"},
        {0, 0, "Ctrl+Alt+0x0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HotKeyMapping::KeysymOf(c.virtualKey), c.keysym) << c.display;
        EXPECT_EQ(HotKeyMapping::DisplayName(c.virtualKey), QString::fromLatin1(c.display));
    }
}

}  // namespace
