// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/X11ClipboardContents.h"

#include <cstring>

namespace pastiq {

// Asks the clipboard's owner which formats it offers and fetches the bytes of one format, both
// through a single reader with the same timeouts. Format names travel as Latin-1 in both
// directions, and fetched bytes go to the caller's sink. A list that cannot be read in full comes
// out empty.
X11ClipboardSource::X11ClipboardSource(std::optional<std::uint32_t> selectionTime,
                                       X11SelectionReader::Timeouts timeouts)
    : reader_(selectionTime), timeouts_(timeouts) {}

QStringList X11ClipboardSource::targets() {
    QStringList targets;
    QByteArray list;
    const SelectionSink sink{[&list](qint64 announced) { list.reserve(announced); },
                             [&list](QByteArrayView piece) { list.append(piece); }};
    if (reader_.transfer("TARGETS", sink, 0, timeouts_).result != TransferResult::complete ||
        list.size() % 4 != 0) {
        return targets;
    }
    QList<std::uint32_t> atoms(list.size() / 4);
    // Each atom is four bytes, so a 12-byte list fills three entries. Copying avoids reading
    // integers from a byte buffer that promises no alignment for them.
    std::memcpy(atoms.data(), list.constData(), static_cast<std::size_t>(list.size()));
    for (const QByteArray& name : reader_.atomNames(atoms)) {
        const QString target = QString::fromLatin1(name);
        if (!target.isEmpty() && !targets.contains(target)) {
            targets.append(target);
        }
    }
    return targets;
}

TransferOutcome X11ClipboardSource::transfer(const QString& target, const SelectionSink& sink,
                                             qint64 maxBytes) {
    return reader_.transfer(target.toLatin1().constData(), sink, maxBytes, timeouts_);
}

}  // namespace pastiq
