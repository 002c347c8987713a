// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QStringList>
#include <memory>

#include "platform/Pasteboard.h"
#include "platform/linux/SelectionSource.h"

namespace pastiq {

// Another application's clipboard as the reader sees a pasteboard, read on the calling thread from
// its source: the list of targets once, then each target once, when first asked for, in whatever
// pieces the owner sends it. Text is decoded piece by piece, so a large text never sits in memory
// twice; a target over maxBytes is not kept (oversizedBytes tells its size).
//
// How targets read as pasteboard types: text from UTF8_STRING, then STRING and TEXT (Latin-1), then
// text/plain and text/plain;charset=utf-8 (GTK turns their line ends into CR LF); PNG and TIFF from
// image/png and image/tiff; image objects from the first image/* target that decodes; URLs from
// text/uri-list, else from the first line of text/x-moz-url, whose second line is the page title.
class SelectionContents : public PasteboardContents {
public:
    SelectionContents(std::unique_ptr<SelectionSource> source, qint64 maxBytes);
    ~SelectionContents() override;

    QStringList types() const override;
    std::optional<QByteArray> dataForType(const QString& type) const override;
    std::optional<QString> stringForType(const QString& type) const override;
    QList<QImage> readImages() const override;
    QList<QUrl> readURLs() const override;
    std::optional<qint64> oversizedBytes() const override { return oversized_; }
    std::optional<QByteArray> optionalDataForType(const QString& type, qint64 maxBytes) const override;

private:
    const QStringList& targets() const;
    std::optional<QByteArray> fetch(const QString& target) const;
    std::optional<QString> text() const;
    QStringList urlWithTitle() const;
    void noteOutcome(const TransferOutcome& outcome) const;

    std::unique_ptr<SelectionSource> source_;
    qint64 maxBytes_;
    mutable std::optional<QStringList> targets_;
    mutable QHash<QString, std::optional<QByteArray>> fetched_;
    mutable std::optional<std::optional<QString>> text_;
    mutable std::optional<qint64> oversized_;
};

}  // namespace pastiq
