#pragma once

#include <QImage>
#include <QList>
#include <QPair>
#include <QUrl>

#include "platform/Pasteboard.h"

namespace pastiq {

// A pasteboard in memory. Like the system one, every clearContents raises the change count; tests play
// other applications through the same operations (or copyString for the common case).
class InMemoryPasteboard final : public Pasteboard {
public:
    qint64 changeCount() const override { return changeCount_; }
    QStringList types() const override;
    std::optional<QByteArray> dataForType(const QString& type) const override;
    std::optional<QString> stringForType(const QString& type) const override;
    QList<QImage> readImages() const override;
    QList<QUrl> readURLs() const override { return urls_; }

    void clearContents() override;
    bool writeURLs(const QList<QUrl>& urls) override;
    bool writeImage(const QImage& image) override;
    // Decoded at once here: tests look at the image.
    bool writeImageBytes(const QByteArray& bytes) override { return writeImage(QImage::fromData(bytes)); }
    void setString(const QString& text, const QString& type) override;
    void setData(const QByteArray& bytes, const QString& type) override;
    void setChangeHandler(std::function<void()> handler) override { changeHandler_ = std::move(handler); }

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
    int clearCount = 0;

private:
    void setRepresentation(const QString& type, const QByteArray& bytes);

    qint64 changeCount_ = 1;
    QList<QPair<QString, QByteArray>> representations_;
    QList<QImage> images_;
    QList<QUrl> urls_;
    std::function<void()> changeHandler_;
};

}  // namespace pastiq
