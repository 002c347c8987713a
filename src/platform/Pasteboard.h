// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace pastiq {

// Type identifiers of the pasteboard, whatever the platform calls them underneath.
namespace PasteboardType {
inline const QString string = QStringLiteral("public.utf8-plain-text");
inline const QString png = QStringLiteral("public.png");
inline const QString tiff = QStringLiteral("public.tiff");
inline const QString urlName = QStringLiteral("public.url-name");
}  // namespace PasteboardType

// What a pasteboard holds, as the reader asks for it.
class PasteboardContents {
public:
    virtual ~PasteboardContents() = default;

    virtual QStringList types() const = 0;
    virtual std::optional<QByteArray> dataForType(const QString& type) const = 0;
    virtual std::optional<QString> stringForType(const QString& type) const = 0;
    // The objects the pasteboard can produce, in pasteboard order.
    virtual QList<QImage> readImages() const = 0;
    virtual QList<QUrl> readURLs() const = 0;
    // The size of the largest representation left unread for being over the bound the contents were
    // read with (see Pasteboard::contentsReader): the clip is larger than this computer keeps.
    virtual std::optional<qint64> oversizedBytes() const { return std::nullopt; }
    // A representation the clip can do without (a formatted form of its text): only when it is at
    // most maxBytes, and a larger one is left unread without making the clip oversized.
    virtual std::optional<QByteArray> optionalDataForType(const QString& type, qint64 maxBytes) const {
        auto bytes = dataForType(type);
        return bytes && bytes->size() <= maxBytes ? bytes : std::nullopt;
    }
};

// The system clipboard. Only the reader, the writer and the coordinator touch it, on the main thread;
// the contents of a change are read elsewhere through contentsReader.
class Pasteboard : public PasteboardContents {
public:
    // Reads the contents on the thread that calls it: it may wait for the application that copied, and
    // a large clip takes a while to come.
    using ContentsReader = std::function<std::unique_ptr<PasteboardContents>()>;

    // Changes whenever the contents change, our own writes included; equal values mean nothing new.
    virtual qint64 changeCount() const = 0;
    // The contents as they are now, to be read on another thread (once, by one thread). Their
    // representations are read only when asked for, and never beyond maxBytes each (0 or less: no
    // bound), so a clip too large to keep is left where it is.
    virtual ContentsReader contentsReader(qint64 maxBytes) = 0;

    // One write: clearContents, then the writes below, then changeCount.
    virtual void clearContents() = 0;
    virtual bool writeURLs(const QList<QUrl>& urls) = 0;
    virtual bool writeImage(const QImage& image) = 0;
    // An image object from encoded bytes (PNG, JPEG, ...) that Qt decodes: applications asking for the
    // bytes' own format get them as they are, and the pixels are decoded only when one asks for
    // another. A 4K screenshot is on the clipboard at once instead of a tenth of a second later.
    virtual bool writeImageBytes(const QByteArray& bytes) = 0;
    virtual void setString(const QString& text, const QString& type) = 0;
    virtual void setData(const QByteArray& bytes, const QString& type) = 0;

    // Called on the main thread soon after the contents changed, when the platform can tell; the
    // poll stays the fallback.
    virtual void setChangeHandler(std::function<void()> handler) = 0;
    // Whether the handler hears of every change another application makes, so nobody needs to poll.
    virtual bool notifiesEveryChange() const { return false; }
};

}  // namespace pastiq
