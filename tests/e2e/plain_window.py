#!/usr/bin/python3
"""A plain X11 window that takes the keyboard, as slides or a video call would: prints its id
(as xdotool writes ids, in decimal), then one line "key <text>" for every key typed into it that
gives text, and stays until killed."""

from Xlib import X, XK, display

screen_display = display.Display()
screen = screen_display.screen()
window = screen.root.create_window(
    100, 100, 400, 300, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
    background_pixel=screen.white_pixel, event_mask=X.KeyPressMask | X.FocusChangeMask)
window.set_wm_name('plain window')
window.set_wm_class('plainwindow', 'PlainWindow')
window.set_wm_hints(flags=1, input=1)  # InputHint: the window manager gives it the keyboard
window.set_wm_protocols([screen_display.intern_atom('WM_DELETE_WINDOW')])
window.change_property(screen_display.intern_atom('_NET_WM_NAME'),
                       screen_display.intern_atom('UTF8_STRING'), 8, b'plain window')
window.map()
screen_display.sync()
print(window.id, flush=True)
while True:
    received = screen_display.next_event()
    if received.type != X.KeyPress:
        continue
    keysym = screen_display.keycode_to_keysym(received.detail, received.state & X.ShiftMask)
    text = XK.keysym_to_string(keysym)
    if text:
        print('key', text, flush=True)
