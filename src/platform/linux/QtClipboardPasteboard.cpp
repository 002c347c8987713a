// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/QtClipboardPasteboard.h"

#include <xcb/xcb.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <algorithm>

#include "platform/linux/X11ClipboardContents.h"

namespace pastiq {
namespace {

const QString kMozUrl = QStringLiteral("text/x-moz-url");
const QString kQtImage = QStringLiteral("application/x-qt-image");

// The resource-id base and mask of Qt's own X connection: windows Qt makes carry them.
std::pair<std::uint32_t, std::uint32_t> qtClientIds() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) {
        return {0, 0};
    }
    const xcb_setup_t* setup = xcb_get_setup(x11->connection());
    return {setup->resource_id_base, setup->resource_id_mask};
}

// What Qt serves for us: the staged values, converted by QMimeData only when an application asks
// for one. Handing a large clip to Qt copies nothing, and an image is decoded only when somebody asks
// for another format than its own.
class ClipboardMimeData final : public QMimeData {
public:
    explicit ClipboardMimeData(StagedClipboard::Clip clip) : clip_(std::move(clip)) {}

    QStringList formats() const override {
        QStringList list;
        for (const auto& [type, value] : clip_.values) {
            list.append(type);
        }
        if (!clip_.encodedImage.isEmpty() && !list.contains(clip_.encodedImageType)) {
            list.append(clip_.encodedImageType);
        }
        if (!clip_.encodedImage.isEmpty() || !clip_.image.isNull()) {
            list.append(kQtImage);
        }
        return list;
    }
    bool hasFormat(const QString& mimeType) const override { return formats().contains(mimeType); }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType) const override {
        if (mimeType == kQtImage) {
            if (clip_.image.isNull() && !clip_.encodedImage.isEmpty()) {
                clip_.image = QImage::fromData(clip_.encodedImage);
            }
            return clip_.image;
        }
        if (!clip_.encodedImage.isEmpty() && mimeType == clip_.encodedImageType) {
            return clip_.encodedImage;
        }
        return clip_.value(mimeType).value_or(QVariant());
    }

private:
    mutable StagedClipboard::Clip clip_;
};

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
    if (ownerWatch_.isActive()) {
        ownerEvents_ = new QSocketNotifier(ownerWatch_.eventDescriptor(), QSocketNotifier::Read, this);
        connect(ownerEvents_, &QSocketNotifier::activated, this, &QtClipboardPasteboard::noticeOwnerChanges);
        noticeGrace_ = new QTimer(this);
        noticeGrace_->setSingleShot(true);
        noticeGrace_->setInterval(static_cast<int>(kNoticeGraceMs));
        connect(noticeGrace_, &QTimer::timeout, this, &QtClipboardPasteboard::countUnreportedChange);
    }
}

void QtClipboardPasteboard::noticeOwnerChanges() const {
    // Also after any other look at the watch: news read with a reply never makes the socket readable.
    if (noticeGrace_ != nullptr && ownerWatch_.changes() != countedOwnerChanges_ &&
        !noticeGrace_->isActive()) {
        noticeGrace_->start();
    }
}

void QtClipboardPasteboard::countUnreportedChange() {
    uncountedSince_.invalidate();
    if (ownerWatch_.changesUpToNow() != countedOwnerChanges_) {
        countedOwnerChanges_ = ownerWatch_.changes();
        ++changeCount_;
    }
    // Also when a look at the count took the change in meanwhile: the handler compares counts.
    if (changeHandler_) {
        changeHandler_();
    }
}

QtClipboardPasteboard::~QtClipboardPasteboard() {
    delete ownerEvents_;  // before the watch closes the socket it watches
}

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
    noticeOwnerChanges();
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
    return StagedClipboard::mimeTypeFor(type);
}

PasteboardSnapshot QtClipboardPasteboard::ownContents() const {
    return staged_.contents();
}

Pasteboard::ContentsReader QtClipboardPasteboard::contentsReader(qint64 maxBytes) {
    const X11ClipboardOwnerWatch::Owner owner = ownerWatch_.currentOwner();
    noticeOwnerChanges();
    const bool ours = ownerWatch_.isActive() ? owner.ours : clipboard_->ownsClipboard();
    if (ours) {
        return [contents = ownContents().bounded(maxBytes)]() -> std::unique_ptr<PasteboardContents> {
            return std::make_unique<PasteboardSnapshot>(contents);
        };
    }
    return [maxBytes, time = owner.selectionTime]() -> std::unique_ptr<PasteboardContents> {
        return std::make_unique<X11ClipboardContents>(maxBytes, time);
    };
}

const PasteboardContents& QtClipboardPasteboard::current() const {
    const qint64 count = changeCount();
    if (!current_ || current_->first != count) {
        current_.emplace(count, const_cast<QtClipboardPasteboard*>(this)->contentsReader(0)());
    }
    return *current_->second;
}

void QtClipboardPasteboard::publish() {
    // QClipboard takes ownership of what it is given: a copy of what is staged, sharing its bytes.
    clipboard_->setMimeData(new ClipboardMimeData(staged_.clip()), QClipboard::Clipboard);
    current_.reset();
}

}  // namespace pastiq
