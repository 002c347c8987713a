// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "model/ClipboardPayloadModels.h"

namespace pastiq {

class Pasteboard;
class FileStaging;

namespace ClipboardPayloadWriter {

// Where a clip was copied: its file paths name files on that computer's disk.
enum class ClipOrigin { thisComputer, anotherComputer };

// Puts a payload on the clipboard the way other applications expect it (text with the formatted forms
// it was copied with, a link with its title, an image, file references), and returns the pasteboard's change
// count right after the write, for the caller to keep so the write is not captured again. Images go on as
// their encoded bytes, decoded only when an application asks, and only when they decode.
//
// Files: a clip copied here offers its files where they are, as the file manager did, while they are
// unchanged; a file changed or gone since, and every file from another computer, is recreated from
// the clip's content in staging under its own name. A file from another computer without content is
// a path on that computer's disk and is never looked up here.
qint64 writePayloadToGeneralPasteboard(Pasteboard& pasteboard, const ClipboardPayload& payload,
                                       FileStaging& staging, ClipOrigin origin);

}  // namespace ClipboardPayloadWriter
}  // namespace pastiq
