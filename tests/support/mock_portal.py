#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A stand-in for the desktop portal on the session bus, requests answered on the path the caller
# predicts (its unique name and token), as the real one answers:
# - GlobalShortcuts (as KDE Plasma's): sessions, shortcuts bound as asked with their preferred
#   trigger, Activated sent on request;
# - RemoteDesktop (as GNOME's): a session gets a keyboard once the person allows it (Start), and a
#   restore token that lets a later session start with the same permission.
# Test interface org.pastiq.Test: Bound() -> {id: properties} of the last BindShortcuts; Press(id)
# (pressed and let go), Hold(id) (pressed only);
# Keys() -> [(keycode, state)] typed so far; Selections() -> the options of each SelectDevices;
# SetAllowed(bool): whether the person allows the next Start.
import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
IFACE = "org.freedesktop.portal.GlobalShortcuts"
REMOTE = "org.freedesktop.portal.RemoteDesktop"
TOKEN = "allowed-by-the-person-1"


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, response, results):
        pass


class RemoteDesktopSessions(dbus.service.Object):
    # dbus-python finds a member by its name along the classes, checking the interface: two
    # interfaces' CreateSession live in two classes.
    @dbus.service.method(REMOTE, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def CreateSession(self, options, sender=None):
        session = "%s/session/%s/%s" % (PATH, sender[1:].replace(".", "_"), options["session_handle_token"])
        self.remote_sessions[session] = False
        return self.answer(sender, options, {"session_handle": dbus.String(session)})


class Portal(RemoteDesktopSessions):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.bus = bus
        self.bound = {}
        self.sessions = []
        self.remote_sessions = {}  # path -> started
        self.keys = []
        self.selections = []
        self.allowed = True

    def answer(self, sender, options, results):
        path = "%s/request/%s/%s" % (PATH, sender[1:].replace(".", "_"), options.get("handle_token", "t"))
        request = Request(self.bus, path)
        # As a real portal may: the answer comes before the call's own reply.
        request.Response(dbus.UInt32(0), results)
        request.remove_from_connection()
        return dbus.ObjectPath(path)

    @dbus.service.method(IFACE, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def CreateSession(self, options, sender=None):
        session = "%s/session/%s/%s" % (PATH, sender[1:].replace(".", "_"), options["session_handle_token"])
        self.sessions.append(session)
        return self.answer(sender, options, {"session_handle": dbus.String(session)})

    @dbus.service.method(IFACE, in_signature="oa(sa{sv})sa{sv}", out_signature="o", sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent, options, sender=None):
        if str(session) not in self.sessions:
            raise dbus.exceptions.DBusException("no such session", name="org.freedesktop.portal.Error.NotFound")
        self.bound = {str(i): {str(k): str(v) for k, v in p.items()} for i, p in shortcuts}
        out = dbus.Array(signature="(sa{sv})")
        for i, p in shortcuts:
            out.append(dbus.Struct((i, {"description": p["description"],
                                        "trigger_description": p["preferred_trigger"]}), signature="sa{sv}"))
        return self.answer(sender, options, {"shortcuts": out})

    @dbus.service.signal(IFACE, signature="osta{sv}")
    def Activated(self, session, shortcut_id, timestamp, options):
        pass


    @dbus.service.method(REMOTE, in_signature="oa{sv}", out_signature="o", sender_keyword="sender")
    def SelectDevices(self, session, options, sender=None):
        self.selections.append({str(k): str(v) for k, v in options.items()})
        return self.answer(sender, options, {})

    @dbus.service.method(REMOTE, in_signature="osa{sv}", out_signature="o", sender_keyword="sender")
    def Start(self, session, parent, options, sender=None):
        path = "%s/request/%s/%s" % (PATH, sender[1:].replace(".", "_"), options["handle_token"])
        if not self.allowed:
            request = Request(self.bus, path)
            request.Response(dbus.UInt32(1), dbus.Dictionary({}, signature="sv"))
            request.remove_from_connection()
            return dbus.ObjectPath(path)
        self.remote_sessions[str(session)] = True
        return self.answer(sender, options, {"devices": dbus.UInt32(1), "restore_token": dbus.String(TOKEN)})

    @dbus.service.method(REMOTE, in_signature="oa{sv}iu", out_signature="")
    def NotifyKeyboardKeycode(self, session, options, keycode, state):
        if not self.remote_sessions.get(str(session)):
            raise dbus.exceptions.DBusException("not started", name="org.freedesktop.portal.Error.Failed")
        self.keys.append((int(keycode), int(state)))

    @dbus.service.method("org.pastiq.Test", in_signature="", out_signature="a(iu)")
    def Keys(self):
        return self.keys

    @dbus.service.method("org.pastiq.Test", in_signature="", out_signature="aa{ss}")
    def Selections(self):
        return self.selections

    @dbus.service.method("org.pastiq.Test", in_signature="b", out_signature="")
    def SetAllowed(self, allowed):
        self.allowed = bool(allowed)

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface == IFACE and name == "version":
            return dbus.UInt32(1, variant_level=1)
        if interface == REMOTE and name == "AvailableDeviceTypes":
            return dbus.UInt32(1 | 2, variant_level=1)
        raise dbus.exceptions.DBusException("unknown property", name="org.freedesktop.DBus.Error.UnknownProperty")

    @dbus.service.method("org.pastiq.Test", in_signature="", out_signature="a{sa{ss}}")
    def Bound(self):
        return self.bound

    @dbus.service.signal(IFACE, signature="osta{sv}")
    def Deactivated(self, session, shortcut_id, timestamp, options):
        pass

    @dbus.service.method("org.pastiq.Test", in_signature="s", out_signature="")
    def Press(self, shortcut_id):  # pressed and let go
        self.Hold(shortcut_id)
        for session in self.sessions:
            self.Deactivated(dbus.ObjectPath(session), shortcut_id, dbus.UInt64(1), dbus.Dictionary({}, signature="sv"))

    @dbus.service.method("org.pastiq.Test", in_signature="s", out_signature="")
    def Hold(self, shortcut_id):  # pressed, not let go (or a desktop that never says)
        for session in self.sessions:
            self.Activated(dbus.ObjectPath(session), shortcut_id, dbus.UInt64(0), dbus.Dictionary({}, signature="sv"))


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
portal = Portal(bus)
name = dbus.service.BusName(NAME, bus)
GLib.MainLoop().run()
