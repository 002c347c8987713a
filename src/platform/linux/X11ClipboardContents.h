// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "platform/linux/SelectionContents.h"
#include "platform/linux/X11SelectionReader.h"

namespace pastiq {

// The X11 CLIPBOARD of another application, read over a connection of our own (X11SelectionReader).
class X11ClipboardSource final : public SelectionSource {
public:
    // selectionTime: when the owner to read took the clipboard, if known (see X11SelectionReader).
    X11ClipboardSource(std::optional<std::uint32_t> selectionTime, X11SelectionReader::Timeouts timeouts);

    QStringList targets() override;
    TransferOutcome transfer(const QString& target, const SelectionSink& sink, qint64 maxBytes) override;

private:
    X11SelectionReader reader_;
    X11SelectionReader::Timeouts timeouts_;
};

class X11ClipboardContents final : public SelectionContents {
public:
    X11ClipboardContents(qint64 maxBytes, std::optional<std::uint32_t> selectionTime,
                         X11SelectionReader::Timeouts timeouts = {})
        : SelectionContents(std::make_unique<X11ClipboardSource>(selectionTime, timeouts), maxBytes) {}
};

}  // namespace pastiq
