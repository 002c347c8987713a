// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QStringList>
#include <memory>

#include "platform/Pasteboard.h"
#include "platform/linux/X11SelectionReader.h"

namespace pastiq {

// Another application's CLIPBOARD as the reader sees a pasteboard, read on the calling thread over a
// connection of its own: the list of targets once, then each target once, when first asked for, in
// whatever pieces the owner sends it. Text is decoded piece by piece, so a large text never sits in
// memory twice; a target over maxBytes is not kept (oversizedBytes tells its size).
//
// How targets read as pasteboard types: text from UTF8_STRING, then STRING and TEXT (Latin-1), then
// text/plain and text/plain;charset=utf-8 (GTK turns their line ends into CR LF); PNG and TIFF from
// image/png and image/tiff; image objects from the first image/* target that decodes; URLs from
// text/uri-list, else from the first line of text/x-moz-url, whose second line is the page title.
class X11ClipboardContents final : public PasteboardContents {
public:
    // selectionTime: when the owner to read took the clipboard, if known (see X11SelectionReader).
    X11ClipboardContents(qint64 maxBytes, std::optional<std::uint32_t> selectionTime,
                         X11SelectionReader::Timeouts timeouts = {});
    ~X11ClipboardContents() override;

    QStringList types() const override;
    std::optional<QByteArray> dataForType(const QString& type) const override;
    std::optional<QString> stringForType(const QString& type) const override;
    QList<QImage> readImages() const override;
    QList<QUrl> readURLs() const override;
    std::optional<qint64> oversizedBytes() const override { return oversized_; }

private:
    const QStringList& targets() const;
    std::optional<QByteArray> fetch(const QString& target) const;
    std::optional<QString> text() const;
    QStringList urlWithTitle() const;
    void noteOutcome(const X11SelectionReader::Outcome& outcome) const;

    qint64 maxBytes_;
    X11SelectionReader::Timeouts timeouts_;
    mutable X11SelectionReader reader_;
    mutable std::optional<QStringList> targets_;
    mutable QHash<QString, std::optional<QByteArray>> fetched_;
    mutable std::optional<std::optional<QString>> text_;
    mutable std::optional<qint64> oversized_;
};

}  // namespace pastiq
