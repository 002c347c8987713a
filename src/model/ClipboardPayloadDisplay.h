// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "model/ClipboardPayloadModels.h"

// The words every view, message and saved file uses for a clip, so one clip reads the same everywhere.
namespace pastiq::display {

QString title(const ClipboardPayload& payload);
QString previewText(const ClipboardPayload& payload);
QString detailText(const ClipboardPayload& payload);
QString plainTextRepresentation(const ClipboardPayload& payload);
QString attachmentSummary(const ClipboardPayload& payload);
// The URL's host, or the whole URL when it has none; absent when there is no URL or it does not parse.
std::optional<QString> hostDisplay(const ClipboardPayload& payload);
// Host and path ("example.com/docs/start"); the text itself when it does not parse.
std::optional<QString> urlDisplay(const ClipboardPayload& payload);

// "1 character", "42 characters"; "1 line", "3 lines".
QString characterCountText(qint64 count);
QString lineCountText(qint64 count);

// "json" → "Json": first letter upper case, the rest lower case.
QString capitalized(const QString& word);

}  // namespace pastiq::display

#include "model/PayloadSummary.h"

// The same words for a clip of the history, from its summary. A long text is counted whole; its
// preview comes from its beginning. (Its whole plain text needs the whole payload.)
namespace pastiq::display {

QString title(const PayloadSummary& summary);
QString previewText(const PayloadSummary& summary);
QString detailText(const PayloadSummary& summary);
QString attachmentSummary(const PayloadSummary& summary);
std::optional<QString> hostDisplay(const PayloadSummary& summary);
std::optional<QString> urlDisplay(const PayloadSummary& summary);

}  // namespace pastiq::display
