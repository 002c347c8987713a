#pragma once

#include <QByteArray>
#include <QString>

namespace pastiq {

// Replaces the file at path with bytes, atomically: they go to a new file beside it, made with mode
// 0600 from the start (nobody else can open it, not even for a moment while it is empty), which is
// synced and then renamed over the target. A crash leaves the old file or the new one. On failure the
// target is untouched, the new file is gone, and error (when given) says why.
bool writePrivateFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

}  // namespace pastiq
