// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Pasteboard.h"

namespace pastiq {

// Contents held in memory: what a pasteboard held at one moment, readable on any one thread. Copies
// share their bytes.
class PasteboardSnapshot final : public PasteboardContents {
public:
    // Representations keep the order they were first set in; a string is kept as text and encoded only
    // when its bytes are asked for.
    void setString(const QString& type, const QString& text);
    void setData(const QString& type, const QByteArray& bytes);
    void addImage(const QImage& image) { images_.append(image); }
    void addURLs(const QList<QUrl>& urls) { urls_.append(urls); }
    void clear();

    // A copy without the representations larger than maxBytes (a string counts its UTF-16 units);
    // 0 or less keeps everything.
    PasteboardSnapshot bounded(qint64 maxBytes) const;

    QStringList types() const override;
    std::optional<QByteArray> dataForType(const QString& type) const override;
    std::optional<QString> stringForType(const QString& type) const override;
    // The image objects given, else the first image representation that decodes.
    QList<QImage> readImages() const override;
    QList<QUrl> readURLs() const override { return urls_; }
    std::optional<qint64> oversizedBytes() const override { return oversized_; }

private:
    struct Representation {
        QString type;
        QByteArray bytes;
        std::optional<QString> text;
        qint64 size() const { return text ? text->size() : bytes.size(); }
    };
    Representation* find(const QString& type);
    const Representation* find(const QString& type) const;

    QList<Representation> representations_;
    QList<QImage> images_;
    QList<QUrl> urls_;
    std::optional<qint64> oversized_;
};

}  // namespace pastiq
