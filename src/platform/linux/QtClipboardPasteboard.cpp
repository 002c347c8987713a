#include "platform/linux/QtClipboardPasteboard.h"

#include <xcb/xcb.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QMimeDatabase>
#include <algorithm>

#include "platform/linux/MozUrl.h"

namespace pastiq {
namespace {

const QString kGnomeCopiedFiles = QStringLiteral("x-special/gnome-copied-files");
const QString kMozUrl = QStringLiteral("text/x-moz-url");

// The resource-id base and mask of Qt's own X connection: windows Qt makes carry them.
std::pair<std::uint32_t, std::uint32_t> qtClientIds() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) {
        return {0, 0};
    }
    const xcb_setup_t* setup = xcb_get_setup(x11->connection());
    return {setup->resource_id_base, setup->resource_id_mask};
}

}  // namespace

QtClipboardPasteboard::QtClipboardPasteboard(QClipboard* clipboard, QObject* parent)
    : QObject(parent),
      clipboard_(clipboard),
      ownerWatch_(qtClientIds().first, qtClientIds().second),
      mozUrlServer_(kMozUrl.toLatin1(), [this](const QByteArray&) -> std::optional<QByteArray> {
          const QMimeData* data = clipboard_->mimeData(QClipboard::Clipboard);
          if (!clipboard_->ownsClipboard() || data == nullptr || !data->hasFormat(kMozUrl)) {
              return std::nullopt;
          }
          return data->data(kMozUrl);
      }) {
    connect(clipboard_, &QClipboard::changed, this, [this](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard) {
            onChanged();
        }
    });
}

QtClipboardPasteboard::~QtClipboardPasteboard() = default;

qint64 QtClipboardPasteboard::changeCount() const {
    const quint64 changes = ownerWatch_.changes();
    if (changes == countedOwnerChanges_) {
        uncountedSince_.invalidate();
    } else if (!uncountedSince_.isValid()) {
        // Qt's notice follows in a few milliseconds, once Qt has taken the change in: reading before
        // that could still see the previous contents.
        uncountedSince_.start();
    } else if (uncountedSince_.elapsed() >= kNoticeGraceMs) {
        countedOwnerChanges_ = changes;  // another client took the clipboard and Qt never said so
        uncountedSince_.invalidate();
        ++changeCount_;
    }
    return changeCount_;
}

void QtClipboardPasteboard::onChanged() {
    uncountedSince_.invalidate();
    if (ownerWatch_.isActive()) {
        // Which client took the clipboard is what counts: Qt can go on believing it owns the
        // clipboard after another client took it.
        const quint64 changes = ownerWatch_.changesUpToNow();
        if (changes == countedOwnerChanges_) {
            return;  // our own write, or a change the poll has counted
        }
        countedOwnerChanges_ = changes;
    } else if (clipboard_->ownsClipboard()) {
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

std::optional<QString> QtClipboardPasteboard::text() const {
    const QMimeData* data = clipboard_->mimeData(QClipboard::Clipboard);
    if (data == nullptr || !data->hasText()) {
        return std::nullopt;
    }
    // Qt's text() asks for text/plain;charset=utf-8 first, which GTK applications convert to CR LF
    // line ends. Asked for text/plain, Qt takes UTF8_STRING (then STRING, TEXT): the text as copied.
    if (data->hasFormat(QStringLiteral("text/plain"))) {
        return QString::fromUtf8(data->data(QStringLiteral("text/plain")));
    }
    return data->text();
}

std::optional<QByteArray> QtClipboardPasteboard::dataForType(const QString& type) const {
    const QMimeData* data = clipboard_->mimeData(QClipboard::Clipboard);
    const QString mime = mimeTypeFor(type);
    if (data == nullptr) {
        return std::nullopt;
    }
    if (type == PasteboardType::string) {
        const auto string = text();
        return string ? std::optional(string->toUtf8()) : std::nullopt;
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
        return text();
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
    if (data != nullptr && clipboard_->ownsClipboard()) {
        if (data->hasFormat(kMozUrl)) {
            lines = MozUrl::decode(data->data(kMozUrl));
        }
    } else if (data != nullptr && data->hasUrls()) {
        // Qt shows text/x-moz-url as text/uri-list and drops the title: asked on our own connection.
        if (const auto raw = selectionReader_.read("text/x-moz-url")) {
            lines = MozUrl::decode(*raw);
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
    stagedWebUrl_.clear();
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
    const bool allFiles =
        std::all_of(urls.cbegin(), urls.cend(), [](const QUrl& url) { return url.isLocalFile(); });
    if (!allFiles) {
        // A web link goes as browsers offer one: as text, and with a title as text/x-moz-url. Browsers
        // take text/uri-list for a list of files and paste nothing into a page.
        stagedWebUrl_ = urls.front().toString(QUrl::FullyEncoded);
        return true;
    }
    // Files as file managers offer them.
    staged_->setUrls(urls);
    QByteArray gnome = "copy";
    for (const QUrl& url : urls) {
        gnome.append('\n').append(url.toEncoded());
    }
    staged_->setData(kGnomeCopiedFiles, gnome);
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
        if (stagedWebUrl_.isEmpty() || text.trimmed().isEmpty()) {
            return;  // a link without a title is plain text, as "Copy Link" gives it
        }
        staged_->setData(kMozUrl, MozUrl::encode(stagedWebUrl_, text));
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
