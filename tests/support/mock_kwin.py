#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A stand-in for KWin's scripting interface on the session bus (org.kde.KWin /Scripting): scripts
# loaded by file and plugin name, as KWin 5.27 takes them. KWin itself runs a script's callDBus; here
# the test asks for it. Test interface org.pastiq.Test: Script() -> the text of the script loaded
# last; Activate(destination, class, name, pid) calls Activated on the destination's
# /org/pastiq/FrontWindow as the script would, from KWin's own connection.
import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib


class Scripting(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/Scripting")
        self.bus = bus
        self.scripts = {}
        self.last = ""

    @dbus.service.method("org.kde.kwin.Scripting", in_signature="ss", out_signature="i")
    def loadScript(self, path, plugin):
        if plugin in self.scripts:
            return -1  # KWin refuses a name already loaded
        self.last = open(path).read()
        self.scripts[plugin] = self.last
        return len(self.scripts)

    @dbus.service.method("org.kde.kwin.Scripting", in_signature="s", out_signature="b")
    def unloadScript(self, plugin):
        return self.scripts.pop(plugin, None) is not None

    @dbus.service.method("org.kde.kwin.Scripting", in_signature="", out_signature="")
    def start(self):
        pass

    @dbus.service.method("org.pastiq.Test", in_signature="", out_signature="s")
    def Script(self):
        return self.last

    @dbus.service.method("org.pastiq.Test", in_signature="sssx", out_signature="")
    def Activate(self, destination, window_class, name, pid):
        window = self.bus.get_object(destination, "/org/pastiq/FrontWindow")
        # KWin passes a script's numbers as int (QJSValue::toVariant of an integer).
        window.Activated(window_class, name, dbus.Int32(pid), dbus_interface="org.pastiq.FrontWindow")


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
scripting = Scripting(bus)
name = dbus.service.BusName("org.kde.KWin", bus)
GLib.MainLoop().run()
