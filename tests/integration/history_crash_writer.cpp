// SPDX-License-Identifier: GPL-3.0-or-later
// Writes two different large histories in turn, forever, until it is killed: one drops a clip, the
// next brings it back, so its bytes are removed and written again. Used to show that a crash in the
// middle of a write leaves a whole history behind.
#include <QCoreApplication>
#include <QRandomGenerator>

#include "storage/HistoryStore.h"

using namespace pastiq;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        return 2;
    }
    HistoryStore store(QString::fromLocal8Bit(argv[1]), QString());
    store.load();
    QList<ClipboardHistoryRecord> records;
    for (int i = 0; i < 24; ++i) {
        ClipboardHistoryRecord record;
        record.id = QUuid::createUuid();
        record.payload.kind = ClipboardPayloadKind::image;
        QByteArray bytes(1 << 20, Qt::Uninitialized);
        QRandomGenerator(i).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        record.payload.imageData = bytes;
        record.fingerprint = record.payload.fingerprint();
        records.append(record);
    }
    std::fputs("writing\n", stdout);
    std::fflush(stdout);
    for (quint64 round = 1;; ++round) {
        QList<ClipboardHistoryItem> items;
        for (const ClipboardHistoryRecord& record : round % 2 ? records : records.mid(1)) {
            store.stage(record.fingerprint, record.payload);
            items.append(summarize(record));
        }
        store.write(items, store.nextSequence());
    }
}
