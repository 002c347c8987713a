// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>

namespace pastiq {

// Receives one target's bytes: first the size the owner announces (a lower bound for pieces), then
// the bytes in order.
struct SelectionSink {
    std::function<void(qint64 announced)> begin;
    std::function<void(QByteArrayView bytes)> append;
};

enum class TransferResult { complete, refused, timedOut, tooLarge };

struct TransferOutcome {
    TransferResult result = TransferResult::refused;
    qint64 bytes = 0;  // the target's size (for tooLarge: at least this much)
};

// A selection another application owns, read target by target on the calling thread: the X11
// CLIPBOARD over a connection of our own, or a Wayland data-control offer through pipes.
class SelectionSource {
public:
    virtual ~SelectionSource() = default;
    // The targets (MIME types and X11 target names) the owner offers.
    virtual QStringList targets() = 0;
    // Reads target into sink. Over maxBytes (0 or less: no bound) the bytes stop going to the sink.
    virtual TransferOutcome transfer(const QString& target, const SelectionSink& sink, qint64 maxBytes) = 0;
};

}  // namespace pastiq
