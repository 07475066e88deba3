// Usage: bench_map_timer <width> <height> <program> [args...]
// Starts the program and times, from just before the start, the X server's MapNotify of its first
// top-level window of the given size. Prints "<milliseconds> <pid>" once the window is mapped,
// then waits for the program and exits with its status (1 when it ends without such a window).

#include "MapWatch.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace {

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
    if (!MapWatch::ListenToRoot(connection)) {
        std::fprintf(stderr, "%s: cannot listen to the root window\n", argv[0]);
        return 2;
    }

    const double start = MapWatch::NowMs();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[3], nullptr, nullptr, argv + 3, environ) != 0) {
        std::fprintf(stderr, "%s: cannot start %s\n", argv[0], argv[3]);
        return 2;
    }
    double mappedAt = 0;
    const MapWatch::Outcome outcome =
        MapWatch::WaitForMap(connection, width, height, &mappedAt, [pid] {
            int status = 0;
            return waitpid(pid, &status, WNOHANG) != pid;
        });
    xcb_disconnect(connection);
    switch (outcome) {
        case MapWatch::Outcome::Mapped:
            std::printf("%.1f %d\n", mappedAt - start, static_cast<int>(pid));
            std::fflush(stdout);
            return ExitStatus(pid);
        case MapWatch::Outcome::GaveUp:
            std::fprintf(stderr, "%s: %s ended before its window was mapped\n", argv[0], argv[3]);
            return 1;
        case MapWatch::Outcome::LostServer:
            break;
    }
    std::fprintf(stderr, "%s: lost the X server\n", argv[0]);
    return 1;
}
