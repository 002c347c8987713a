// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/linux/SelectionSource.h"
#include "platform/linux/X11Connection.h"

namespace pastiq {

struct SelectionTimeouts {
    int answerMs = 5000;  // until the owner answers (some encode the data only when asked)
    int pieceMs = 5000;   // between the pieces of a large transfer
};

// Reads targets of the CLIPBOARD selection on a connection of its own, on whatever thread uses it
// (one at a time). Large contents come as the owner sends them: whole, or in pieces (INCR), each piece
// handed on as it arrives so a transfer never needs more than one piece besides what keeps it.
//
// Each request names a property of its own, so an answer that comes after its request timed out is
// never taken for the answer to a later one. Requests carry the time the owner took the selection
// when it is known. The server hands that time on to whoever owns the selection then; owners that keep
// to the ICCCM (Qt, GTK) refuse a request from before their time, so a read that comes late does not
// take a newer owner's clip for the one it was meant for. Others answer anyway: the newer clip is then
// read for both changes, and the history merges the same content into one item.
class X11SelectionReader {
public:
    // selectionTime: when the owner to read took the selection; none asks whoever owns it now.
    explicit X11SelectionReader(std::optional<std::uint32_t> selectionTime = std::nullopt);
    ~X11SelectionReader();
    X11SelectionReader(const X11SelectionReader&) = delete;
    X11SelectionReader& operator=(const X11SelectionReader&) = delete;

    using Timeouts = SelectionTimeouts;
    using Sink = SelectionSink;
    using Result = TransferResult;
    using Outcome = TransferOutcome;

    // Reads target into sink. Over maxBytes (0 or less: no bound), the bytes stop going to the sink
    // and the transfer is still taken to its end, so the owner is free for the next application.
    Outcome transfer(const char* target, const Sink& sink, qint64 maxBytes = 0, Timeouts timeouts = {});
    // A whole small target.
    std::optional<QByteArray> read(const char* target, int timeoutMs = 250);

    std::uint32_t atom(const char* name) const { return x11_.atom(name); }
    // The names of atoms, asked for together.
    QList<QByteArray> atomNames(const QList<std::uint32_t>& atoms) const;

private:
    std::optional<std::uint32_t> requestTime(int timeoutMs);

    X11Connection x11_;
    std::optional<std::uint32_t> selectionTime_;
    std::uint32_t window_ = 0;
    std::uint32_t clipboardAtom_ = 0;
    std::uint32_t stampAtom_ = 0;
    std::uint32_t incrAtom_ = 0;
    std::array<std::uint32_t, 4> propertyAtoms_{};
    std::size_t requests_ = 0;
};

}  // namespace pastiq
