// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ClipActions.h"

#include <QDrag>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QUrlQuery>
#include <QVariantMap>

#include "coordinator/HistoryPort.h"
#include "model/ClipPresentation.h"
#include "ui/ToastCenter.h"

namespace pastiq {

namespace {

// Turns a clip's id into what can be done with it beyond the history: a menu, a paste, an opened
// link, a saved image, a drag. Each request looks the clip up afresh through find_ and stops when
// it is gone; paste, link and image also repeat the menu's conditions, since QML can call them
// without the menu. The menu needs only the payload's summary, while saving and dragging ask the
// history for the bytes and go on in a callback, which first checks that this object still exists.
bool isFileClip(const PayloadSummary& payload) {
    return (payload.kind == ClipboardPayloadKind::file || payload.kind == ClipboardPayloadKind::folder) &&
           !payload.attachments.isEmpty();
}

}  // namespace

QVariantMap menuEntry(const QString& action, const QString& text) {
    return {{QStringLiteral("action"), action}, {QStringLiteral("text"), text}};
}

ClipActions::ClipActions(HistoryPort& history, ToastCenter& toasts, Find find, QObject* parent)
    : QObject(parent), history_(history), toasts_(toasts), find_(std::move(find)) {}

std::optional<QUrl> ClipActions::openableUrl(const QString& address) {
    // Strict parsing leaves a malformed address invalid instead of repairing it; only blanks
    // around it are forgiven.
    QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A web address must name a host, or there is nothing to open; a mailto has none, so its
    // scheme alone admits it.
    const bool web =
        (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
    if (!url.isValid() || !(web || scheme == QLatin1String("mailto"))) {
        return std::nullopt;
    }
    if (scheme == QLatin1String("mailto")) {
        // Only what a message is: some mail programs take attach= and the like as files to send.
        QUrlQuery kept;
        // Keys and values stay percent-encoded throughout, so a %26 inside a body doesn't become a
        // separator. Keys are compared in lower case: of "Subject=Hi&attach=x" only "Subject=Hi"
        // is kept.
        for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyEncoded)) {
            if (QStringList{QStringLiteral("to"), QStringLiteral("cc"), QStringLiteral("bcc"),
                            QStringLiteral("subject"), QStringLiteral("body")}
                    .contains(key.toLower())) {
                kept.addQueryItem(key, value);
            }
        }
        // A null string removes the query altogether, without leaving a bare question mark.
        url.setQuery(kept.isEmpty() ? QString() : kept.query(QUrl::FullyEncoded));
    }
    return url;
}

std::optional<QUrl> ClipActions::openableUrl(const PayloadSummary& payload) {
    return payload.urlString ? openableUrl(*payload.urlString) : std::nullopt;
}

QVariantList ClipActions::menu(const QString& itemID) const {
    const auto clip = find_(itemID);
    if (!clip) {
        return {};
    }
    QVariantList entries{menuEntry(QStringLiteral("copy"), tr("Copy to clipboard"))};
    if (desktop_.pasteIntoPrevious) {
        entries.append(menuEntry(QStringLiteral("paste"), tr("Paste into previous application")));
    }
    entries.append(menuEntry(QStringLiteral("pin"), clip->isPinned ? tr("Unpin") : tr("Pin")));
    if (desktop_.openUrl && openableUrl(clip->payload)) {
        entries.append(menuEntry(QStringLiteral("openLink"), tr("Open link")));
    }
    // The byte count in the summary is enough to offer the entry; the picture itself is read only
    // in saveImage.
    if (desktop_.askSavePath && clip->payload.imageByteCount) {
        entries.append(menuEntry(QStringLiteral("saveImage"), tr("Save image as…")));
    }
    // A received clip's paths are the sender's.
    if (isFileClip(clip->payload) && !clip->wasDeliveredRemotely) {
        entries.append(menuEntry(QStringLiteral("showInFolder"), tr("Show in folder")));
    }
    entries.append(menuEntry(QString(), QString()));
    entries.append(menuEntry(QStringLiteral("delete"), tr("Delete")));
    return entries;
}

void ClipActions::paste(const QString& itemID) {
    const auto clip = find_(itemID);
    if (!clip || !desktop_.pasteIntoPrevious) {
        return;
    }
    if (!desktop_.pasteIntoPrevious(clip->id)) {
        toasts_.show(tr("No application to paste into"), QStringLiteral("textTertiary"));
    }
}

void ClipActions::openLink(const QString& itemID) {
    const auto clip = find_(itemID);
    const auto url = clip ? openableUrl(clip->payload) : std::nullopt;
    if (!url || !desktop_.openUrl) {
        return;
    }
    if (!desktop_.openUrl(*url)) {
        toasts_.show(tr("No browser could open the link"), QStringLiteral("danger"));
    }
}

void ClipActions::saveImage(const QString& itemID) {
    const auto clip = find_(itemID);
    if (!clip || !clip->payload.imageByteCount || !desktop_.askSavePath) {
        return;
    }
    // The name is asked for before the bytes are loaded, so cancelling costs no read. The clip may
    // disappear in the meantime, which the callback reports as an image no longer in the history.
    const QString path = desktop_.askSavePath(imageFilename(*clip));
    if (path.isEmpty()) {
        return;
    }
    history_.loadPayload(clip->id, [self = QPointer(this), path](std::optional<ClipboardPayload> payload) {
        if (!self) {
            return;
        }
        if (!payload || !payload->imageData) {
            self->toasts_.show(tr("The image is no longer in the history"), QStringLiteral("danger"));
            return;
        }
        QSaveFile file(path);
        // QSaveFile writes to a temporary file and puts it in place only on commit. A failed open,
        // a short write or a failed commit therefore ends here with the earlier file at that path
        // untouched.
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(*payload->imageData) != payload->imageData->size() || !file.commit()) {
            self->toasts_.show(tr("Could not save the image: %1").arg(file.errorString()),
                               QStringLiteral("danger"));
            return;
        }
        self->toasts_.show(tr("Image saved"), QStringLiteral("success"));
    });
}

// Builds the data by payload kind and returns null when there is nothing to offer, which drag
// takes as a reason not to start. It uses no member state, so it can run even when the object that
// asked is gone.
std::unique_ptr<QMimeData> ClipActions::dragData(const ClipboardPayload& payload, bool received) {
    auto data = std::make_unique<QMimeData>();
    switch (payload.kind) {
        case ClipboardPayloadKind::image:
            if (!payload.imageData) {
                return nullptr;
            }
            data->setData(QStringLiteral("image/png"), *payload.imageData);
            break;
        case ClipboardPayloadKind::file:
        case ClipboardPayloadKind::folder: {
            QList<QUrl> urls;
            for (const ClipboardAttachment& file : payload.attachments) {
                // Files deleted or moved since the copy are left out one by one: with two of three
                // still there, two are dragged. Only when none remains is the drag given up.
                if (!received && !file.originalPath.isEmpty() && QFileInfo::exists(file.originalPath)) {
                    urls.append(QUrl::fromLocalFile(file.originalPath));
                }
            }
            if (urls.isEmpty()) {
                return nullptr;
            }
            data->setUrls(urls);
            break;
        }
        case ClipboardPayloadKind::link:
        case ClipboardPayloadKind::browserTab:
            if (payload.urlString) {
                // As a link only when it is one to open: a file: address from elsewhere would drop
                // a file of this computer.
                if (const auto url = openableUrl(*payload.urlString)) {
                    data->setUrls({*url});
                }
                data->setText(*payload.urlString);
                break;
            }
            // A link or tab without an address is dragged as its plain text, if it has any.
            [[fallthrough]];
        case ClipboardPayloadKind::text:
        case ClipboardPayloadKind::code:
            if (!payload.text || payload.text->isEmpty()) {
                return nullptr;
            }
            data->setText(*payload.text);
            break;
    }
    return data;
}

void ClipActions::drag(const QString& itemID, QObject* source) {
    const auto clip = find_(itemID);
    if (!clip || source == nullptr) {
        return;
    }
    const bool received = clip->wasDeliveredRemotely;
    // Taken now, along with the received flag, because the callback gets only the payload, which
    // is not where either comes from.
    const QByteArray thumbnail = history_.imageThumbnailByFingerprint().value(clip->fingerprint);
    history_.loadPayload(clip->id, [self = QPointer(this), source = QPointer(source), received,
                                    thumbnail](std::optional<ClipboardPayload> payload) {
        auto data = payload ? dragData(*payload, received) : nullptr;
        if (self && source && data) {
            self->startDrag(std::move(data), thumbnail);  // from a card still there
        }
    });
}

void ClipActions::startDrag(std::unique_ptr<QMimeData> data, const QByteArray& thumbnail) {
    // One at a time, and only while the button that began it is still down (the bytes of a large
    // clip are read first).
    if (dragging_ || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        return;
    }
    // Ours, not the card's (a card may go while its drag runs), and kept after exec returns: the
    // application dropped on asks for the data after the drop. The next drag, or a minute, lets it
    // go (it may hold a large picture).
    if (lastDrag_ != nullptr) {
        lastDrag_->deleteLater();
    }
    auto* drag = new QDrag(this);
    lastDrag_ = drag;
    // deleteLater runs after lastDrag_ already points to the next drag, so the old one's end must
    // not clear it: the comparison lets only the current drag do that. The captured pointer is
    // compared, never followed.
    connect(drag, &QObject::destroyed, this, [this, drag] {
        if (lastDrag_ == drag) {
            lastDrag_ = nullptr;
        }
    });
    // The drag is the timer's context, so the timer falls away if the drag is deleted earlier. A
    // drag still running after the minute is left alone, as deleting it inside exec would pull it
    // from under the call; it then stays until the next drag replaces it.
    QTimer::singleShot(60'000, drag, [this, drag] {
        if (!(dragging_ && lastDrag_ == drag)) {
            drag->deleteLater();
        }
    });
    // The drag owns the data from here on, so both are freed together.
    drag->setMimeData(data.release());
    if (const QImage picture = QImage::fromData(thumbnail); !picture.isNull()) {
        // Fits the picture in a 128-pixel square with its proportions kept: 400 by 200 becomes 128
        // by 64, and a smaller picture is enlarged. Without a thumbnail that decodes, the drag has
        // no picture of its own.
        drag->setPixmap(
            QPixmap::fromImage(picture.scaled(128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    // exec returns only when the drag ends and handles events meanwhile, so another clip's load
    // can finish and call startDrag from within it. The flag turns that call away.
    dragging_ = true;
    drag->exec(Qt::CopyAction);
    dragging_ = false;
}

}  // namespace pastiq
