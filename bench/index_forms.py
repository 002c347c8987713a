#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The forms the history's index could take, measured for the change that happens most: one text
recorded in a history of 500 items (50 of them images whose bytes live in files of their own).
For each form: bytes handed to write() and the time of the change, synced as the store syncs it,
median of 50 changes.
  - JSON index rewritten whole (write a new file, fsync, rename, fsync the folder);
  - JSON snapshot + journal: one line appended and fsynced (the form the program uses);
  - SQLite (the engine Qt SQL would load), one row upserted in WAL mode with synchronous=FULL.
usage: bench/index_forms.py [folder]   (default: a temporary folder; pass one on the disk to measure)
"""
import json
import os
import sqlite3
import statistics
import sys
import tempfile
import time
import uuid


def wchar():
    with open("/proc/self/io") as io:
        for line in io:
            if line.startswith("wchar:"):
                return int(line.split()[1])
    return 0


def item(i):
    entry = {
        "id": str(uuid.UUID(int=i)).upper(),
        "fingerprint": "%064x" % i,
        "payload": {"kind": "text", "text": "Some copied text number %d with a few more words in it." % i * (1 + i % 5),
                    "attachments": [], "createdAt": 800000000 + i, "sourceAppBundleID": "org.example.Editor",
                    "sourceAppName": "Editor"},
        "source": "Copied on this computer", "senderName": "Studio", "date": 800000000 + i,
        "isPinned": False, "isFavorite": False, "deviceReceipts": [], "wasDeliveredRemotely": False,
    }
    if i % 10 == 0:
        entry["payload"] = {"kind": "image", "imageWidth": 1920, "imageHeight": 1080, "attachments": [],
                            "createdAt": 800000000 + i}
        entry["stored"] = {"imageData": {"sha256": "%064x" % (i + 7), "byteCount": 1 << 20}, "inlineData": []}
    return entry


def fsync_folder(path):
    fd = os.open(path, os.O_RDONLY | os.O_DIRECTORY)
    os.fsync(fd)
    os.close(fd)


def measure(change, count=50):
    written, times = [], []
    for i in range(count):
        before, start = wchar(), time.perf_counter()
        change(i)
        times.append((time.perf_counter() - start) * 1000)
        written.append(wchar() - before)
    return statistics.median(written), statistics.median(times)


def whole_index(folder, items):
    path = os.path.join(folder, "index.json")

    def change(i):
        items.insert(0, item(10000 + i))
        items.pop()
        data = json.dumps({"generation": 1, "items": items}, separators=(",", ":")).encode()
        temporary = path + ".tmp"
        fd = os.open(temporary, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
        os.write(fd, data)
        os.fsync(fd)
        os.close(fd)
        os.rename(temporary, path)
        fsync_folder(folder)
    return change


def journal(folder, items):
    path = os.path.join(folder, "journal")

    def change(i):
        line = json.dumps({"put": [item(10000 + i)], "after": [None], "remove": [items[-1]["id"]]}, separators=(",", ":")) + "\n"
        fd = os.open(path, os.O_WRONLY | os.O_APPEND | os.O_CREAT, 0o600)
        os.write(fd, line.encode())
        os.fsync(fd)
        os.close(fd)
    return change


def sqlite_table(folder, items):
    db = sqlite3.connect(os.path.join(folder, "history.sqlite"), isolation_level=None)
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("PRAGMA synchronous=FULL")
    db.execute("CREATE TABLE items (id TEXT PRIMARY KEY, position REAL, entry TEXT)")
    db.execute("BEGIN")
    for n, entry in enumerate(items):
        db.execute("INSERT INTO items VALUES (?, ?, ?)", (entry["id"], n, json.dumps(entry)))
    db.execute("COMMIT")
    db.execute("PRAGMA wal_checkpoint(TRUNCATE)")

    def change(i):
        entry = item(10000 + i)
        db.execute("BEGIN")
        db.execute("INSERT OR REPLACE INTO items VALUES (?, ?, ?)", (entry["id"], -i, json.dumps(entry)))
        db.execute("DELETE FROM items WHERE id = (SELECT id FROM items ORDER BY position DESC LIMIT 1)")
        db.execute("COMMIT")
    return change


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else None
    with tempfile.TemporaryDirectory(dir=root) as folder:
        for name, form in (("JSON index rewritten whole", whole_index), ("JSON snapshot + journal", journal),
                           ("SQLite, WAL, synchronous=FULL", sqlite_table)):
            sub = os.path.join(folder, form.__name__)
            os.mkdir(sub)
            written, ms = measure(form(sub, [item(i) for i in range(500)]))
            print("%-32s one text recorded: %8.0f bytes written, %6.2f ms" % (name, written, ms))


if __name__ == "__main__":
    main()
