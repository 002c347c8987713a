// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/ReceivedItemDiskStore.h"

#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>

#include "model/ClipboardPayloadDisplay.h"
#include "platform/PrivateFile.h"
#include "platform/PrivateFiles.h"

namespace pastiq {
namespace {

// Turns a failed write into a Failure carrying the reason. It unwinds through whichever helper was
// running up to save(), which makes a result of it, so the helpers need no error returns of their
// own.
void writeAtomically(const QString& path, const QByteArray& bytes) {
    QString error;
    if (!writePrivateFileAtomically(path, bytes, &error)) {
        throw ReceivedItemDiskStore::Failure(error.toStdString());
    }
}

// "report.final.pdf" -> "report.final".
QString nameWithoutExtension(const QString& name) {
    const QString last = name.section(QLatin1Char('/'), -1);
    // A dot in first place doesn't count as an extension: ".profile" stays whole, since its dot is
    // at 0. A name ending in a slash gives an empty string, for which saveAttachment's fileStem
    // call puts "File".
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? last.left(dot) : last;
}

bool isTextKind(ClipboardPayloadKind kind) {
    return kind == ClipboardPayloadKind::text || kind == ClipboardPayloadKind::code ||
           kind == ClipboardPayloadKind::link || kind == ClipboardPayloadKind::browserTab;
}

}  // namespace

// Picks one branch by kind: text, image, or attachments for every other kind. A switched-off
// setting or missing content gives notSaved, while a folder or file that can't be written gives
// failed with its reason. The date serves only the fallback names of text and images.
SaveReceivedPayloadResult ReceivedItemDiskStore::save(const ClipboardPayload& payload, Timestamp date,
                                                      const ReceivedItemDiskSettings& settings,
                                                      const QString& homeFolder) {
    if (!settings.isEnabled) {
        return SaveReceivedPayloadResult::notSaved();
    }
    const QString base = baseDirectoryURL(settings.baseDirectoryPath, homeFolder);
    try {
        if (isTextKind(payload.kind)) {
            if (!settings.saveText) {
                return SaveReceivedPayloadResult::notSaved();
            }
            const QByteArray bytes = display::plainTextRepresentation(payload).toUtf8();
            // Tested before subdirectoryURL, so that a clip without text doesn't leave an empty
            // Text folder behind.
            if (bytes.isEmpty()) {
                return SaveReceivedPayloadResult::notSaved();
            }
            const QString folder = subdirectoryURL(QStringLiteral("Text"), base);
            const QString stem =
                fileStem(display::title(payload), QStringLiteral("Text-") + timestampString(date));
            writeAtomically(uniqueFileURL(folder, stem, textFileExtension(payload)), bytes);
            //: "Text" is the folder's name on disk, which stays as it is.
            return SaveReceivedPayloadResult::saved(tr("Saved to Text."));
        }
        if (payload.kind == ClipboardPayloadKind::image) {
            if (!settings.saveImages || !payload.imageData) {
                return SaveReceivedPayloadResult::notSaved();
            }
            const QString folder = subdirectoryURL(QStringLiteral("Images"), base);
            const QString stem =
                fileStem(display::title(payload), QStringLiteral("Image-") + timestampString(date));
            writeAtomically(uniqueFileURL(folder, stem, QStringLiteral("png")), *payload.imageData);
            //: "Images" is the folder's name on disk, which stays as it is.
            return SaveReceivedPayloadResult::saved(tr("Saved to Images."));
        }
        if (!settings.saveFiles) {
            return SaveReceivedPayloadResult::notSaved();
        }
        // No message comes back only when the attachment list is empty; a list whose entries were
        // all skipped still has one.
        const auto message = saveAttachmentsToDisk(payload.attachments, base);
        return message ? SaveReceivedPayloadResult::saved(*message) : SaveReceivedPayloadResult::notSaved();
    } catch (const Failure& failure) {
        return SaveReceivedPayloadResult::failed(
            tr("Could not save a copy: %1").arg(QString::fromStdString(failure.what())));
    }
}

// A path that is empty or only spaces means the Pastiq folder in the home folder.
QString ReceivedItemDiskStore::baseDirectoryURL(const QString& path, const QString& homeFolder) {
    const QString trimmed = path.trimmed();
    return trimmed.isEmpty() ? homeFolder + QStringLiteral("/Pastiq") : trimmed;
}

// Makes the folder at the time of saving, so callers can write into the returned path at once;
// throws when it can't be made.
QString ReceivedItemDiskStore::subdirectoryURL(const QString& name, const QString& base) {
    const QString folder = base + QLatin1Char('/') + name;
    QString error;
    if (!PrivateFiles::makeFolders(folder, &error)) {
        throw Failure(error.toStdString());
    }
    return folder;
}

// Finds a path nothing occupies yet, so a save doesn't replace an earlier one: with note.txt and
// note-2.txt present, the stem "note" gives note-3.txt. A missing or blank extension leaves out
// the dot too.
QString ReceivedItemDiskStore::uniqueFileURL(const QString& folder, const QString& preferredStem,
                                             const std::optional<QString>& pathExtension) {
    const QString stem = preferredStem.isEmpty() ? QStringLiteral("Pastiq") : preferredStem;
    const QString ext = pathExtension.value_or(QString()).trimmed();
    const auto candidate = [&](const QString& s) {
        return folder + QLatin1Char('/') + s + (ext.isEmpty() ? QString() : QLatin1Char('.') + ext);
    };
    QString path = candidate(stem);
    // exists() follows links and is false for one whose target is gone, so the link itself is
    // tested as well; its name counts as taken.
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n) {
        path = candidate(stem + QStringLiteral("-%1").arg(n));
    }
    return path;
}

std::optional<QString> ReceivedItemDiskStore::saveAttachmentsToDisk(
    const QList<ClipboardAttachment>& attachments, const QString& baseDirectory) {
    if (attachments.isEmpty()) {
        return std::nullopt;
    }
    const QString folder = subdirectoryURL(QStringLiteral("Files"), baseDirectory);
    int saved = 0;
    int skipped = 0;
    // A skipped attachment is counted and the loop goes on. A failed write throws out of the loop
    // instead: save() then reports failure, and the files written before it stay in the folder.
    for (const ClipboardAttachment& attachment : attachments) {
        if (saveAttachment(attachment, folder)) {
            ++saved;
        } else {
            ++skipped;
        }
    }
    // Handled first, so that below this point at least one file was saved and skipped == 0 means
    // that all were.
    if (saved == 0) {
        return tr("Some file references could not be saved.");
    }
    if (skipped == 0) {
        //: "Files" is the folder's name on disk, which stays as it is.
        return saved == 1 ? tr("Saved to Files.") : tr("Saved %n files to Files.", nullptr, saved);
    }
    return saved == 1 ? tr("Saved 1 file. Some references were skipped.")
                      : tr("Saved %n files. Some references were skipped.", nullptr, saved);
}

// False means skipped; a write that fails throws instead. Content that is present but empty still
// gives a file, of zero bytes.
bool ReceivedItemDiskStore::saveAttachment(const ClipboardAttachment& attachment, const QString& folder) {
    // Without its content the attachment names a file on the sending computer's disk. Whatever this
    // computer has at that path is not what was sent, so it is never read: the reference is skipped.
    if (!attachment.inlineData || attachment.isDirectory) {
        return false;
    }
    const QString stem = fileStem(nameWithoutExtension(attachment.name), QStringLiteral("File"));
    // The free name is looked up anew for each attachment, after the previous one was written, so
    // two attachments called a.txt in one clip become a.txt and a-2.txt.
    writeAtomically(uniqueFileURL(folder, stem, fileExtension(attachment)), *attachment.inlineData);
    return true;
}

// Local time in the C locale, so the digits don't vary with the user's language. 14:07:09 on 3 May
// 2024 gives "2024-05-03-140709", which has no colon for a file name to trip over.
QString ReceivedItemDiskStore::timestampString(Timestamp date) {
    return QLocale::c().toString(dateTimeFromTimestamp(date).toLocalTime(),
                                 QStringLiteral("yyyy-MM-dd-HHmmss"));
}

// Makes a file name without extension from free text: "a/b: c" becomes "a-b- c". Replacing the
// slash also keeps the result a single name inside its folder.
QString ReceivedItemDiskStore::fileStem(const QString& text, const QString& fallback) {
    QString stem = text;
    for (const QChar c : QStringLiteral("/:\\?%*|\"<>")) {
        stem.replace(c, QLatin1Char('-'));
    }
    stem = stem.trimmed();
    if (stem.isEmpty()) {
        stem = fallback;
    }
    // The limit covers the stem alone: the extension, and a number such as "-2" from
    // uniqueFileURL, are added after it.
    return stem.left(60);
}

// Only code with a known language hint gets its own extension. The hint's case doesn't matter:
// "Bash" gives "sh", and a hint not in the table gives "txt".
QString ReceivedItemDiskStore::textFileExtension(const ClipboardPayload& payload) {
    if (payload.kind != ClipboardPayloadKind::code || !payload.languageHint) {
        return QStringLiteral("txt");
    }
    static const QHash<QString, QString> byHint = {
        {QStringLiteral("swift"), QStringLiteral("swift")},
        {QStringLiteral("javascript"), QStringLiteral("js")},
        {QStringLiteral("html"), QStringLiteral("html")},
        {QStringLiteral("css"), QStringLiteral("css")},
        {QStringLiteral("sql"), QStringLiteral("sql")},
        {QStringLiteral("json"), QStringLiteral("json")},
        {QStringLiteral("bash"), QStringLiteral("sh")},
    };
    return byHint.value(payload.languageHint->toLower(), QStringLiteral("txt"));
}

std::optional<QString> ReceivedItemDiskStore::fileExtension(const ClipboardAttachment& attachment) {
    // The path is used only as a string here; taking its suffix reads nothing from the disk. Only
    // the part after the last dot counts, so "archive.tar.gz" gives "gz".
    const QString suffix = QFileInfo(attachment.originalPath).suffix();
    if (!suffix.isEmpty()) {
        return suffix.toLower();
    }
    if (attachment.typeIdentifier) {
        // Without a suffix in the path, the type identifier is looked up as a MIME name:
        // "image/png" gives "png". An unknown name gives an invalid type, and the file is then
        // saved without an extension.
        const QMimeType type = QMimeDatabase().mimeTypeForName(*attachment.typeIdentifier);
        if (type.isValid() && !type.preferredSuffix().isEmpty()) {
            return type.preferredSuffix();
        }
    }
    return std::nullopt;
}

}  // namespace pastiq
