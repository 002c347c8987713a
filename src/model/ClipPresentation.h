// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <utility>

#include "model/ClipboardHistoryModels.h"
#include "model/Timestamp.h"

namespace pastiq {

// How a clip is drawn and filtered.
enum class ClipCardKind { image, link, color, text };
// "image", "link", "color", "text": how views name it.
QString cardKindName(ClipCardKind kind);

// "#1A2B3C" for a text or code clip that holds just a hexadecimal colour (3, 6 or 8 digits).
std::optional<QString> hexColor(const ClipboardPayload& payload);
std::optional<QString> hexColor(const PayloadSummary& payload);
ClipCardKind cardKind(const ClipboardHistoryItem& item);
// Set in a monospaced face: code, or a text that reads like code (one of {}();=<>/\$|`# in it once
// trimmed, and no space right before a line end).
bool usesMonospace(const PayloadSummary& payload);
// The host a link card names: its address's host with every "www." taken out, else its text.
QString cardHost(const PayloadSummary& payload);
// A name for the image when it is saved or dragged.
QString imageFilename(const ClipboardHistoryItem& item);

struct ExtraMetadata {
    QString label;
    QString value;
    bool operator==(const ExtraMetadata&) const = default;
};
// Files and folders a file clip holds, with the files' total size when every size is known:
// "1 file · 482.1 kB", "2 files, 1 folder".
QString attachmentsSize(const PayloadSummary& payload);
// A file clip that is not a picture tells its size (attachmentsSize), a text its length.
ExtraMetadata extraMetadata(const ClipboardHistoryItem& item);

// How far a clip got to one computer, in words: "Sending…", "Delivered", "On its clipboard",
// "Skipped", "Not delivered".
QString deliveryLabel(DeliveryState state);

// The opaque colour a hexadecimal colour text stands for ("#1ab", "1a2b3c", "#1A2B3C80"); none when it
// is not one.
std::optional<QColor> colorFromHexString(const QString& hexString);

// What to write on top of a colour: white on dark ones, the theme's ink otherwise.
enum class ReadableInk { white, themeInk };
ReadableInk readableInk(const QString& hex);

namespace PQRelativeTime {
// "just now", "42s ago", "5m ago", "3h ago", "Yesterday", "4d ago", then the date ("Mar 7") in the
// user's locale and time zone.
QString string(Timestamp date, Timestamp now);
}  // namespace PQRelativeTime

}  // namespace pastiq
