// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/HistoryExport.h"

#include <QCoreApplication>
#include <QFile>

#include "model/ClipboardHistoryJson.h"
#include "storage/HistoryStore.h"

namespace pastiq {
QString historyClipCount(qsizetype n) {
    return n == 1 ? QCoreApplication::translate("HistoryExport", "1 clip")
                  : QCoreApplication::translate("HistoryExport", "%1 clips").arg(n);
}

QString HistoryExportResult::sentence() const {
    if (!written) {
        return QCoreApplication::translate("HistoryExport", "The history could not be exported.");
    }
    QString text = QCoreApplication::translate("HistoryExport", "Exported %1.").arg(historyClipCount(clips));
    if (unreadable > 0) {
        text += QCoreApplication::translate("HistoryExport", " Left out %1 whose content could not be read.")
                    .arg(historyClipCount(unreadable));
    }
    return text;
}

HistoryExportResult writeHistoryDocument(HistoryStore& store, const QList<ClipboardHistoryItem>& items,
                                         int fileDescriptor) {
    HistoryExportResult result;
    QFile out;
    if (!out.open(fileDescriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        return result;
    }
    bool ok = out.write("[", 1) == 1;
    for (const ClipboardHistoryItem& item : items) {
        const auto payload = store.payload(item);
        if (!payload) {
            ++result.unreadable;
            continue;
        }
        const QByteArray json = encodeHistoryItem(item.withPayload(*payload));
        ok = ok && (result.clips == 0 || out.write(",", 1) == 1) && out.write(json) == json.size();
        ++result.clips;
    }
    result.written = ok && out.write("]", 1) == 1 && out.flush();
    return result;
}

}  // namespace pastiq
