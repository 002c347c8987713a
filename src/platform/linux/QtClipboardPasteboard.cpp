#include "platform/linux/QtClipboardPasteboard.h"

#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QMimeDatabase>
#include <QStringDecoder>

namespace pastiq {
namespace {

const QString kUriList = QStringLiteral("text/uri-list");
const QString kGnomeCopiedFiles = QStringLiteral("x-special/gnome-copied-files");
const QString kNetscapeUrl = QStringLiteral("_NETSCAPE_URL");

// text/x-moz-url is UTF-16 (as browsers write it) holding the URL and, on the next line, the title.
QStringList mozUrlLines(const QByteArray& raw) {
    QString text;
    if (raw.size() >= 2 && raw.size() % 2 == 0 &&
        (raw[1] == '\0' || raw[0] == '\0' || raw.startsWith("\xff\xfe") || raw.startsWith("\xfe\xff"))) {
        QStringDecoder decode(raw.startsWith("\xfe\xff") ? QStringConverter::Utf16BE
                                                         : QStringConverter::Utf16LE);
        text = decode(raw);
    } else {
        text = QString::fromUtf8(raw);
    }
    text.remove(QChar(0));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        line = line.trimmed();
    }
    return lines;
}

}  // namespace

QtClipboardPasteboard::QtClipboardPasteboard(QClipboard* clipboard, QObject* parent)
    : QObject(parent), clipboard_(clipboard) {
    connect(clipboard_, &QClipboard::changed, this, [this](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard) {
            onChanged();
        }
    });
}

QtClipboardPasteboard::~QtClipboardPasteboard() = default;

void QtClipboardPasteboard::onChanged() {
    if (clipboard_->ownsClipboard()) {
        return;  // our own write, counted when it was made
    }
    ++changeCount_;
    if (changeHandler_) {
        changeHandler_();
    }
}

QString QtClipboardPasteboard::mimeTypeFor(const QString& type) {
    if (type == PasteboardType::string) {
        return QStringLiteral("text/plain;charset=utf-8");
    }
    if (type == PasteboardType::png) {
        return QStringLiteral("image/png");
    }
    if (type == PasteboardType::tiff) {
        return QStringLiteral("image/tiff");
    }
    return type;
}

QStringList QtClipboardPasteboard::types() const {
    const QMimeData* data = clipboard_->mimeData(QClipboard::Clipboard);
    if (data == nullptr) {
        return {};
    }
    QStringList out;
    if (data->hasText()) {
        out.append(PasteboardType::string);
    }
    if (data->hasFormat(QStringLiteral("image/png"))) {
        out.append(PasteboardType::png);
    }
    if (data->hasFormat(QStringLiteral("image/tiff"))) {
        out.append(PasteboardType::tiff);
    }
    if (urlWithTitle().size() >= 2) {
        out.append(PasteboardType::urlName);
    }
    for (const QString& format : data->formats()) {
        if (format != QLatin1String("TARGETS") && !out.contains(format)) {
            out.append(format);
        }
    }
    return out;
}

std::optional<QByteArray> QtClipboardPasteboard::dataForType(const QString& type) const {
    const QMimeData* data = clipboard_->mimeData(QClipboard::Clipboard);
    const QString mime = mimeTypeFor(type);
    if (data == nullptr) {
        return std::nullopt;
    }
    if (type == PasteboardType::string) {
        return data->hasText() ? std::optional(data->text().toUtf8()) : std::nullopt;
    }
    if (!data->hasFormat(mime)) {
        return std::nullopt;
    }
    return data->data(mime);
}

std::optional<QString> QtClipboardPasteboard::stringForType(const QString& type) const {
    const QMimeData* data = clipboard_->mimeData(QClipboard::Clipboard);
    if (data == nullptr) {
        return std::nullopt;
    }
    if (type == PasteboardType::string) {
        return data->hasText() ? std::optional(data->text()) : std::nullopt;
    }
    if (type == PasteboardType::urlName) {
        const QStringList lines = urlWithTitle();
        return lines.size() >= 2 ? std::optional(lines[1]) : std::nullopt;
    }
    const auto bytes = dataForType(type);
    return bytes ? std::optional(QString::fromUtf8(*bytes)) : std::nullopt;
}

QList<QImage> QtClipboardPasteboard::readImages() const {
    const QMimeData* data = clipboard_->mimeData(QClipboard::Clipboard);
    if (data == nullptr || !data->hasImage()) {
        return {};
    }
    const QImage image = qvariant_cast<QImage>(data->imageData());
    return image.isNull() ? QList<QImage>() : QList<QImage>{image};
}

QList<QUrl> QtClipboardPasteboard::readURLs() const {
    const QMimeData* data = clipboard_->mimeData(QClipboard::Clipboard);
    if (data == nullptr) {
        return {};
    }
    if (data->hasUrls()) {
        return data->urls();
    }
    const QStringList lines = urlWithTitle();
    if (!lines.isEmpty() && !lines.front().isEmpty()) {
        return {QUrl(lines.front())};
    }
    return {};
}

QStringList QtClipboardPasteboard::urlWithTitle() const {
    if (urlWithTitleCache_ && urlWithTitleCache_->first == changeCount_) {
        return urlWithTitleCache_->second;
    }
    QStringList lines;
    const QMimeData* data = clipboard_->mimeData(QClipboard::Clipboard);
    if (data != nullptr && data->hasFormat(kNetscapeUrl)) {
        lines = QString::fromUtf8(data->data(kNetscapeUrl)).split(QLatin1Char('\n'));
    } else if (data != nullptr && data->hasUrls() && !clipboard_->ownsClipboard()) {
        // Our own connection cannot ask ourselves: the answer would have to come from this thread.
        if (const auto raw = selectionReader_.read("text/x-moz-url")) {
            lines = mozUrlLines(*raw);
        }
    }
    urlWithTitleCache_ = std::make_pair(changeCount_, lines);
    return lines;
}

// What we put on the clipboard. An image given as encoded bytes is offered as those bytes under
// their own type and as an image object that is decoded only when somebody asks for it.
class ClipboardMimeData final : public QMimeData {
public:
    void setEncodedImage(const QByteArray& bytes, const QString& mimeType) {
        encodedImage_ = bytes;
        decoded_ = QImage();
        setData(mimeType, bytes);
    }
    const QByteArray& encodedImage() const { return encodedImage_; }

    QStringList formats() const override {
        QStringList list = QMimeData::formats();
        if (!encodedImage_.isEmpty() && !list.contains(kQtImage)) {
            list.append(kQtImage);
        }
        return list;
    }
    bool hasFormat(const QString& mimeType) const override { return formats().contains(mimeType); }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
        if (mimeType == kQtImage && !encodedImage_.isEmpty()) {
            if (decoded_.isNull()) {
                decoded_ = QImage::fromData(encodedImage_);
            }
            return decoded_;
        }
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    static inline const QString kQtImage = QStringLiteral("application/x-qt-image");
    QByteArray encodedImage_;
    mutable QImage decoded_;
};

void QtClipboardPasteboard::clearContents() {
    staged_ = std::make_unique<ClipboardMimeData>();
    ++changeCount_;
    publish();
}

void QtClipboardPasteboard::publish() {
    // QClipboard takes ownership of what it is given, so it gets a copy of everything staged so far.
    auto* copy = new ClipboardMimeData;
    const QString qtImage = QStringLiteral("application/x-qt-image");
    for (const QString& format : staged_->formats()) {
        if (format != qtImage) {
            copy->setData(format, staged_->data(format));
        }
    }
    if (!staged_->encodedImage().isEmpty()) {
        copy->setEncodedImage(staged_->encodedImage(),
                              QMimeDatabase().mimeTypeForData(staged_->encodedImage()).name());
    } else if (staged_->hasImage()) {
        copy->setImageData(staged_->imageData());
    }
    clipboard_->setMimeData(copy, QClipboard::Clipboard);
    urlWithTitleCache_.reset();
}

bool QtClipboardPasteboard::writeURLs(const QList<QUrl>& urls) {
    if (!staged_ || urls.isEmpty()) {
        return false;
    }
    staged_->setUrls(urls);
    QByteArray gnome = "copy";
    bool allFiles = true;
    for (const QUrl& url : urls) {
        allFiles = allFiles && url.isLocalFile();
        gnome.append('\n').append(url.toEncoded());
    }
    if (allFiles) {
        staged_->setData(kGnomeCopiedFiles, gnome);  // what file managers paste
    }
    publish();
    return true;
}

bool QtClipboardPasteboard::writeImage(const QImage& image) {
    if (!staged_ || image.isNull()) {
        return false;
    }
    staged_->setImageData(image);
    publish();
    return true;
}

bool QtClipboardPasteboard::writeImageBytes(const QByteArray& bytes) {
    const QMimeType type = QMimeDatabase().mimeTypeForData(bytes);
    if (!staged_ || bytes.isEmpty() || !type.name().startsWith(QStringLiteral("image/"))) {
        return false;
    }
    staged_->setEncodedImage(bytes, type.name());
    publish();
    return true;
}

void QtClipboardPasteboard::setString(const QString& text, const QString& type) {
    if (!staged_) {
        clearContents();
    }
    if (type == PasteboardType::string) {
        staged_->setText(text);
    } else if (type == PasteboardType::urlName) {
        const QList<QUrl> urls = staged_->urls();
        const QString url = urls.isEmpty() ? QString() : urls.front().toString(QUrl::FullyEncoded);
        staged_->setData(kNetscapeUrl, (url + QLatin1Char('\n') + text).toUtf8());
    } else {
        staged_->setData(mimeTypeFor(type), text.toUtf8());
    }
    publish();
}

void QtClipboardPasteboard::setData(const QByteArray& bytes, const QString& type) {
    if (!staged_) {
        clearContents();
    }
    staged_->setData(mimeTypeFor(type), bytes);
    publish();
}

}  // namespace pastiq
