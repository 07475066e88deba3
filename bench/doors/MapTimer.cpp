// Usage: bench_map_timer <width> <height> <program> [args...]
// Starts the program and times, from just before the start, the X server's MapNotify of its first
// top-level window of the given size. Prints "<milliseconds> <pid>" once the window is mapped,
// then waits for the program and exits with its status (1 when it ends without such a window).
//
// Listening for the event instead of polling the window tree measures the moment itself, not the
// poll's period and the cost of the tools that poll.

#include <xcb/xcb.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

extern char** environ;

namespace {

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

bool HasSize(xcb_connection_t* connection, xcb_window_t window, int width, int height) {
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
        &std::free);
    return geometry && geometry->width == width && geometry->height == height;
}

int ExitStatus(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) < 0)
        return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <width> <height> <program> [args...]\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "%s: cannot connect to the X server\n", argv[0]);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so that no map can happen before the server listens for it on our behalf.
    if (xcb_generic_error_t* error = xcb_request_check(
            connection,
            xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask))) {
        std::free(error);
        std::fprintf(stderr, "%s: cannot listen to the root window\n", argv[0]);
        return 2;
    }

    const double start = NowMs();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[3], nullptr, nullptr, argv + 3, environ) != 0) {
        std::fprintf(stderr, "%s: cannot start %s\n", argv[0], argv[3]);
        return 2;
    }
    for (;;) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection))
                break;
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::fprintf(stderr, "%s: %s ended before its window was mapped\n", argv[0],
                             argv[3]);
                xcb_disconnect(connection);
                return 1;
            }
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
            std::printf("%.1f %d\n", at - start, static_cast<int>(pid));
            std::fflush(stdout);
            xcb_disconnect(connection);
            return ExitStatus(pid);
        }
    }
    xcb_disconnect(connection);
    std::fprintf(stderr, "%s: lost the X server\n", argv[0]);
    return 1;
}
