#!/usr/bin/python3
"""A stand-in for the desktop portal's global shortcuts on a private session bus.

  fake_portal.py serve [--bound ID]... [--without-shortcuts] [--session-shortcuts]
                       [--bind-nothing]
      Owns org.freedesktop.portal.Desktop until killed. --bound: shortcuts the portal already
      holds from an earlier run. --without-shortcuts: a portal that lacks the interface.
      --session-shortcuts: binds the shortcuts named in CreateSession's "shortcuts" option, as
      Plasma 5.27's does. --bind-nothing: BindShortcuts binds nothing and answers with the
      shortcuts as they were (Plasma 5.27 opens its settings instead).
  fake_portal.py calls
      Prints the calls the portal received, one JSON object a line.
  fake_portal.py activate ID
      The teacher presses the shortcut ID: Activated goes out on every open session.

Like the real portal, every reply comes later as the Response of a request object, and
shortcuts bound in one session are listed in the next one.
"""
import json
import sys
import time

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = 'org.freedesktop.portal.Desktop'
PATH = '/org/freedesktop/portal/desktop'
SHORTCUTS = 'org.freedesktop.portal.GlobalShortcuts'
CONTROL = 'org.kestova.test.Portal'


def plain(value):
    """D-Bus values as JSON can hold them."""
    if isinstance(value, dict):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [plain(v) for v in value]
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (int, float)):
        return value.real
    return str(value)


def sender_element(sender):
    return sender[1:].replace('.', '_')


class Request(dbus.service.Object):
    @dbus.service.signal('org.freedesktop.portal.Request', signature='ua{sv}')
    def Response(self, response, results):
        pass


class Session(dbus.service.Object):
    def __init__(self, portal, path):
        super().__init__(portal.connection, path)
        self.portal = portal
        self.path = path

    @dbus.service.method('org.freedesktop.portal.Session', in_signature='', out_signature='')
    def Close(self):
        self.portal.log('Close', session=self.path)
        self.portal.sessions.pop(self.path, None)
        GLib.idle_add(self.remove_from_connection)


class Portal(dbus.service.Object):
    def __init__(self, bus, bound, with_shortcuts, session_shortcuts=False, bind_nothing=False):
        super().__init__(bus, PATH)
        self.bus = bus
        self.session_shortcuts = session_shortcuts
        self.bind_nothing = bind_nothing
        self.bound = {i: {'description': i, 'trigger_description': ''} for i in bound}
        self.with_shortcuts = with_shortcuts
        self.sessions = {}
        self.calls = []

    def log(self, call, **details):
        self.calls.append(dict(call=call, **plain(details)))

    def respond(self, sender, options, results):
        """Answers on the request path the caller predicted, after the method has returned."""
        path = '%s/request/%s/%s' % (PATH, sender_element(sender), options['handle_token'])

        def send():
            request = Request(self.bus, path)
            request.Response(dbus.UInt32(0), dbus.Dictionary(results, signature='sv'))
            request.remove_from_connection()
            return False

        GLib.idle_add(send)
        return dbus.ObjectPath(path)

    def bind(self, shortcuts):
        for shortcut_id, properties in shortcuts:
            self.bound[str(shortcut_id)] = {
                'description': properties.get('description', ''),
                'trigger_description': properties.get('preferred_trigger', ''),
            }

    def shortcut_list(self):
        return dbus.Array([dbus.Struct((i, dbus.Dictionary(p, signature='sv')))
                           for i, p in self.bound.items()], signature='(sa{sv})')

    def check_interface(self):
        if not self.with_shortcuts:
            raise dbus.exceptions.DBusException(
                'No such interface', name='org.freedesktop.DBus.Error.UnknownMethod')

    @dbus.service.method(SHORTCUTS, in_signature='a{sv}', out_signature='o',
                         sender_keyword='sender')
    def CreateSession(self, options, sender=None):
        self.check_interface()
        self.log('CreateSession', options=options)
        path = '%s/session/%s/%s' % (PATH, sender_element(sender),
                                     options['session_handle_token'])
        self.sessions[path] = Session(self, path)
        if self.session_shortcuts:
            self.bind(options.get('shortcuts', []))
        return self.respond(sender, options, {'session_handle': dbus.String(path)})

    @dbus.service.method(SHORTCUTS, in_signature='oa{sv}', out_signature='o',
                         sender_keyword='sender')
    def ListShortcuts(self, session, options, sender=None):
        self.check_interface()
        self.log('ListShortcuts', session=session)
        return self.respond(sender, options, {'shortcuts': self.shortcut_list()})

    @dbus.service.method(SHORTCUTS, in_signature='oa(sa{sv})sa{sv}', out_signature='o',
                         sender_keyword='sender')
    def BindShortcuts(self, session, shortcuts, parent_window, options, sender=None):
        self.check_interface()
        self.log('BindShortcuts', session=session, shortcuts=shortcuts,
                 parent_window=parent_window)
        if not self.bind_nothing:
            self.bind(shortcuts)
        return self.respond(sender, options, {'shortcuts': self.shortcut_list()})

    @dbus.service.signal(SHORTCUTS, signature='osta{sv}')
    def Activated(self, session, shortcut_id, timestamp, options):
        pass

    @dbus.service.method('org.freedesktop.DBus.Properties', in_signature='ss',
                         out_signature='v')
    def Get(self, interface, name):
        if interface == SHORTCUTS and name == 'version' and self.with_shortcuts:
            return dbus.UInt32(1)
        raise dbus.exceptions.DBusException(
            'No such property', name='org.freedesktop.DBus.Error.InvalidArgs')

    @dbus.service.method(CONTROL, in_signature='', out_signature='s')
    def Calls(self):
        return '\n'.join(json.dumps(c, ensure_ascii=False) for c in self.calls)

    @dbus.service.method(CONTROL, in_signature='s', out_signature='')
    def Activate(self, shortcut_id):
        # Queued behind any Response still to go out, as the portal's own signals would be.
        def send():
            for path in list(self.sessions):
                self.Activated(dbus.ObjectPath(path), shortcut_id,
                               dbus.UInt64(int(time.time() * 1000)),
                               dbus.Dictionary({}, signature='sv'))
            return False

        GLib.idle_add(send)


def serve(arguments):
    bound = [arguments[i + 1] for i, a in enumerate(arguments) if a == '--bound']
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = Portal(bus, bound, '--without-shortcuts' not in arguments,
                    '--session-shortcuts' in arguments, '--bind-nothing' in arguments)
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    loop = GLib.MainLoop()
    loop.run()
    del name, portal


def control():
    return dbus.Interface(dbus.SessionBus().get_object(NAME, PATH), CONTROL)


def main():
    command, arguments = sys.argv[1], sys.argv[2:]
    if command == 'serve':
        serve(arguments)
    elif command == 'calls':
        print(control().Calls())
    elif command == 'activate':
        control().Activate(arguments[0])
    else:
        sys.exit('unknown command: ' + command)


if __name__ == '__main__':
    main()
