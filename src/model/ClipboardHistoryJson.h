#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

#include "model/ClipboardHistoryModels.h"

namespace pastiq {

// The history file: one JSON array of history items, in history order. One item that does not decode
// rejects the whole file.
QByteArray encodeHistoryFile(const QList<ClipboardHistoryItem>& items);
std::optional<QList<ClipboardHistoryItem>> decodeHistoryFile(const QByteArray& json);

QByteArray encodeHistoryItem(const ClipboardHistoryItem& item);
std::optional<ClipboardHistoryItem> decodeHistoryItem(const QByteArray& json);

}  // namespace pastiq
