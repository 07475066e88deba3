/* Real input for tests inside KWin: keys and clicks through KWin's fake-input protocol, which it
 * feeds to whichever window has the focus or lies under the pointer, Wayland windows included.
 *
 *   kwin_fake_input key KEYCODE...        presses the evdev key codes in order, then releases
 *                                         them in reverse (29 56 30: Ctrl+Alt+A)
 *   kwin_fake_input click X Y [BUTTON]    moves the pointer to X,Y and clicks (272: left)
 *
 * WAYLAND_DISPLAY names the compositor. */
#include "fake-input-client-protocol.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <wayland-client.h>

static struct org_kde_kwin_fake_input *fake_input;

static void on_global(void *data, struct wl_registry *registry, uint32_t name,
                      const char *interface, uint32_t version) {
    (void)data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        fake_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4);
}

static void on_global_remove(void *data, struct wl_registry *registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {on_global, on_global_remove};

int main(int argc, char **argv) {
    if (argc < 3 || (strcmp(argv[1], "key") != 0 && strcmp(argv[1], "click") != 0)) {
        fprintf(stderr, "usage: %s key KEYCODE... | click X Y [BUTTON]\n", argv[0]);
        return 2;
    }
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "kwin_fake_input: no Wayland compositor\n");
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!fake_input) {
        fprintf(stderr, "kwin_fake_input: the compositor offers no fake input (version 4)\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fake_input, "kestova-e2e", "end-to-end tests");
    if (strcmp(argv[1], "key") == 0) {
        for (int i = 2; i < argc; ++i) {
            org_kde_kwin_fake_input_keyboard_key(fake_input, (uint32_t)atoi(argv[i]), 1);
            wl_display_roundtrip(display);
            usleep(30000);
        }
        for (int i = argc - 1; i >= 2; --i) {
            org_kde_kwin_fake_input_keyboard_key(fake_input, (uint32_t)atoi(argv[i]), 0);
            wl_display_roundtrip(display);
            usleep(30000);
        }
    } else {
        if (argc < 4)
            return 2;
        const uint32_t button = argc > 4 ? (uint32_t)atoi(argv[4]) : 272;
        org_kde_kwin_fake_input_pointer_motion_absolute(fake_input, wl_fixed_from_int(atoi(argv[2])),
                                                        wl_fixed_from_int(atoi(argv[3])));
        wl_display_roundtrip(display);
        /* As a hand would: the pointer rests a moment before the press, the press before the
         * release (the panel's items react to a hover first). */
        usleep(150000);
        org_kde_kwin_fake_input_button(fake_input, button, 1);
        wl_display_roundtrip(display);
        usleep(80000);
        org_kde_kwin_fake_input_button(fake_input, button, 0);
    }
    wl_display_roundtrip(display);
    org_kde_kwin_fake_input_destroy(fake_input);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return 0;
}
