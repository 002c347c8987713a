// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QUuid>
#include <functional>
#include <optional>

#include "coordinator/CoreChanges.h"
#include "coordinator/DeletedClip.h"
#include "model/ClipboardHistoryModels.h"
#include "model/ClipboardPayloadModels.h"
#include "model/Outcome.h"

namespace pastiq {

// The history as the views see and change it.
class HistoryPort : public virtual CoreChanges {
public:
    virtual const QList<ClipboardHistoryItem>& clipboardHistory() const = 0;
    // Rises with every change of clipboardHistory, so derived views know when to look again.
    virtual quint64 historyRevision() const = 0;
    // The time on the core's clock (virtual in tests), for texts like "5m ago".
    virtual Timestamp currentTime() const = 0;

    // PNGs: a view decodes what it shows, off its render thread; the history holds only the bytes.
    virtual const QHash<QString, QByteArray>& imageThumbnailByFingerprint() const = 0;
    // The thumbnail of a clip a view shows, made from the stored bytes on a worker when there is none
    // yet. done gets the PNG bytes, or nothing for a clip that is gone or holds no image.
    virtual void requestThumbnail(const QString& fingerprint, std::function<void(QByteArray)> done) = 0;
    // The whole clip of an item: large bytes are read off the main thread, and done runs later. done
    // gets nothing when the item is gone or its bytes cannot be read.
    virtual void loadPayload(const QUuid& id, std::function<void(std::optional<ClipboardPayload>)> done) = 0;

    // done, when given, runs once the restore is over: done when the clip is on the clipboard now.
    virtual void restoreHistoryItem(const QUuid& id, std::function<void(const Outcome&)> done = {}) = 0;
    // Only its plain text, without the formatting it was copied with.
    virtual void restoreHistoryItemAsPlainText(const QUuid& id,
                                               std::function<void(const Outcome&)> done = {}) = 0;
    // Not done when there was no such item.
    virtual Deletion deleteHistoryItem(const QUuid& id) = 0;
    // The deleted clip back, with its pin; not done when it cannot come back.
    virtual Outcome undeleteHistoryItem(const DeletedClip& clip) = 0;
    virtual Outcome togglePin(const ClipboardHistoryItem& item) = 0;
    // Puts the clip on the clipboard as restoring does, then types Ctrl+V into the window in front.
    virtual void pasteHistoryItem(const QUuid& id) = 0;
    // An item sent by hand to one computer; settled learns what became of it.
    virtual void sendHistoryItem(const QUuid& id, const QString& deviceID,
                                 std::function<void(SendResult)> settled = {}) = 0;
};

}  // namespace pastiq
