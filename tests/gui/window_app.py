# SPDX-License-Identifier: GPL-3.0-or-later
"""The window application driven as a person would, on a real X display with openbox: the window
appears at its size with its title bar, maximises, minimises and closes from its buttons, comes
forward from a shortcut and from a second start even while another application is in front (and
after it was minimised or closed), keeps out of the taskbar when told,
and the tray icon shows the newest clip's picture and quits from its menu. The history is browsed
by keyboard and pointer: search, open a card, copy, pin and delete it, pause sync from the sidebar;
a formatted text copies whole or as plain text from its panel.
The window and quick search turn dark and light as the desktop portal's preference changes.

usage: window_app.py PASTIQ OTHER_WINDOW (run by window_app.sh, which provides the session)
"""
import base64
import hashlib
import json
import os
import struct
import subprocess
import sys
import time
import zlib

import dbus
import gi
import pyatspi

gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, GLib  # noqa: E402

PASTIQ, OTHER_WINDOW = sys.argv[1], sys.argv[2]
TEXT_WINDOW = os.path.join(os.path.dirname(os.path.abspath(__file__)), "text_window.py")
PROPERTIES = "org.freedesktop.DBus.Properties"
ITEM = "org.kde.StatusNotifierItem"


def wait_for(what, condition, timeout=20.0):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout.strip()


def quiet(*command):
    try:
        return run(*command)
    except subprocess.CalledProcessError:
        return ""


def png(red, green, blue):
    """A 4 × 4 PNG of one colour."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + bytes((red, green, blue)) * 4 for _ in range(4))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 4, 4, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def copy(data, target):
    # xclip stays behind as the clipboard's owner; it ends with the display.
    subprocess.run(["xclip", "-selection", "clipboard", "-t", target, "-i"], input=data, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


STARTED = []


def start_pastiq(*arguments, language=None):
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    if language:
        env.update(LANGUAGE=language, LANG="%s.UTF-8" % language)
    log = open(os.path.join(os.environ["HOME"], "pastiq.log"), "ab")
    process = subprocess.Popen([PASTIQ, "--verbose", *arguments], env=env, stdout=log, stderr=log)
    STARTED.append(process)  # ended when a check fails, so no window outlives the test
    return process


def main_window():
    ids = quiet("xdotool", "search", "--onlyvisible", "--name", "^Pastiq$").split()
    return int(ids[0]) if ids else 0


def active_window():
    return int(quiet("xdotool", "getactivewindow") or 0)


def box(window):
    """Where an X window is on the screen: x, y, width, height."""
    shell = dict(line.split("=", 1) for line in run("xdotool", "getwindowgeometry", "--shell",
                                                      str(window)).splitlines())
    return tuple(int(shell[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))


def geometry(window):
    for line in run("xdotool", "getwindowgeometry", str(window)).splitlines():
        if "Geometry:" in line:
            return line.split()[-1]
    return ""


def net_wm_state(window):
    return quiet("xprop", "-id", str(window), "_NET_WM_STATE")


def accessible_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "pastiq":
            return app
    return None


def find(node, role, name):
    """The first node of the role and name under node that a person could see (a card the grid keeps
    hidden for reuse is no card). A node that goes away while it is looked at (a list scrolled by a
    new clip) is not there: the caller asks again."""
    try:
        if node is None or not node.getState().contains(pyatspi.STATE_VISIBLE):
            return None
        if node.getRoleName() == role and node.name == name:
            return node
        children = list(node)
    except GLib.GError:
        return None
    for child in children:
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def focused_node(node):
    if node is None or not node.getState().contains(pyatspi.STATE_VISIBLE):
        return None
    if node.getState().contains(pyatspi.STATE_FOCUSED):
        return node
    for child in node:
        found = focused_node(child)
        if found is not None:
            return found
    return None


def inside(node, ancestor):
    while node is not None:
        if node == ancestor:
            return True
        node = node.parent
    return False


def click(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    run("xdotool", "mousemove", str(extents.x + extents.width // 2), str(extents.y + extents.height // 2),
        "click", "1")


class OtherApplication:
    """A window in front that the user has just typed into."""

    def __init__(self):
        self.process = subprocess.Popen([OTHER_WINDOW], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True)
        self.window = int(self.process.stdout.readline())

    def take_focus(self):
        run("xdotool", "windowactivate", "--sync", str(self.window))
        self.process.stdin.write("typed\n")
        self.process.stdin.flush()
        assert self.process.stdout.readline().strip() == "ok"
        wait_for("the other application in front", lambda: active_window() == self.window)

    def close(self):
        self.process.kill()


class TextWindow:
    """A GTK editor with one text field, as the application the user pastes into."""

    def __init__(self):
        self.output = os.path.join(os.environ["HOME"], "text-window.txt")
        self.process = subprocess.Popen(["/usr/bin/python3", TEXT_WINDOW, self.output])
        STARTED.append(self.process)
        self.window = wait_for("the text window", lambda: int(
            (quiet("xdotool", "search", "--onlyvisible", "--name", "^Text window$").split() or ["0"])[0]))

    def take_focus(self):
        run("xdotool", "windowactivate", "--sync", str(self.window))
        wait_for("the text window in front", lambda: active_window() == self.window)

    def text(self):
        return open(self.output).read() if os.path.exists(self.output) else ""

    def close(self):
        self.process.kill()


def tray_item(bus):
    watcher = bus.get_object("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher")
    calls = watcher.GetMethodCalls("RegisterStatusNotifierItem", dbus_interface="org.freedesktop.DBus.Mock")
    return str(calls[-1][1][0]) if calls else None


def tray_picture(bus, service):
    """The largest of the item's pixmaps, as bytes; None while the item is gone."""
    try:
        item = bus.get_object(service, "/StatusNotifierItem")
        pixmaps = item.Get(ITEM, "IconPixmap", dbus_interface=PROPERTIES)
    except dbus.exceptions.DBusException:
        return None
    if not pixmaps:
        return None
    width, height, data = max(pixmaps, key=lambda p: int(p[0]))
    return bytes(data)


def menu_item_id(layout, label):
    item_id, properties, children = layout
    if properties.get("label") == label:
        return int(item_id)
    for child in children:
        found = menu_item_id(child, label)
        if found is not None:
            return found
    return None


def check_window_and_tray(bus):
    pastiq = start_pastiq()
    window = wait_for("the main window", main_window)
    # Its own size, 1240 × 858, clamped to the screen (no panel here: the whole screen is available).
    screen_width, screen_height = map(int, run("xdotool", "getdisplaygeometry").split())
    fitted = "%dx%d" % (min(1240, screen_width), min(858, screen_height))
    wait_for("the window at its default size on this screen", lambda: geometry(window) == fitted)
    assert "SKIP_TASKBAR" not in net_wm_state(window), net_wm_state(window)

    app = wait_for("the application on the accessibility bus", accessible_app)
    frame = wait_for("the window's frame", lambda: find(app, "frame", "Pastiq"))
    for name in ("Close", "Minimize", "Maximize", "Settings"):
        wait_for("the " + name + " button", lambda: find(frame, "push button", name))
    assert find(frame, "heading", "Pastiq") is not None

    # The tray icon: a clipboard, a photo once an image is copied, the clipboard again after text.
    service = wait_for("the tray icon to register", lambda: tray_item(bus))
    assert bus.get_object(service, "/StatusNotifierItem").Get(ITEM, "ToolTip", dbus_interface=PROPERTIES)[2] \
        == "Pastiq"
    clipboard = wait_for("the tray picture", lambda: tray_picture(bus, service))
    copy(png(200, 40, 40), "image/png")
    photo = wait_for("the photo picture", lambda: (p := tray_picture(bus, service)) != clipboard and p)
    copy(b"text after the picture", "UTF8_STRING")
    wait_for("the clipboard picture again", lambda: tray_picture(bus, service) == clipboard)
    assert photo != clipboard

    # Another application in front, the user typing in it; the shortcut still brings us forward.
    other = OtherApplication()
    other.take_focus()
    run("xdotool", "key", "super+shift+v")
    wait_for("the shortcut to bring the window forward", lambda: active_window() == window)

    # Maximise from the title bar's button, then back with a double click on the title bar.
    click(find(frame, "push button", "Maximize"))
    wait_for("the maximised window", lambda: "MAXIMIZED_VERT" in net_wm_state(window))
    title = find(frame, "heading", "Pastiq").queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    run("xdotool", "mousemove", str(title.x + title.width + 200), str(title.y + title.height // 2),
        "click", "--repeat", "2", "--delay", "80", "1")
    wait_for("the window at its size again", lambda: geometry(window) == fitted)

    # Minimised from its button; the shortcut brings it back.
    click(find(frame, "push button", "Minimize"))
    wait_for("the minimised window", lambda: "_NET_WM_STATE_HIDDEN" in net_wm_state(window))
    run("xdotool", "key", "super+shift+v")
    wait_for("the window back from the taskbar",
             lambda: "_NET_WM_STATE_HIDDEN" not in net_wm_state(window) and active_window() == window)

    # Closed from its title bar, then started again from another application: it comes back in front.
    click(find(frame, "push button", "Close"))
    wait_for("the window to close", lambda: main_window() == 0)
    other.take_focus()
    second = subprocess.run([PASTIQ], capture_output=True, text=True, timeout=30)
    assert second.returncode == 0 and "already running" in second.stderr, second
    reopened = wait_for("the window back", main_window)
    wait_for("the window in front", lambda: active_window() == reopened)
    other.take_focus()
    subprocess.run([PASTIQ], capture_output=True, timeout=30, check=True)
    wait_for("the window in front again", lambda: active_window() == reopened)
    other.close()
    assert pastiq.poll() is None

    # "Quit Pastiq" from the tray icon's menu ends the program, which saves on the way out.
    item = bus.get_object(service, "/StatusNotifierItem")
    menu = bus.get_object(service, item.Get(ITEM, "Menu", dbus_interface=PROPERTIES))
    _, layout = menu.GetLayout(0, -1, dbus.Array([], signature="s"), dbus_interface="com.canonical.dbusmenu")
    labels = [str(child[1].get("label", "")) for child in layout[2]]
    assert labels == ["Open Pastiq", "Settings…", "", "Quit Pastiq"], labels
    quit_id = menu_item_id(layout, "Quit Pastiq")
    menu.Event(quit_id, "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0),
               dbus_interface="com.canonical.dbusmenu")
    assert pastiq.wait(timeout=30) == 0
    assert os.path.exists(os.path.join(os.environ["XDG_DATA_HOME"], "Pastiq", "History", "index.json"))


def names(node, role):
    """The names of every node of the role under node, in tree order."""
    found = []
    if node is None:
        return found
    if node.getRoleName() == role:
        found.append(node.name)
    for child in node:
        found.extend(names(child, role))
    return found


def states(node):
    return [pyatspi.stateToString(state) for state in node.getState().getStates()]


def clipboard_text():
    return quiet("xclip", "-selection", "clipboard", "-o")


def check_browsing_the_history():
    pastiq = start_pastiq()
    window = wait_for("the main window", main_window)
    app = wait_for("the application on the accessibility bus", accessible_app)
    frame = wait_for("the window's frame", lambda: find(app, "frame", "Pastiq"))
    for text in ("zucchini cake", "zucchini bread recipe", "zucchini soup", "plain toast"):
        copy(text.encode(), "UTF8_STRING")
        wait_for("the card of " + text, lambda: find(frame, "push button", text))
    counted = [n for n in names(frame, "label") if n.endswith(" clips")]
    assert counted, names(frame, "label")
    total = int(counted[0].split()[0])

    # Ctrl+F, then typing narrows the grid and says how many are left.
    run("xdotool", "windowactivate", "--sync", str(window))
    run("xdotool", "key", "ctrl+f")
    run("xdotool", "type", "--delay", "40", "zucchini")
    wait_for("the count of what matches", lambda: find(frame, "label", "3 of %d" % total))
    wait_for("the other card gone", lambda: find(frame, "push button", "plain toast") is None)
    assert find(frame, "push button", "zucchini soup") is not None

    # The clip open in the panel is the one the keys act on, also once copying it moved it to the
    # top: Ctrl+C copies it and Delete deletes it, not the card that took its place.
    # Down enters the grid on its first card.
    run("xdotool", "key", "Down", "Right", "Right", "Return")
    panel = wait_for("the oldest match in the panel", lambda: find(frame, "panel", "Details"))
    run("xdotool", "key", "ctrl+c")
    wait_for("the panel's clip on the clipboard", lambda: clipboard_text() == "zucchini cake")
    run("xdotool", "key", "Delete")
    wait_for("the panel's clip deleted", lambda: find(frame, "push button", "zucchini cake") is None)
    assert find(frame, "push button", "zucchini soup") is not None
    assert find(frame, "push button", "zucchini bread recipe") is not None
    total -= 1
    wait_for("the count after deleting it", lambda: find(frame, "label", "2 of %d" % total))
    run("xdotool", "key", "ctrl+f")

    # Into the grid with the arrow keys; Return opens the newest match in the panel.
    run("xdotool", "key", "Down", "Right", "Left", "Return")
    panel = wait_for("the detail panel", lambda: find(frame, "panel", "Details"))
    click(wait_for("the copy button", lambda: find(panel, "push button", "Copy to clipboard")))
    wait_for("the clip on the clipboard", lambda: clipboard_text() == "zucchini soup")
    click(find(panel, "push button", "Pin"))
    wait_for("the clip pinned", lambda: find(panel, "push button", "Unpin"))
    click(find(panel, "push button", "Delete"))
    wait_for("the card gone", lambda: find(frame, "push button", "zucchini soup") is None)
    wait_for("the panel closed",
             lambda: (node := find(frame, "panel", "Details")) is None
             or not node.getState().contains(pyatspi.STATE_SHOWING))
    # The toast's Undo brings it back with its pin, the panel open on it again.
    click(wait_for("the toast's Undo", lambda: find(frame, "push button", "Undo")))
    card = wait_for("the clip back", lambda: find(frame, "push button", "zucchini soup"))
    panel = wait_for("the panel on it again", lambda: find(frame, "panel", "Details"))
    wait_for("its pin back", lambda: find(panel, "push button", "Unpin"))
    # A right click on its card offers what can be done with it; Delete from there.
    extents = card.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    run("xdotool", "mousemove", str(extents.x + 20), str(extents.y + 20), "click", "3")
    menu_delete = wait_for("the card's menu", lambda: find(frame, "menu item", "Delete"))
    assert find(frame, "menu item", "Unpin") is not None
    assert find(frame, "menu item", "Open link") is None
    click(menu_delete)
    wait_for("the card gone again", lambda: find(frame, "push button", "zucchini soup") is None)
    wait_for("the count after the delete", lambda: find(frame, "label", "1 of %d" % (total - 1)))

    # Escape with nothing open clears the search; the grid is one Tab stop whose current card shows
    # the keyboard's focus, walked with Home and End; Ctrl+, opens the settings.
    run("xdotool", "key", "Escape")
    wait_for("the search cleared", lambda: find(frame, "label", "%d clips" % (total - 1)))
    # The type chip in use is exposed as checked, the others not.
    chips = {name: find(frame, "check box", name) for name in ("All", "Text")}
    assert chips["All"].getState().contains(pyatspi.STATE_CHECKED), states(chips["All"])
    assert not chips["Text"].getState().contains(pyatspi.STATE_CHECKED), states(chips["Text"])
    grid = find(frame, "list", "Clips")

    def focused_card():
        return next((node for node in map(focused_node, grid) if node is not None), None)
    run("xdotool", "key", "ctrl+f", "Down")
    wait_for("a card with the keyboard", focused_card)
    run("xdotool", "key", "Home")
    wait_for("the newest card", lambda: (node := focused_card()) is not None and node.name == "plain toast")
    run("xdotool", "key", "End")
    wait_for("the oldest card", lambda: (node := focused_card()) is not None and node.name == "4 × 4 image")
    # The Menu key opens the current card's menu; Down and Return copy that clip.
    run("xdotool", "key", "Menu")
    wait_for("the image's menu", lambda: find(frame, "menu item", "Save image as…"))
    run("xdotool", "key", "Down", "Return")
    wait_for("the image on the clipboard",
             lambda: "image/png" in quiet("xclip", "-selection", "clipboard", "-t", "TARGETS", "-o").split())
    wait_for("the menu closed", lambda: find(frame, "menu item", "Save image as…") is None)
    run("xdotool", "key", "Tab")
    wait_for("past the grid in one Tab", lambda: (node := focused_node(frame)) is not None and not inside(node, grid))
    run("xdotool", "key", "ctrl+comma")
    wait_for("the settings sheet", lambda: find(frame, "dialog", "Settings"))
    run("xdotool", "key", "Escape")
    wait_for("the settings sheet closed", lambda: find(frame, "dialog", "Settings") is None)

    # This computer's switch pauses sync, and the pill says so.
    toggles = [n for n in names(frame, "check box") if n.startswith("Sync with ")]
    assert toggles, names(frame, "check box")
    wait_for("the pill", lambda: find(frame, "label", "1 of 1 syncing"))
    click(find(frame, "check box", toggles[0]))
    wait_for("the pill after the switch", lambda: find(frame, "label", "0 of 1 syncing"))
    click(find(frame, "check box", toggles[0]))
    wait_for("syncing again", lambda: find(frame, "label", "1 of 1 syncing"))
    # Ctrl+W closes the window and Pastiq keeps running; Ctrl+Q in the window quits it.
    run("xdotool", "windowactivate", "--sync", str(window), "key", "ctrl+w")
    wait_for("the window closed", lambda: main_window() == 0)
    assert pastiq.poll() is None
    run(PASTIQ, "open")
    window = wait_for("the window again", main_window)
    run("xdotool", "windowactivate", "--sync", str(window), "key", "ctrl+q")
    assert pastiq.wait(timeout=30) == 0


def check_formatted_clip():
    """A text kept with its HTML says so on its card and in the panel; the panel copies it whole
    (the HTML offered beside the text) or as plain text (the text alone)."""
    words = "bold words and a link"
    html = '<p><b>bold words</b> and <a href="https://example.com/">a link</a></p>'
    document = os.path.join(os.environ["HOME"], "formatted.json")
    json.dump([{
        "id": "6F9619FF-8B86-D011-B42D-00C04FC964FF",
        "fingerprint": hashlib.sha256(("text\x1f" + words + "\x1f" * 6).encode()).hexdigest(),
        "payload": {"kind": "text", "text": words, "attachments": [], "createdAt": time.time() - 978307200,
                    "formattedText": [{"type": "text/html", "data": base64.b64encode(html.encode()).decode()}]},
        "source": "Copied on this computer", "senderName": "Studio", "date": time.time() - 978307200,
        "isPinned": False, "isFavorite": False, "deviceReceipts": [], "wasDeliveredRemotely": False,
    }], open(document, "w"))
    pastiq = start_pastiq()
    window = wait_for("the main window", main_window)
    app = wait_for("the application on the accessibility bus", accessible_app)
    frame = wait_for("the window's frame", lambda: find(app, "frame", "Pastiq"))
    run(PASTIQ, "import", document)
    card = wait_for("the formatted clip's card", lambda: find(frame, "push button", words))
    assert card.description.endswith(" · Formatted text"), card.description
    click(card)
    panel = wait_for("the detail panel", lambda: find(frame, "panel", "Details"))
    assert find(panel, "label", "Formatted text") is not None, names(panel, "label")

    def targets():
        return quiet("xclip", "-selection", "clipboard", "-t", "TARGETS", "-o").split()
    click(wait_for("the plain copy button", lambda: find(panel, "push button", "Copy as plain text")))
    wait_for("the words alone on the clipboard", lambda: clipboard_text() == words and "text/html" not in targets())
    click(find(panel, "push button", "Copy to clipboard"))
    wait_for("the HTML beside them", lambda: "text/html" in targets())
    assert quiet("xclip", "-selection", "clipboard", "-t", "text/html", "-o") == html
    assert clipboard_text() == words
    run("xdotool", "windowactivate", "--sync", str(window), "key", "ctrl+q")
    assert pastiq.wait(timeout=30) == 0


def quick_search_panel():
    ids = quiet("xdotool", "search", "--onlyvisible", "--name", "^Quick search$").split()
    return int(ids[0]) if ids else 0


def check_quick_search():
    pastiq = start_pastiq()
    window = wait_for("the main window", main_window)
    app = wait_for("the application on the accessibility bus", accessible_app)
    frame = wait_for("the window's frame", lambda: find(app, "frame", "Pastiq"))
    for text in ("quick alpha one", "quick beta two", "quick gamma three", "zq marker", "q marker"):
        copy(text.encode(), "UTF8_STRING")
        wait_for("the card of " + text, lambda: find(frame, "push button", text))
    editor = TextWindow()
    editor.take_focus()

    # The shortcut from another application: the panel in front, out of the taskbar, typing narrows.
    run("xdotool", "key", "super+alt+v")
    panel = wait_for("the quick search in front",
                     lambda: p if (p := quick_search_panel()) and active_window() == p else 0)
    assert "SKIP_TASKBAR" in net_wm_state(panel), net_wm_state(panel)
    overlay = wait_for("the panel's frame", lambda: find(app, "frame", "Quick search"))
    run("xdotool", "type", "--delay", "40", "beta")
    wait_for("one result", lambda: find(overlay, "label", "1 result"))
    run("xdotool", "key", "Return")
    wait_for("the clip on the clipboard", lambda: clipboard_text() == "quick beta two")
    wait_for("the panel gone", lambda: quick_search_panel() == 0)

    # Each show starts anew: with no query, Ctrl+2 copies the second newest clip. Escape closes.
    run("xdotool", "key", "super+alt+v")
    wait_for("the panel again", lambda: active_window() == quick_search_panel() != 0)
    run("xdotool", "key", "ctrl+2")
    wait_for("the second clip on the clipboard", lambda: clipboard_text() == "q marker")
    wait_for("the panel gone", lambda: quick_search_panel() == 0)
    run("xdotool", "key", "super+alt+v")
    wait_for("the panel again", lambda: active_window() == quick_search_panel() != 0)
    run("xdotool", "key", "Escape")
    wait_for("the panel closed by Escape", lambda: quick_search_panel() == 0)

    # Tab leaves the search field for the filter tabs, Space picks the focused one, Shift+Tab goes back.
    run("xdotool", "key", "super+alt+v")
    wait_for("the panel again", lambda: active_window() == quick_search_panel() != 0)
    overlay = wait_for("the panel's frame", lambda: find(app, "frame", "Quick search"))

    def focused(role):
        node = focused_node(overlay)
        return node if node is not None and node.getRoleName() == role else None
    run("xdotool", "key", "Tab")
    first = wait_for("a filter tab with the keyboard", lambda: focused("push button"))
    assert first.name.startswith("All ") and "selected" in states(first), (first.name, states(first))
    run("xdotool", "key", "Tab")
    second = wait_for("the next filter tab", lambda: (n := focused("push button")) and n.name != first.name and n)
    run("xdotool", "key", "space")
    wait_for("the tab chosen by Space", lambda: "selected" in states(second) and "selected" not in states(first))
    run("xdotool", "key", "shift+Tab", "shift+Tab")
    wait_for("the search field with the keyboard again", lambda: focused("text"))
    run("xdotool", "key", "Escape")
    wait_for("the panel closed", lambda: quick_search_panel() == 0)

    # A click elsewhere at once, while the panel is still coming in front: it does not stay on top
    # without the keyboard; it closes when its first half second ends.
    run("xdotool", "key", "super+alt+v")
    wait_for("the panel again", lambda: quick_search_panel() != 0)
    click(wait_for("the main window's search field", lambda: find(frame, "text", "Search clips")))
    wait_for("the panel closed after the click", lambda: quick_search_panel() == 0, timeout=3)

    # A click elsewhere closes it, once the first half second has passed.
    run("xdotool", "key", "super+alt+v")
    wait_for("the panel again", lambda: active_window() == quick_search_panel() != 0)
    time.sleep(0.7)
    click(wait_for("the main window's search field", lambda: find(frame, "text", "Search clips")))
    wait_for("the panel closed by the click", lambda: quick_search_panel() == 0)

    # The first key, typed as V is still down and before the panel can be in front, is the
    # search's (without its "z", "q" would find two clips). Shift+Return pastes into the application
    # that was in front.
    editor.take_focus()
    run("xdotool", "keydown", "super+alt+v", "keyup", "super+alt", "keydown", "z", "keyup", "v", "keyup", "z",
        "key", "--delay", "0", "q")
    wait_for("the panel again", lambda: active_window() == quick_search_panel() != 0)
    wait_for("one result", lambda: find(overlay, "label", "1 result"))
    assert editor.text() == "", editor.text()
    run("xdotool", "key", "shift+Return")
    wait_for("the clip pasted into the editor", lambda: editor.text() == "zq marker")
    assert active_window() == editor.window

    # From the window, a card's menu pastes into the application used before it.
    run("xdotool", "windowactivate", "--sync", str(window))
    wait_for("the window in front", lambda: active_window() == window)
    card = wait_for("the card of quick alpha one", lambda: find(frame, "push button", "quick alpha one"))
    extents = card.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    run("xdotool", "mousemove", str(extents.x + 20), str(extents.y + 20), "click", "3")
    click(wait_for("the paste entry", lambda: find(frame, "menu item", "Paste into previous application")))
    # (The editor selects its text when it gets the keyboard back: the paste may replace it.)
    wait_for("pasted from the menu", lambda: editor.text().endswith("quick alpha one"))
    assert active_window() == editor.window

    # Dragged onto the editor, a card drops its text there. (The window, raised by the press, is
    # moved clear of the editor first.)
    editor_x, editor_y, editor_width, _ = box(editor.window)
    target = (editor_x, editor_y)
    run("xdotool", "windowmove", "--sync", str(window), str(editor_x + editor_width + 20), "0")
    card = wait_for("the card clear of the editor", lambda: (node := find(frame, "push button", "quick gamma three"))
                    and node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x > target[0] + 400 and node)
    extents = card.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = extents.x + 30, extents.y + 30
    run("xdotool", "mousemove", str(x), str(y), "mousedown", "1")
    for step in range(1, 11):
        time.sleep(0.05)
        run("xdotool", "mousemove", str(x + (target[0] + 60 - x) * step // 10),
            str(y + (target[1] + 20 - y) * step // 10))
    time.sleep(0.3)
    run("xdotool", "mouseup", "1")
    wait_for("the dragged text in the editor", lambda: "quick gamma three" in editor.text())
    editor.close()
    run(PASTIQ, "quit")
    assert pastiq.wait(timeout=30) == 0
    del window


def check_settings():
    """Settings from the window: fewer clips to keep trims the history and is stored; a new
    quick-search shortcut is recorded and opens the panel; the application in front is excluded from
    the excluded-apps sheet and its next copy is skipped; a fixed port is stored; a computer added by
    an address where nobody listens is said to be missing."""
    config = os.path.join(os.environ["XDG_CONFIG_HOME"], "pastiq", "defaults.json")
    pastiq = start_pastiq()
    wait_for("the main window", main_window)
    app = wait_for("the application on the accessibility bus", accessible_app)
    frame = wait_for("the window's frame", lambda: find(app, "frame", "Pastiq"))
    for i in range(27):
        copy(("settings clip %d" % i).encode(), "UTF8_STRING")
        wait_for("the card of clip %d" % i, lambda: find(frame, "push button", "settings clip %d" % i))

    def open_settings(tab):
        click(wait_for("the Settings button", lambda: find(frame, "push button", "Settings")))
        dialog = wait_for("the settings sheet", lambda: find(frame, "dialog", "Settings"))
        click(wait_for("the %s tab" % tab, lambda: find(dialog, "page tab", tab)))
        return dialog

    # Clips to keep: 25 typed into the number beside the stepper; asked and confirmed, the history is
    # trimmed and the setting stored.
    dialog = open_settings("Clipboard")
    # The sheet keeps the keyboard: Tab goes round its own controls only.
    for _ in range(14):
        run("xdotool", "key", "Tab")
        focused = wait_for("a control with the keyboard", lambda: focused_node(frame))
        assert inside(focused, dialog), (focused.getRoleName(), focused.name)
    limit = wait_for("the clips-to-keep stepper", lambda: find(dialog, "spin button", "Clips to keep"))
    number = wait_for("its number", lambda: find(limit, "text", "Clips to keep number"))
    assert number.queryText().getText(0, -1) == "50", number.queryText().getText(0, -1)
    click(number)
    run("xdotool", "key", "ctrl+a")
    run("xdotool", "type", "--delay", "40", "25")
    run("xdotool", "key", "Return")
    # More clips than that: it asks first, and nothing is deleted until the person says so.
    question = wait_for("the question before clips are deleted", lambda: find(dialog, "dialog", "Keep only 25 clips?"))
    assert json.load(open(config)).get("pq.settings.historyLimit", 50) == 50
    click(wait_for("Delete", lambda: find(question, "push button", "Delete")))
    wait_for("25 clips kept", lambda: find(frame, "label", "25 clips"))
    wait_for("the limit stored", lambda: json.load(open(config)).get("pq.settings.historyLimit") == 25)
    wait_for("the number shows it", lambda: number.queryText().getText(0, -1) == "25")

    # A new quick-search shortcut: Super+Alt+V records (it does not open the panel) while recording;
    # then Ctrl+Alt+K is the chord that opens the panel from another application.
    click(wait_for("the Shortcuts tab", lambda: find(dialog, "page tab", "Shortcuts")))
    click(wait_for("the quick-search shortcut", lambda: find(dialog, "push button", "Alt + Super + V")))
    wait_for("recording", lambda: find(dialog, "push button", "Recording… press keys"))
    # The current chord is let go while recording: pressing it records it rather than opening the panel.
    run("xdotool", "key", "super+alt+v")
    wait_for("the same chord recorded", lambda: find(dialog, "push button", "Alt + Super + V"))
    assert quick_search_panel() == 0
    click(find(dialog, "push button", "Alt + Super + V"))
    wait_for("recording again", lambda: find(dialog, "push button", "Recording… press keys"))
    run("xdotool", "key", "k")  # a bare key is no shortcut
    run("xdotool", "key", "ctrl+alt+k")
    wait_for("the new chord shown", lambda: find(dialog, "push button", "Ctrl + Alt + K"))
    run("xdotool", "key", "Escape")
    wait_for("the settings closed by Escape", lambda: not find(frame, "dialog", "Settings"))
    editor = TextWindow()
    editor.take_focus()
    run("xdotool", "key", "super+alt+v")
    time.sleep(0.5)
    assert quick_search_panel() == 0
    run("xdotool", "key", "ctrl+alt+k")
    wait_for("the panel from the new chord", lambda: active_window() == quick_search_panel() != 0)
    run("xdotool", "key", "Escape")
    wait_for("the panel closed", lambda: quick_search_panel() == 0)

    # Exclude the editor, in front before our window was: its next copy is skipped.
    editor.take_focus()
    run("xdotool", "windowactivate", "--sync", str(main_window()))
    dialog = open_settings("Privacy")
    click(wait_for("Manage…", lambda: find(dialog, "push button", "Manage…")))
    sheet = wait_for("the excluded-apps sheet", lambda: find(frame, "dialog", "Excluded apps"))
    wait_for("no exclusions yet", lambda: find(sheet, "label", "No excluded apps yet."))
    add = wait_for("the add button", lambda: next(
        (n for n in names(sheet, "push button") if n.startswith("Add current app (")), None))
    assert "pastiq" not in add.lower(), add
    excluded = add[len("Add current app ("):-1]
    click(find(sheet, "push button", add))
    wait_for("the editor listed", lambda: find(sheet, "list item", excluded))
    run("xdotool", "key", "Escape")
    wait_for("the excluded-apps sheet closed", lambda: not find(frame, "dialog", "Excluded apps"))
    run("xdotool", "key", "Escape")
    wait_for("the settings closed", lambda: not find(frame, "dialog", "Settings"))
    editor.take_focus()
    copy(b"typed in an excluded app", "UTF8_STRING")
    wait_for("the copy skipped", lambda: quiet(PASTIQ, "status") ==
             "Skipped clipboard from excluded app %s." % excluded)
    editor.close()

    # A fixed port for a firewall rule: the Sync tab's switch stores it for the next start.
    run("xdotool", "windowactivate", "--sync", str(wait_for("the main window", main_window)))
    dialog = open_settings("Sync")
    click(wait_for("the fixed-port switch", lambda: find(dialog, "check box", "Fixed port")))
    wait_for("the port stored", lambda: json.load(open(config)).get("pq.settings.listenPort") == 45721)
    run("xdotool", "key", "Escape")
    wait_for("the settings closed", lambda: not find(frame, "dialog", "Settings"))

    # A computer by its address, typed into "Add a computer": nobody listens there, and the toast says so.
    click(wait_for("Add a computer", lambda: find(frame, "push button", "Add a computer")))
    sheet = wait_for("the add-a-computer sheet", lambda: find(frame, "dialog", "Add a computer"))
    click(wait_for("Add by address…", lambda: find(sheet, "push button", "Add by address…")))
    wait_for("the address field", lambda: find(sheet, "text", "Address of the computer"))
    run("xdotool", "type", "--delay", "40", "127.0.0.1:1")
    run("xdotool", "key", "Return")
    said = "No computer to pair with at 127.0.0.1:1: Connection refused."
    wait_for("the toast of the address that did not answer", lambda: find(frame, "label", said))
    assert quiet(PASTIQ, "status") == said, quiet(PASTIQ, "status")
    run("xdotool", "key", "Escape")
    wait_for("the sheet closed", lambda: not find(frame, "dialog", "Add a computer"))
    run(PASTIQ, "quit")
    assert pastiq.wait(timeout=30) == 0


def check_kept_out_of_the_taskbar():
    config = os.path.join(os.environ["XDG_CONFIG_HOME"], "pastiq", "defaults.json")
    with open(config) as f:
        text = f.read()
    with open(config, "w") as f:
        f.write(text.rstrip().rstrip("}") + ', "pq.settings.showInDock": false}\n')
    pastiq = start_pastiq()
    window = wait_for("the main window", main_window)
    wait_for("the window kept out of the taskbar",
             lambda: "SKIP_TASKBAR" in (s := net_wm_state(window)) and "SKIP_PAGER" in s)
    # Up on the accessibility bus before it quits: Qt's own registration calls still in flight at
    # exit are reported as leaks by the sanitizer build.
    wait_for("the application on the accessibility bus", accessible_app)
    run(PASTIQ, "quit")
    assert pastiq.wait(timeout=30) == 0


def check_in_german():
    """With the person's language German, the window and its settings speak it: the names a screen
    reader reads are the German ones, from the views and from the program's models alike."""
    pastiq = start_pastiq(language="de_DE")
    wait_for("the main window", main_window)
    app = wait_for("the application on the accessibility bus", accessible_app)
    frame = wait_for("the window's frame", lambda: find(app, "frame", "Pastiq"))
    wait_for("the search field in German", lambda: find(frame, "text", "Clips durchsuchen"))
    click(wait_for("the Settings button in German", lambda: find(frame, "push button", "Einstellungen")))
    dialog = wait_for("the settings sheet in German", lambda: find(frame, "dialog", "Einstellungen"))
    click(wait_for("the Shortcuts tab in German", lambda: find(dialog, "page tab", "Tastenkürzel")))
    run(PASTIQ, "quit")
    assert pastiq.wait(timeout=30) == 0


def brightness(window):
    """The mean brightness (0…255) of what the screen shows of an X window."""
    x, y, width, height = box(window)
    pixbuf = Gdk.pixbuf_get_from_window(Gdk.get_default_root_window(), x, y, width, height)
    data, stride, channels = pixbuf.get_pixels(), pixbuf.get_rowstride(), pixbuf.get_n_channels()
    samples = [sum(data[row * stride + column * channels:row * stride + column * channels + 3]) / 3
               for row in range(0, height, 7) for column in range(0, width, 7)]
    return sum(samples) / len(samples)


def check_appearance_follows_the_desktop(bus):
    portal = dbus.Interface(bus.get_object("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop"),
                            "org.freedesktop.DBus.Mock")
    portal.AddMethod("org.freedesktop.portal.Settings", "Read", "ss", "v", "ret = dbus.UInt32(0, variant_level=1)")

    def prefer(code):
        portal.EmitSignal("org.freedesktop.portal.Settings", "SettingChanged", "ssv",
                          ["org.freedesktop.appearance", "color-scheme", dbus.UInt32(code, variant_level=1)])
    pastiq = start_pastiq()
    window = wait_for("the main window", main_window)
    wait_for("the window light without a preference", lambda: brightness(window) > 170)
    prefer(1)
    wait_for("the window dark once the desktop prefers dark", lambda: brightness(window) < 80)
    run(PASTIQ, "quick-search")
    panel = wait_for("the quick search", lambda: p if (p := quick_search_panel()) and active_window() == p else 0)
    wait_for("the quick search dark too", lambda: brightness(panel) < 80)
    prefer(2)
    wait_for("the quick search light while open", lambda: brightness(panel) > 170)
    run("xdotool", "key", "Escape")
    wait_for("the window light again", lambda: brightness(window) > 170)
    run(PASTIQ, "quit")
    assert pastiq.wait(timeout=30) == 0


def check_background_start_and_tray_click(bus):
    # As at login: only the tray icon; a left click on it opens the window, another closes it.
    calls_before = len(bus.get_object("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher").GetMethodCalls(
        "RegisterStatusNotifierItem", dbus_interface="org.freedesktop.DBus.Mock"))
    pastiq = start_pastiq("--background")
    watcher = bus.get_object("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher")
    wait_for("the tray icon of the background start", lambda: len(watcher.GetMethodCalls(
        "RegisterStatusNotifierItem", dbus_interface="org.freedesktop.DBus.Mock")) > calls_before)
    service = tray_item(bus)
    wait_for("the application on the accessibility bus", accessible_app)
    time.sleep(1)
    assert main_window() == 0, "the window opened on a background start"
    item = bus.get_object(service, "/StatusNotifierItem")
    item.Activate(dbus.Int32(10), dbus.Int32(10), dbus_interface=ITEM)
    wait_for("the window opened by the tray icon", main_window)
    item.Activate(dbus.Int32(10), dbus.Int32(10), dbus_interface=ITEM)
    wait_for("the window closed by the tray icon", lambda: main_window() == 0)
    run(PASTIQ, "quit")
    assert pastiq.wait(timeout=30) == 0


def main():
    bus = dbus.SessionBus()
    wait_for("the tray host stand-in", lambda: bus.name_has_owner("org.kde.StatusNotifierWatcher"))
    watcher = bus.get_object("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher")
    mock = dbus.Interface(watcher, "org.freedesktop.DBus.Mock")
    mock.AddProperties("org.kde.StatusNotifierWatcher", {
        "IsStatusNotifierHostRegistered": True,
        "ProtocolVersion": dbus.Int32(0),
        "RegisteredStatusNotifierItems": dbus.Array([], signature="s"),
    })
    mock.AddMethod("org.kde.StatusNotifierWatcher", "RegisterStatusNotifierItem", "s", "", "")
    mock.AddMethod("org.kde.StatusNotifierWatcher", "RegisterStatusNotifierHost", "s", "", "")
    try:
        check_window_and_tray(bus)
        check_browsing_the_history()
        check_formatted_clip()
        check_quick_search()
        check_settings()
        check_kept_out_of_the_taskbar()
        check_in_german()
        check_background_start_and_tray_click(bus)
        check_appearance_follows_the_desktop(bus)
    except Exception:
        for process in STARTED:
            process.kill()
        log = os.path.join(os.environ["HOME"], "pastiq.log")
        if os.path.exists(log):
            sys.stderr.write(open(log, errors="replace").read())
        raise
    print("window application ok")


if __name__ == "__main__":
    main()
