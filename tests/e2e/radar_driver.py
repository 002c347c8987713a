# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives one computer's add-a-computer sheet through its accessibility tree.

usage: radar_driver.py code     opens the sheet, waits for the other computer's tile, prints its code
       radar_driver.py pair     clicks that tile, waits until it no longer asks to be tapped and
                                prints what it says then ("waiting for it to accept" or "synced")
       radar_driver.py synced   waits until the tile says the computer is synced
       radar_driver.py state    prints what the tile says now
       radar_driver.py request  waits for another computer's request to pair over the window and
                                prints its code
       radar_driver.py accept|reject   answers that request with its button
"""
import re
import sys
import time

import pyatspi

TILE = re.compile(
    r"^(?P<name>.+), (?P<state>tap to pair|waiting for it to accept|asks to pair|new certificate|synced), code (?P<code>\d{3} \d{3})$")


def wait_for(what, condition, timeout=60.0):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.1)


def nodes(node):
    if node is None or not node.getState().contains(pyatspi.STATE_VISIBLE):
        return
    yield node
    for child in node:
        yield from nodes(child)


def find(node, role, name=None, pattern=None):
    for n in nodes(node):
        if n.getRoleName() == role and (name is None or n.name == name) and (
                pattern is None or pattern.match(n.name or "")):
            return n
    return None


def frame():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "pastiq":
            return find(app, "frame", "Pastiq")
    return None


def press(node):
    node.queryAction().doAction(0)


def sheet():
    window = wait_for("the main window on the accessibility bus", frame)
    dialog = find(window, "dialog", "Add a computer")
    if dialog is None:
        press(wait_for("Add a computer", lambda: find(window, "push button", "Add a computer")))
        dialog = wait_for("the add-a-computer sheet", lambda: find(window, "dialog", "Add a computer"))
    return dialog


REQUEST = re.compile(r"^(?P<name>.+) (wants to pair|has a new certificate)$")
CODE = re.compile(r"^Code (?P<code>\d{3} \d{3})$")


def answer_request(action):
    window = wait_for("the main window on the accessibility bus", frame)
    request = wait_for("a request to pair", lambda: find(window, "dialog", pattern=REQUEST))
    if action == "request":
        print(CODE.match(wait_for("its code", lambda: find(request, "label", pattern=CODE)).name).group("code"))
        return
    # Accept takes a click only a moment after the request shows.
    button = lambda: find(request, "push button", action.capitalize())
    press(wait_for(action, lambda: (b := button()) is not None and b.getState().contains(pyatspi.STATE_ENABLED) and b))
    wait_for("the request answered", lambda: find(window, "dialog", pattern=REQUEST) is None)


def main():
    if sys.argv[1] in ("request", "accept", "reject"):
        answer_request(sys.argv[1])
        return
    dialog = sheet()
    tile = wait_for("the other computer's tile", lambda: find(dialog, "push button", pattern=TILE))
    if sys.argv[1] == "code":
        print(TILE.match(tile.name).group("code"))
        return
    def state():
        # The tiles are made again as the computer's state changes: look again each time.
        found = find(dialog, "push button", pattern=TILE)
        return TILE.match(found.name).group("state") if found is not None else None
    if sys.argv[1] == "pair":
        press(tile)
        print(wait_for("the tile taken", lambda: (s := state()) not in (None, "tap to pair") and s))
        return
    if sys.argv[1] == "state":
        print(state())
        return
    wait_for("the tile synced", lambda: state() == "synced")


if __name__ == "__main__":
    main()
