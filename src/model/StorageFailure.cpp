// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/StorageFailure.h"

#include <cerrno>
#include <cstring>

namespace pastiq {
namespace {

QString noun(StoredData what) {
    return what == StoredData::history ? QStringLiteral("the history") : QStringLiteral("the settings");
}

}  // namespace

QString storageFailureReason(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("the disk is full");
        case EROFS:
            return QStringLiteral("the folder is read-only");
        case EACCES:
        case EPERM:
            return QStringLiteral("permission is denied");
        case EIO:
            return QStringLiteral("the disk reported an error");
        default: {
            QString words = QString::fromLocal8Bit(std::strerror(error));
            if (!words.isEmpty()) {
                words[0] = words[0].toLower();
            }
            return words;
        }
    }
}

QString storageFailureText(StoredData what, const StorageFailure& failure) {
    return QStringLiteral("Pastiq cannot save %1: %2 (%3).")
        .arg(noun(what), storageFailureReason(failure.error), failure.path);
}

QString storageFailureTitle(StoredData what) {
    return QStringLiteral("Pastiq cannot save %1").arg(noun(what));
}

QString storageFailureDetail(const StorageFailure& failure) {
    QString reason = storageFailureReason(failure.error);
    if (!reason.isEmpty()) {
        reason[0] = reason[0].toUpper();
    }
    return QStringLiteral("%1 (%2). Nothing is lost while Pastiq runs: it keeps trying.")
        .arg(reason, failure.path);
}

QString storageRecoveredText(StoredData what) {
    QString text = QStringLiteral("%1 is saved again.").arg(noun(what));
    text[0] = text[0].toUpper();
    return text;
}

}  // namespace pastiq
