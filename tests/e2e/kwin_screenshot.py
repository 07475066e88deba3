#!/usr/bin/python3
"""The whole screen of a KWin session as a PNG, through KWin's ScreenShot2 D-Bus interface (the
session runs with KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1): what the compositor shows, Wayland
windows and the alpha blending of X11 ones included.

  kwin_screenshot.py OUT.png
"""
import os
import subprocess
import sys

import dbus


def main():
    out = sys.argv[1]
    shots = dbus.Interface(dbus.SessionBus().get_object('org.kde.KWin', '/org/kde/KWin/ScreenShot2'),
                           'org.kde.KWin.ScreenShot2')
    read_end, write_end = os.pipe()
    info = shots.CaptureActiveScreen({'include-cursor': False, 'native-resolution': True},
                                     dbus.types.UnixFd(write_end))
    os.close(write_end)
    data = b''
    with os.fdopen(read_end, 'rb') as pipe:
        while chunk := pipe.read(1 << 20):
            data += chunk
    width, height, stride = int(info['width']), int(info['height']), int(info['stride'])
    if len(data) < stride * height:
        sys.exit('kwin_screenshot: %d bytes for %dx%d' % (len(data), width, height))
    rows = b''.join(data[y * stride:y * stride + width * 4] for y in range(height))
    # QImage's 32-bit formats lie in memory as B, G, R, A on this little-endian machine.
    subprocess.run(['convert', '-size', '%dx%d' % (width, height), '-depth', '8', 'bgra:-',
                    '-alpha', 'off', out], input=rows, check=True)


if __name__ == '__main__':
    main()
