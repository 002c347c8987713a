// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "model/ClipboardPayloadModels.h"

namespace pastiq {

class PasteboardContents;

namespace ClipboardPayloadReader {

// The most file content one clip carries inline, all files together: copying a folder full of photos
// must not read gigabytes on the main thread, into the history file and to every peer. Files beyond
// it are carried by reference, like files over the per-file limit.
inline constexpr qint64 maxInlineTotalBytes = 33554432;

// Reads what the user copied as at most one payload: an image, files or folders, a web link (with
// its page title), or text (a link, code with its language, or plain text, with the formatted forms
// offered beside it, each up to maxInlineAttachmentBytes). Files up to
// maxInlineAttachmentBytes are carried whole, in clipboard order while maxInlineTotalBytes lasts. Nothing
// when the pasteboard holds nothing usable.
std::optional<ClipboardPayload> readPayload(const PasteboardContents& pasteboard,
                                            qint64 maxInlineAttachmentBytes,
                                            const std::optional<QString>& sourceAppBundleID,
                                            const std::optional<QString>& sourceAppName, Timestamp now);

// Whether the application that copied marked the content as a secret, as password managers on Linux
// do with the type x-kde-passwordManagerHint holding "secret".
bool isMarkedSecret(const PasteboardContents& pasteboard);

// A web address: parses whole, has a host, and its scheme begins with "http".
bool looksLikeURL(const QString& text);

// "json", "swift", "javascript", "bash", "html", "css", "sql", "code", or none for plain text.
std::optional<QString> detectCodeLanguage(const QString& text);

}  // namespace ClipboardPayloadReader
}  // namespace pastiq
