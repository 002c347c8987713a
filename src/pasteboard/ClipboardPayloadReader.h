#pragma once

#include <QString>
#include <optional>

#include "model/ClipboardPayloadModels.h"

namespace pastiq {

class Pasteboard;

namespace ClipboardPayloadReader {

// Reads what the user copied as at most one payload: an image, files or folders, a web link (with
// its page title), or text (a link, code with its language, or plain text). Files up to
// maxInlineAttachmentBytes are carried whole. Nothing when the pasteboard holds nothing usable.
std::optional<ClipboardPayload> readPayload(const Pasteboard& pasteboard, qint64 maxInlineAttachmentBytes,
                                            const std::optional<QString>& sourceAppBundleID,
                                            const std::optional<QString>& sourceAppName, Timestamp now);

// Whether the application that copied marked the content as a secret, as password managers on Linux
// do with the type x-kde-passwordManagerHint holding "secret".
bool isMarkedSecret(const Pasteboard& pasteboard);

// A web address: parses whole, has a host, and its scheme begins with "http".
bool looksLikeURL(const QString& text);

// "json", "swift", "javascript", "bash", "html", "css", "sql", "code", or none for plain text.
std::optional<QString> detectCodeLanguage(const QString& text);

}  // namespace ClipboardPayloadReader
}  // namespace pastiq
