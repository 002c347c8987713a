// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include "model/ClipboardHistoryModels.h"

namespace pastiq {

class HistoryStore;

// What writing the history as one document came to.
struct HistoryExportResult {
    bool written = false;
    qsizetype clips = 0;
    qsizetype unreadable = 0;  // left out: their bytes could not be read
    // "Exported 12 clips." and what was left out, or that it could not be written.
    QString sentence() const;
};

// "1 clip", "12 clips": how the history's sentences count clips.
QString historyClipCount(qsizetype n);

// The whole history as one document in the history file's form, written to the open file, which it
// takes and closes. One clip's bytes at a time: the document may be far larger than the memory it
// passes through. Any thread; it only reads the store.
HistoryExportResult writeHistoryDocument(HistoryStore& store, const QList<ClipboardHistoryItem>& items,
                                         int fileDescriptor);

}  // namespace pastiq
