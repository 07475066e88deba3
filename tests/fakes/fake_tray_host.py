#!/usr/bin/python3
"""A stand-in for a StatusNotifierItem tray host (Plasma, GNOME's AppIndicator extension) on a
private session bus, and the host's side of what it does with an item.

  fake_tray_host.py serve FILE
      Owns org.kde.StatusNotifierWatcher with a registered host until killed; writes
      "SERVICE PATH" of each item that registers as a line of FILE.
  fake_tray_host.py menu SERVICE PATH
      Prints the item's menu as the host shows it (hidden items left out): one line per item, "label", with
      "parent/label" for the items of a submenu and "(disabled) " before a disabled one.
  fake_tray_host.py toggles SERVICE PATH
      The items with a check mark or radio dot: "label TYPE STATE" ("radio 1": the dot is set).
  fake_tray_host.py tooltip SERVICE PATH
      The item's tool tip: its title, then its text.
  fake_tray_host.py icon SERVICE PATH
      The sizes of the item's pictures, "WxH" each, and the colour "#AARRGGBB" of the middle
      pixel of the largest one.
  fake_tray_host.py activate SERVICE PATH
      A click on the item: Activate(x, y).
  fake_tray_host.py click SERVICE PATH LABEL
      A click on the menu item with that label (top level or in a submenu).
"""
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

WATCHER = 'org.kde.StatusNotifierWatcher'
ITEM = 'org.kde.StatusNotifierItem'
DBUSMENU = 'com.canonical.dbusmenu'

# Qt reads IsStatusNotifierHostRegistered through the introspection data, which dbus-python
# generates without properties: it is written out here.
INTROSPECTION = '''<!DOCTYPE node PUBLIC "-//freedesktop//DTD D-BUS Object Introspection 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd">
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get">
      <arg name="interface" type="s" direction="in"/><arg name="name" type="s" direction="in"/>
      <arg name="value" type="v" direction="out"/>
    </method>
    <method name="GetAll">
      <arg name="interface" type="s" direction="in"/>
      <arg name="values" type="a{sv}" direction="out"/>
    </method>
  </interface>
  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect"><arg name="xml" type="s" direction="out"/></method>
  </interface>
</node>
'''


class Watcher(dbus.service.Object):
    def __init__(self, bus, items_file):
        super().__init__(bus, '/StatusNotifierWatcher')
        self.items_file = items_file
        self.items = []

    @dbus.service.method('org.freedesktop.DBus.Introspectable', in_signature='',
                         out_signature='s')
    def Introspect(self):
        return INTROSPECTION

    @dbus.service.method(WATCHER, in_signature='s', out_signature='', sender_keyword='sender')
    def RegisterStatusNotifierItem(self, service, sender=None):
        # An item names its bus name, or only its object path on the caller's connection.
        if service.startswith('/'):
            service, path = sender, service
        else:
            path = '/StatusNotifierItem'
        self.items.append(service)
        with open(self.items_file, 'a', encoding='utf-8') as f:
            f.write('%s %s\n' % (service, path))
        self.StatusNotifierItemRegistered(service)

    @dbus.service.method(WATCHER, in_signature='s', out_signature='')
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(WATCHER, signature='s')
    def StatusNotifierItemRegistered(self, service):
        pass

    @dbus.service.method('org.freedesktop.DBus.Properties', in_signature='ss',
                         out_signature='v')
    def Get(self, interface, name):
        return self.GetAll(interface)[name]

    @dbus.service.method('org.freedesktop.DBus.Properties', in_signature='s',
                         out_signature='a{sv}')
    def GetAll(self, interface):
        return {
            'RegisteredStatusNotifierItems': dbus.Array(self.items, signature='s'),
            'IsStatusNotifierHostRegistered': dbus.Boolean(True),
            'ProtocolVersion': dbus.Int32(0),
        }


def serve(items_file):
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    watcher = Watcher(bus, items_file)
    name = dbus.service.BusName(WATCHER, bus, do_not_queue=True)
    GLib.MainLoop().run()
    del name, watcher


def menu_of(service, path):
    bus = dbus.SessionBus()
    item = bus.get_object(service, path)
    menu_path = item.Get(ITEM, 'Menu', dbus_interface='org.freedesktop.DBus.Properties')
    menu = dbus.Interface(bus.get_object(service, menu_path), DBUSMENU)
    return menu


def entries(layout, parent=''):
    """(label, id, enabled, properties) of every item below layout, depth first; separators
    left out."""
    for child in layout[2]:
        item_id, properties, children = child
        # Hosts leave out what the program hides.
        if properties.get('type', 'standard') == 'separator' or not properties.get('visible', True):
            continue
        label = str(properties.get('label', ''))
        full = parent + '/' + label if parent else label
        yield full, int(item_id), bool(properties.get('enabled', True)), properties
        yield from entries(child, full)


def item_property(service, path, name):
    item = dbus.SessionBus().get_object(service, path)
    return item.Get(ITEM, name, dbus_interface='org.freedesktop.DBus.Properties')


def main():
    command, arguments = sys.argv[1], sys.argv[2:]
    if command == 'serve':
        serve(arguments[0])
        return
    service, path = arguments[0], arguments[1]
    if command == 'tooltip':
        _, _, title, text = item_property(service, path, 'ToolTip')
        print(title)
        print(text)
        return
    if command == 'icon':
        pixmaps = item_property(service, path, 'IconPixmap')
        print(' '.join('%dx%d' % (w, h) for w, h, _ in pixmaps))
        w, h, pixels = max(pixmaps, key=lambda p: p[0] * p[1])
        at = ((h // 2) * w + w // 2) * 4
        print('#' + ''.join('%02X' % int(b) for b in pixels[at:at + 4]))
        return
    if command == 'activate':
        item = dbus.SessionBus().get_object(service, path)
        item.Activate(dbus.Int32(0), dbus.Int32(0), dbus_interface=ITEM)
        return
    menu = menu_of(service, path)
    _, layout = menu.GetLayout(0, -1, dbus.Array([], signature='s'))
    if command == 'menu':
        for label, _, enabled, _ in entries(layout):
            print(label if enabled else '(disabled) ' + label)
    elif command == 'toggles':
        for label, _, _, properties in entries(layout):
            if 'toggle-type' in properties:
                print(label, properties['toggle-type'], int(properties.get('toggle-state', 0)))
    elif command == 'click':
        ids = [i for label, i, _, _ in entries(layout) if label.split('/')[-1] == arguments[2]]
        if not ids:
            sys.exit('no menu item ' + arguments[2])
        menu.Event(ids[0], 'clicked', dbus.Int32(0, variant_level=1), dbus.UInt32(0))
    else:
        sys.exit('unknown command: ' + command)


if __name__ == '__main__':
    main()
