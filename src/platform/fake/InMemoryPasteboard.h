// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QUrl>

#include "platform/Pasteboard.h"
#include "platform/PasteboardSnapshot.h"

namespace pastiq {

// A pasteboard in memory. Like the system one, every clearContents raises the change count; tests play
// other applications through the same operations (or copyString for the common case).
class InMemoryPasteboard final : public Pasteboard {
public:
    qint64 changeCount() const override { return changeCount_; }
    QStringList types() const override { return contents_.types(); }
    std::optional<QByteArray> dataForType(const QString& type) const override {
        return contents_.dataForType(type);
    }
    std::optional<QString> stringForType(const QString& type) const override {
        return contents_.stringForType(type);
    }
    QList<QImage> readImages() const override { return contents_.readImages(); }
    QList<QUrl> readURLs() const override { return contents_.readURLs(); }
    // A copy of the contents as they are now, without the representations over maxBytes.
    ContentsReader contentsReader(qint64 maxBytes) override;

    void clearContents() override;
    bool writeURLs(const QList<QUrl>& urls) override;
    bool writeImage(const QImage& image) override;
    // Decoded at once here: tests look at the image.
    bool writeImageBytes(const QByteArray& bytes) override { return writeImage(QImage::fromData(bytes)); }
    void setString(const QString& text, const QString& type) override { contents_.setString(type, text); }
    void setData(const QByteArray& bytes, const QString& type) override { contents_.setData(type, bytes); }
    void setChangeHandler(std::function<void()> handler) override { changeHandler_ = std::move(handler); }
    bool notifiesEveryChange() const override { return notifiesChanges; }

    // Another application copies plain text.
    void copyString(const QString& text);
    // The platform's change notice, as it would follow a copy.
    void notifyChanged() {
        if (changeHandler_) {
            changeHandler_();
        }
    }
    // Makes object writes (images, URLs) report failure, as a pasteboard that cannot take them would.
    bool refuseWrites = false;
    // Set: a test promises notifyChanged after every copy, as the X11 clipboard does.
    bool notifiesChanges = false;
    int clearCount = 0;
    int contentReads = 0;  // readers handed out

private:
    qint64 changeCount_ = 1;
    PasteboardSnapshot contents_;
    std::function<void()> changeHandler_;
};

}  // namespace pastiq
