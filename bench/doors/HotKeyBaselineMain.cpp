// The floor for the hot key's figure: the minimal program of BaselineMain.cpp (one small frameless
// window that stays on top, one tray icon) that also grabs Ctrl+Alt+A on the root window, as
// Kestova's default hot key, and opens a new 320x199 frameless window on a press, or closes the
// one it opened. A program of its own, so that the floor of the other figures stays as it was.
#include "BaselineDoors.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <memory>

namespace {

class HotKeyPanel : public QAbstractNativeEventFilter {
public:
    // Grabs Ctrl+Alt+A; false when the key has no keycode or someone else holds the grab.
    bool Grab() {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (!connection)
            return false;
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection);
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, 'a');
        m_keycode = codes ? codes[0] : XCB_NO_SYMBOL;
        std::free(codes);
        xcb_key_symbols_free(symbols);
        if (m_keycode == XCB_NO_SYMBOL)
            return false;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_generic_error_t* error = xcb_request_check(
            connection,
            xcb_grab_key_checked(connection, 1, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1,
                                 m_keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        std::free(error);
        return error == nullptr;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_KEY_PRESS ||
            reinterpret_cast<const xcb_key_press_event_t*>(event)->detail != m_keycode)
            return false;
        if (m_panel) {
            m_panel.reset();
        } else {
            m_panel = std::make_unique<QWidget>(
                nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
            m_panel->setFixedSize(320, 199);
            m_panel->show();
        }
        return true;
    }

private:
    xcb_keycode_t m_keycode = XCB_NO_SYMBOL;
    std::unique_ptr<QWidget> m_panel;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const BaselineDoors doors;
    HotKeyPanel hotKey;
    if (!hotKey.Grab())
        return 1;
    app.installNativeEventFilter(&hotKey);
    return app.exec();
}
