// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

#include "model/ClipboardPayloadModels.h"
#include "model/Timestamp.h"

namespace pastiq {

struct ReceivedItemDiskSettings {
    QString baseDirectoryPath;
    bool isEnabled = false;
    bool saveImages = true;
    bool saveText = true;
    bool saveFiles = true;
};

struct SaveReceivedPayloadResult {
    enum class Kind { saved, failed, notSaved };
    Kind kind = Kind::notSaved;
    QString message;  // empty for notSaved

    static SaveReceivedPayloadResult saved(QString m) { return {Kind::saved, std::move(m)}; }
    static SaveReceivedPayloadResult failed(QString m) { return {Kind::failed, std::move(m)}; }
    static SaveReceivedPayloadResult notSaved() { return {}; }
    bool operator==(const SaveReceivedPayloadResult&) const = default;
};

// Copies of received clips as files: text kinds under "Text", images under "Images", files and
// folders under "Files", all below one base folder. Names never overwrite: a taken name gets "-2",
// "-3", ... Only what arrived is written (files sent with their content; references to the sender's
// disk are skipped), as files of mode 0600 in folders of 0700 that it makes. Stateless; runs on the
// main thread inside the receive path, writing at most what one clip carries.
class ReceivedItemDiskStore {
    Q_DECLARE_TR_FUNCTIONS(ReceivedItemDiskStore)

public:
    // A file-system operation that failed, with the system's words for why.
    struct Failure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // homeFolder stands in for an empty base path ("~/Pastiq").
    static SaveReceivedPayloadResult save(const ClipboardPayload& payload, Timestamp date,
                                          const ReceivedItemDiskSettings& settings,
                                          const QString& homeFolder);
    static QString baseDirectoryURL(const QString& path, const QString& homeFolder);
    static QString subdirectoryURL(const QString& name, const QString& base);
    static QString uniqueFileURL(const QString& folder, const QString& preferredStem,
                                 const std::optional<QString>& pathExtension);
    static std::optional<QString> saveAttachmentsToDisk(const QList<ClipboardAttachment>& attachments,
                                                        const QString& baseDirectory);
    static bool saveAttachment(const ClipboardAttachment& attachment, const QString& folder);
    static QString timestampString(Timestamp date);
    static QString fileStem(const QString& text, const QString& fallback);
    static QString textFileExtension(const ClipboardPayload& payload);
    static std::optional<QString> fileExtension(const ClipboardAttachment& attachment);
};

}  // namespace pastiq
