#pragma once

#include <QString>
#include <optional>

#include "model/ClipboardPayloadModels.h"

namespace pastiq {

class Pasteboard;

namespace ClipboardPayloadWriter {

// Puts a payload on the clipboard the way other applications expect it (text, URL with its title,
// image, file references), recreating inlined files in stagingParent/pastiq-staging. Returns the
// pasteboard's change count right after the write, for the caller to keep so the write is not
// captured again. Images go on as their encoded bytes, decoded only when an application asks.
qint64 writePayloadToGeneralPasteboard(Pasteboard& pasteboard, const ClipboardPayload& payload,
                                       const QString& stagingParent);

struct StagedFile {
    std::optional<QString> path;
    QString error;  // why there is no path
};
// Writes bytes atomically to a new file named "<UUID>-<name>" directly inside the staging folder.
// A name that cannot be one file name is refused.
StagedFile temporaryFileURL(const QString& name, const QByteArray& data, const QString& stagingParent);

}  // namespace ClipboardPayloadWriter
}  // namespace pastiq
