# SPDX-License-Identifier: GPL-3.0-or-later
# A GTK window with one text field, as an editor the user pastes into. Each change of its text is
# written to the file named on the command line.
# usage: python3 text_window.py OUTPUT-FILE
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402


def main():
    output = sys.argv[1]
    window = Gtk.Window(title="Text window")
    entry = Gtk.Entry()
    entry.connect("changed", lambda e: open(output, "w").write(e.get_text()))
    window.add(entry)
    window.set_default_size(400, 60)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
