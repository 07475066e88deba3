#!/usr/bin/python3
"""A plain X11 window that takes the keyboard, as slides or a video call would: prints its id
(as xdotool writes ids, in decimal), then one line "key <text>" for every key typed into it that
gives text, and stays until killed.

  plain_window.py [X Y WIDTH HEIGHT [RGB]]   (default 100 100 400 300, white; RGB as ff0000)"""
import sys

from Xlib import X, XK, Xutil, display

screen_display = display.Display()
screen = screen_display.screen()
x, y, width, height = (int(a) for a in sys.argv[1:5]) if len(sys.argv) > 4 else (100, 100, 400, 300)
# A TrueColor visual of depth 24: the pixel value is the colour itself.
background = int(sys.argv[5], 16) if len(sys.argv) > 5 else screen.white_pixel
window = screen.root.create_window(
    x, y, width, height, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
    background_pixel=background, event_mask=X.KeyPressMask | X.FocusChangeMask)
# Where the test asks for it: window managers that place windows themselves honour this.
window.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.USSize, x=x, y=y, width=width,
                           height=height)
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
