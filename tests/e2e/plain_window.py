#!/usr/bin/python3
"""A plain X11 window that takes the keyboard, as slides or a video call would: prints its id
(as xdotool writes ids, in decimal) and stays until killed."""
import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event  # noqa: F401  (events arrive through next_event)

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
    screen_display.next_event()
