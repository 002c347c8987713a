// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <optional>

#include "platform/PasteboardSnapshot.h"

namespace pastiq {

// What a write of ours puts on the clipboard, kept as given: text as text, files as URLs, an image as
// its encoded bytes, each under the MIME type applications ask for. Whoever serves the clipboard (Qt
// on X11, the data-control source on Wayland) converts only what an application asks for.
class StagedClipboard {
public:
    struct Clip {
        QList<QPair<QString, QVariant>> values;  // by MIME type, in the order written
        QByteArray encodedImage;
        QString encodedImageType;
        QImage image;

        void set(const QString& mimeType, const QVariant& value);
        std::optional<QVariant> value(const QString& mimeType) const;
    };

    bool hasClip() const { return clip_.has_value(); }
    const Clip& clip() const { return *clip_; }

    // Each is one step of a write (see Pasteboard); false when it changes nothing.
    void clear();
    bool writeURLs(const QList<QUrl>& urls);
    bool writeImage(const QImage& image);
    bool writeImageBytes(const QByteArray& bytes);
    bool setString(const QString& text, const QString& type);
    void setData(const QByteArray& bytes, const QString& type);

    // What it offers, as the reader sees a pasteboard.
    PasteboardSnapshot contents() const;
    // For a server of our own: the MIME types offered (text also under its X11 names, an image also
    // as PNG) and the bytes of one.
    QStringList mimeTypes() const;
    std::optional<QByteArray> bytesFor(const QString& mimeType) const;

    // The MIME type that carries a type identifier.
    static QString mimeTypeFor(const QString& type);

private:
    std::optional<Clip> clip_;
    QString webUrl_;  // the link of the write being staged, for its title
};

// A pasteboard that stages what it writes: each step of a write is staged, then published by the
// platform's own means (Qt's clipboard, a Wayland data source). The change count rises with each write.
class StagingPasteboard : public Pasteboard {
public:
    void clearContents() override;
    bool writeURLs(const QList<QUrl>& urls) override;
    bool writeImage(const QImage& image) override;
    bool writeImageBytes(const QByteArray& bytes) override;
    void setString(const QString& text, const QString& type) override;
    void setData(const QByteArray& bytes, const QString& type) override;

protected:
    // Offers what is staged now in place of what was offered before.
    virtual void publish() = 0;

    StagedClipboard staged_;
    mutable qint64 changeCount_ = 1;
};

}  // namespace pastiq
