/* For Kestova's end-to-end tests only. Owns org.kestova.test.Shell on the session bus and, on
 * it, drives the shell as a hand would: keys and clicks through Clutter virtual devices made when
 * the extension starts (the first events of a brand-new device are lost), pictures of the screen,
 * and JavaScript that reads the shell's state. Unlike the shell's unsafe mode, it opens none of
 * the shell's own restricted interfaces to the program under test. */
const { Clutter, Gio, GLib, Shell } = imports.gi;
const Main = imports.ui.main;

const IFACE = `<node><interface name="org.kestova.test.Shell">
  <method name="Eval">
    <arg type="s" direction="in" name="code"/>
    <arg type="b" direction="out" name="ok"/><arg type="s" direction="out" name="result"/>
  </method>
  <method name="Keys"><arg type="au" direction="in" name="keyvals"/></method>
  <method name="Click">
    <arg type="d" direction="in" name="x"/><arg type="d" direction="in" name="y"/>
    <arg type="u" direction="in" name="count"/>
  </method>
  <method name="Screenshot"><arg type="s" direction="in" name="path"/></method>
</interface></node>`;

function now() {
    return GLib.get_monotonic_time();
}

class Driver {
    enable() {
        const seat = Clutter.get_default_backend().get_default_seat();
        this._keyboard = seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
        this._pointer = seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
        this._object = Gio.DBusExportedObject.wrapJSObject(IFACE, this);
        this._object.export(Gio.DBus.session, '/org/kestova/test/Shell');
        this._name = Gio.bus_own_name_on_connection(Gio.DBus.session, 'org.kestova.test.Shell',
            Gio.BusNameOwnerFlags.NONE, null, null);
    }

    disable() {
        Gio.bus_unown_name(this._name);
        this._object.unexport();
        this._keyboard = this._pointer = null;
    }

    Eval(code) {
        try {
            const result = eval(code);
            return [true, result === undefined ? '' : `${result}`];
        } catch (e) {
            return [false, `${e}`];
        }
    }

    // Presses the keys in order and releases them in reverse: [Control_L, Alt_L, a].
    Keys(keyvals) {
        for (const keyval of keyvals)
            this._keyboard.notify_keyval(now(), keyval, Clutter.KeyState.PRESSED);
        for (const keyval of [...keyvals].reverse())
            this._keyboard.notify_keyval(now(), keyval, Clutter.KeyState.RELEASED);
    }

    Click(x, y, count) {
        this._pointer.notify_absolute_motion(now(), x, y);
        for (let i = 0; i < count; i++) {
            this._pointer.notify_button(now(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED);
            this._pointer.notify_button(now(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED);
        }
    }

    ScreenshotAsync(parameters, invocation) {
        const [path] = parameters;
        const stream = Gio.File.new_for_path(path).replace(null, false, Gio.FileCreateFlags.NONE, null);
        new Shell.Screenshot().screenshot(false, stream, (screenshot, result) => {
            try {
                screenshot.screenshot_finish(result);
                stream.close(null);
                invocation.return_value(null);
            } catch (e) {
                invocation.return_error_literal(Gio.DBusError, Gio.DBusError.FAILED, `${e}`);
            }
        });
    }
}

function init() {
    return new Driver();
}
