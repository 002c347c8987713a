#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A GTK application on the other side of the clipboard.

gtk_clipboard.py copy TEXT SECONDS   owns the clipboard with TEXT for SECONDS, as GTK applications do
gtk_clipboard.py paste               prints the clipboard's text as GTK applications read it
Exits 77 when GTK is not installed.
"""
import sys

try:
    import gi

    gi.require_version("Gdk", "3.0")
    gi.require_version("Gtk", "3.0")
    from gi.repository import Gdk, GLib, Gtk
except (ImportError, ValueError):
    sys.exit(77)

clipboard = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)
if sys.argv[1] == "copy":
    clipboard.set_text(sys.argv[2], -1)
    GLib.timeout_add(int(float(sys.argv[3]) * 1000), Gtk.main_quit)
    Gtk.main()
else:
    text = clipboard.wait_for_text()
    sys.stdout.write(text if text is not None else "")
