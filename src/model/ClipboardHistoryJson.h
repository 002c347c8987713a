// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

#include "model/ClipboardHistoryModels.h"

namespace pastiq {

// The history file: one JSON array of history items, in history order. One item that does not decode
// rejects the whole file.
QByteArray encodeHistoryFile(const QList<ClipboardHistoryRecord>& items);
std::optional<QList<ClipboardHistoryRecord>> decodeHistoryFile(const QByteArray& json);

// A history document from elsewhere (an export, or the history file of an earlier version): decoded as
// strictly as the history file, each item's fingerprint made anew from its payload (the document's own
// is not trusted), and one item per fingerprint: the first in the document's order.
std::optional<QList<ClipboardHistoryRecord>> readHistoryDocument(const QByteArray& json);

QByteArray encodeHistoryItem(const ClipboardHistoryRecord& item);
std::optional<ClipboardHistoryRecord> decodeHistoryItem(const QByteArray& json);

}  // namespace pastiq
