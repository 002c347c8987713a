// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/StorageFailure.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

namespace pastiq {
namespace {

// Turns a failed save, and a later recovery, into the texts a person reads. storageFailureReason
// puts the errno value into words and noun names what was being saved; the status line, the title
// and the detail are put together from these and the path.
QString noun(StoredData what) {
    //: What cannot be saved, in "Pastiq cannot save %1".
    return what == StoredData::history ? QCoreApplication::translate("StorageFailure", "the history")
                                       : QCoreApplication::translate("StorageFailure", "the settings");
}

}  // namespace

QString storageFailureReason(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return QCoreApplication::translate("StorageFailure", "the disk is full");
        case EROFS:
            return QCoreApplication::translate("StorageFailure", "the folder is read-only");
        case EACCES:
        case EPERM:
            return QCoreApplication::translate("StorageFailure", "permission is denied");
        case EIO:
            return QCoreApplication::translate("StorageFailure", "the disk reported an error");
        // Other errors take the system's own words, with the first letter lowered because the
        // reason follows a colon in the status line.
        default: {
            QString words = QString::fromLocal8Bit(std::strerror(error));
            if (!words.isEmpty()) {
                words[0] = words[0].toLower();
            }
            return words;
        }
    }
}

// All three values go into one arg call, which fills the places in a single pass, so a "%1" inside
// the path stays as it is.
QString storageFailureText(StoredData what, const StorageFailure& failure) {
    //: What, why, and the path.
    return QCoreApplication::translate("StorageFailure", "Pastiq cannot save %1: %2 (%3).")
        .arg(noun(what), storageFailureReason(failure.error), failure.path);
}

QString storageFailureTitle(StoredData what) {
    return QCoreApplication::translate("StorageFailure", "Pastiq cannot save %1").arg(noun(what));
}

QString storageFailureDetail(const StorageFailure& failure) {
    QString reason = storageFailureReason(failure.error);
    // The reason is worded for the middle of a sentence but opens one here, so its first letter is
    // raised; an empty string has no first character to change.
    if (!reason.isEmpty()) {
        reason[0] = reason[0].toUpper();
    }
    //: Why, and the path.
    return QCoreApplication::translate("StorageFailure",
                                       "%1 (%2). Nothing is lost while Pastiq runs: it keeps trying.")
        .arg(reason, failure.path);
}

QString storageRecoveredText(StoredData what) {
    QString text = QCoreApplication::translate("StorageFailure", "%1 is saved again.").arg(noun(what));
    // Raised only after the noun is filled in: "the history is saved again." becomes "The history
    // is saved again."
    text[0] = text[0].toUpper();
    return text;
}

}  // namespace pastiq
