#pragma once

// What the whole-program timers share: listening to the X server for the MapNotify of a top-level
// window of a given size. Listening for the event instead of polling the window tree measures the
// moment itself, not the poll's period and the cost of the tools that poll.

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>

namespace MapWatch {

inline double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

inline bool HasSize(xcb_connection_t* connection, xcb_window_t window, int width, int height) {
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
        &std::free);
    return geometry && geometry->width == width && geometry->height == height;
}

// Has the server report the mapping of every top-level window to connection from now on. The
// request is checked, so that no map can happen before the server listens on our behalf.
inline bool ListenToRoot(xcb_connection_t* connection) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t* error = xcb_request_check(
        connection,
        xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask));
    std::free(error);
    return error == nullptr;
}

enum class Outcome { Mapped, GaveUp, LostServer };

// Waits for the MapNotify of a window of width x height; *mappedAt is when its event arrived.
// Between events, every 100 ms, keepWaiting decides whether to go on.
inline Outcome WaitForMap(xcb_connection_t* connection, int width, int height, double* mappedAt,
                          const std::function<bool()>& keepWaiting) {
    for (;;) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection))
                return Outcome::LostServer;
            if (!keepWaiting())
                return Outcome::GaveUp;
            pollfd ready{xcb_get_file_descriptor(connection), POLLIN, 0};
            poll(&ready, 1, 100);
            continue;
        }
        const double at = NowMs();
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        const xcb_window_t window =
            mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
        std::free(event);
        if (mapped && HasSize(connection, window, width, height)) {
            *mappedAt = at;
            return Outcome::Mapped;
        }
    }
}

}  // namespace MapWatch
