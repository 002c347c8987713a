// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class QDrag;
class QMimeData;

#include "model/ClipboardHistoryModels.h"

namespace pastiq {

class HistoryPort;
class ToastCenter;

// An entry of a menu the window shows (PQActionMenu): an empty action is a separator.
QVariantMap menuEntry(const QString& action, const QString& text);

// What the desktop does for a clip's menu. Each is optional: without it the entry is not offered.
struct ClipDesktop {
    // Gives the keyboard back to the application in front before Pastiq and pastes the clip there;
    // false when there is none to go back to.
    std::function<bool(const QUuid& id)> pasteIntoPrevious;
    std::function<bool(const QUrl& url)> openUrl;
    // Where to save a file suggested by name; empty when the person cancelled.
    std::function<QString(const QString& suggestedName)> askSavePath;
};

// The entries of a card's menu beyond copy, pin and delete: paste into the previous application,
// open a link in the browser, save an image as a file; and dragging a card out. Main thread only.
class ClipActions final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the main window's model has it")
public:
    using Find = std::function<std::optional<ClipboardHistoryItem>(const QString& itemID)>;

    ClipActions(HistoryPort& history, ToastCenter& toasts, Find find, QObject* parent = nullptr);

    void setDesktop(ClipDesktop desktop) { desktop_ = std::move(desktop); }

    // The menu of a clip, in order: {action, text}, with a separator ({action: ""}) before Delete.
    // Actions: copy, paste, pin, openLink, saveImage, showInFolder, delete.
    Q_INVOKABLE QVariantList menu(const QString& itemID) const;
    Q_INVOKABLE void paste(const QString& itemID);
    // Only web and mail addresses open: a clip may come from any application or computer.
    Q_INVOKABLE void openLink(const QString& itemID);
    // Written once the clip's bytes are read; an existing file chosen in the dialog is replaced whole.
    Q_INVOKABLE void saveImage(const QString& itemID);

    // Drags the clip out of the window (from source, a card) once its bytes are read: its text, its
    // address, its picture or its files, for the application it is dropped on.
    Q_INVOKABLE void drag(const QString& itemID, QObject* source);

    static std::optional<QUrl> openableUrl(const PayloadSummary& payload);
    static std::optional<QUrl> openableUrl(const QString& address);
    // What a drop of the clip carries; nothing when it has nothing another application could take
    // (a received clip's paths are the sender's).
    static std::unique_ptr<QMimeData> dragData(const ClipboardPayload& payload, bool received);

private:
    void startDrag(std::unique_ptr<QMimeData> data, const QByteArray& thumbnail);

    HistoryPort& history_;
    ToastCenter& toasts_;
    Find find_;
    ClipDesktop desktop_;
    QDrag* lastDrag_ = nullptr;  // the latest drag, kept until its drop is over
    bool dragging_ = false;
};

}  // namespace pastiq
