// Usage: bench_key_timer <width> <height> <combination>
// Presses the combination (such as ctrl+alt+a: modifiers ctrl, alt, shift, super, then one letter
// or digit) through the XTEST extension, as a keyboard would, and times from the press of its last
// key to the X server's MapNotify of a top-level window of the given size. Prints "<milliseconds>"
// and releases the keys; exits with 1 when no such window is mapped within ten seconds.

#include "MapWatch.h"

#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kGiveUpMs = 10000;

// The keysym of a modifier's left key or of a letter or digit; 0 for anything else.
xcb_keysym_t KeysymOf(const std::string& name) {
    if (name == "ctrl")
        return 0xffe3;  // Control_L
    if (name == "alt")
        return 0xffe9;  // Alt_L
    if (name == "shift")
        return 0xffe1;  // Shift_L
    if (name == "super")
        return 0xffeb;  // Super_L
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return static_cast<xcb_keysym_t>(std::tolower(static_cast<unsigned char>(name[0])));
    return 0;
}

// The keycodes of the combination's keys in pressing order; empty when one has none.
std::vector<xcb_keycode_t> Keycodes(xcb_connection_t* connection, const char* combination) {
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection);
    std::vector<xcb_keycode_t> keycodes;
    std::string rest = combination;
    for (;;) {
        const size_t plus = rest.find('+');
        const xcb_keysym_t keysym = KeysymOf(rest.substr(0, plus));
        xcb_keycode_t* codes = keysym ? xcb_key_symbols_get_keycode(symbols, keysym) : nullptr;
        if (!codes || codes[0] == XCB_NO_SYMBOL) {
            std::free(codes);
            keycodes.clear();
            break;
        }
        keycodes.push_back(codes[0]);
        std::free(codes);
        if (plus == std::string::npos)
            break;
        rest.erase(0, plus + 1);
    }
    xcb_key_symbols_free(symbols);
    return keycodes;
}

void FakeKey(xcb_connection_t* connection, uint8_t type, xcb_keycode_t keycode) {
    xcb_test_fake_input(connection, type, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

// Waits until the server has carried out every request sent so far.
void Sync(xcb_connection_t* connection) {
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <width> <height> <combination>\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "%s: cannot connect to the X server\n", argv[0]);
        return 2;
    }
    const std::vector<xcb_keycode_t> keys = Keycodes(connection, argv[3]);
    if (keys.empty()) {
        std::fprintf(stderr, "%s: no keys for %s\n", argv[0], argv[3]);
        return 2;
    }
    if (!MapWatch::ListenToRoot(connection)) {
        std::fprintf(stderr, "%s: cannot listen to the root window\n", argv[0]);
        return 2;
    }

    // The modifiers are down before the clock starts; the last key's press is the hot key.
    for (size_t i = 0; i + 1 < keys.size(); ++i)
        FakeKey(connection, XCB_KEY_PRESS, keys[i]);
    Sync(connection);
    const double pressedAt = MapWatch::NowMs();
    FakeKey(connection, XCB_KEY_PRESS, keys.back());
    xcb_flush(connection);
    double mappedAt = 0;
    const MapWatch::Outcome outcome =
        MapWatch::WaitForMap(connection, width, height, &mappedAt,
                             [pressedAt] { return MapWatch::NowMs() - pressedAt < kGiveUpMs; });
    for (size_t i = keys.size(); i-- > 0;)
        FakeKey(connection, XCB_KEY_RELEASE, keys[i]);
    Sync(connection);
    xcb_disconnect(connection);

    switch (outcome) {
        case MapWatch::Outcome::Mapped:
            std::printf("%.2f\n", mappedAt - pressedAt);
            return 0;
        case MapWatch::Outcome::GaveUp:
            std::fprintf(stderr, "%s: no %dx%d window was mapped after %s\n", argv[0], width,
                         height, argv[3]);
            return 1;
        case MapWatch::Outcome::LostServer:
            break;
    }
    std::fprintf(stderr, "%s: lost the X server\n", argv[0]);
    return 1;
}
