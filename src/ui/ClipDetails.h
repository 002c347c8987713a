// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVariantList>
#include <QVariantMap>

#include "model/ClipboardHistoryModels.h"
#include "model/DeviceSidebar.h"
#include "model/Timestamp.h"

namespace pastiq {

// What a detail view shows of one clip (kind, texts, colour, file name, where and when it came from,
// its extra metadata, how far it got to each computer it was sent to), for the main window's panel
// and the quick search's detail column alike.
QVariantMap clipDetails(const ClipboardHistoryItem& item);
// A row per file or folder of a file clip: name, path, isDirectory, size (a file's, in words), and
// whether the path is there on this computer (never for a clip copied on another: its paths are
// that computer's).
QVariantList fileRows(const PayloadSummary& payload, bool copiedHere);
// A row per computer a clip was sent to: name, state (raw value), label, date.
QVariantList receiptRows(const ClipboardHistoryItem& item);
// The send buttons' rows: id, name, symbol, enabled.
QVariantList sendTargetRows(const QList<SendTarget>& targets);
// "5m ago" for a date a view binds; nothing for no date (a binding torn down hands over anything).
QString relativeTimeText(double date, Timestamp now);

}  // namespace pastiq
