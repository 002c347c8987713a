// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a large history straight into the history store, for large_history_start.sh: images of
// 10 MiB and texts of 10 MiB, in turns, until the clips' bytes reach the size asked for, after 500
// short texts. Or, for large_history.sh, a history of many small clips as a person's holds them:
// texts of a line or a paragraph, links, colours, every thousandth pinned.
//   make_store DATA-FOLDER MIB       (the store goes where Pastiq looks: DATA-FOLDER/Pastiq/History)
//   make_store DATA-FOLDER --clips N
#include <QCoreApplication>
#include <cstdio>

#include "TestFiles.h"
#include "storage/HistoryStore.h"

using namespace pastiq;

namespace {

// A history entry for a clip copied here at its creation time, its bytes staged in the store.
ClipboardHistoryItem stagedItem(HistoryStore& store, const ClipboardPayload& payload) {
    const ClipDigest digest = digestOf(payload);
    ClipboardHistoryItem item;
    item.id = QUuid::createUuid();
    item.fingerprint = digest.fingerprint;
    item.payload = digest.summary;
    item.source = QStringLiteral("Copied on this computer");
    item.senderName = QStringLiteral("Studio");
    item.date = payload.createdAt;
    store.stage(item.fingerprint, payload);
    return item;
}

// count small clips, oldest first, written at once.
bool writeSmallClips(HistoryStore& store, int count) {
    static const QStringList words{
        QStringLiteral("meeting"), QStringLiteral("invoice"), QStringLiteral("release"),
        QStringLiteral("kernel"),  QStringLiteral("garden"),  QStringLiteral("review"),
        QStringLiteral("budget"),  QStringLiteral("travel"),  QStringLiteral("server")};
    QList<ClipboardHistoryItem> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        ClipboardPayload payload;
        const QString word = words[i % words.size()];
        if (i % 10 == 7) {
            payload.kind = ClipboardPayloadKind::link;
            payload.urlString = QStringLiteral("https://example.org/%1/%2").arg(word).arg(i);
            payload.text = payload.urlString;
        } else if (i % 10 == 9) {
            payload.text = QStringLiteral("#%1").arg(i % 0xFFFFFF, 6, 16, QLatin1Char('0'));
        } else {
            payload.text =
                QStringLiteral("Notes %1 about the %2, item %3.").arg(i).arg(word).arg(i * 7919 % 100003);
            if (i % 10 == 3) {
                payload.text = payload.text->repeated(12);  // a paragraph
            }
        }
        payload.createdAt = 800000000 + i;
        ClipboardHistoryItem item = stagedItem(store, payload);
        item.isPinned = i % 1000 == 0;  // a few dozen pins in a large history
        items.prepend(item);
    }
    const bool written = store.write(items, store.nextSequence()).written;
    std::printf("%lld clips\n", static_cast<long long>(items.size()));
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool byCount = argc == 4 && QByteArray(argv[2]) == "--clips";
    if (argc != 3 && !byCount) {
        std::fprintf(stderr, "usage: make_store DATA-FOLDER MIB | make_store DATA-FOLDER --clips N\n");
        return 2;
    }
    HistoryStore store(QString::fromLocal8Bit(argv[1]), QStringLiteral("/tmp"));
    QList<ClipboardHistoryItem> items;
    Timestamp date = 800000000;
    if (byCount) {
        return writeSmallClips(store, QByteArray(argv[3]).toInt()) ? 0 : 1;
    }
    const qint64 goal = QByteArray(argv[2]).toLongLong() << 20;
    auto add = [&](ClipboardPayload payload) {
        payload.createdAt = ++date;
        items.prepend(stagedItem(store, payload));
        return store.write(items, store.nextSequence()).written;  // one clip at a time: memory stays small
    };
    for (int i = 0; i < 500; ++i) {
        ClipboardPayload text;
        text.text = QStringLiteral("A short copied text, number %1.").arg(i);
        if (!add(text)) {
            return 1;
        }
    }
    // Distinct images without encoding each: bytes after a PNG's end are ignored by decoders.
    const QByteArray png = test::noisePng(10 << 20, 11);
    const ImageDimensions size = ClipboardPayload::imageDimensions(png);
    const QString line = QStringLiteral("A line of a long log file, much like the others around it.\n");
    qint64 total = 0;
    for (int i = 0; total < goal; ++i) {
        ClipboardPayload clip;
        if (i % 2 == 0) {
            clip.kind = ClipboardPayloadKind::image;
            clip.imageData = png + QByteArray::number(i);
            clip.imageWidth = size.width;
            clip.imageHeight = size.height;
            total += clip.imageData->size();
        } else {
            clip.text = QString::number(i) + line.repeated((10 << 20) / line.size());
            total += clip.text->size();
        }
        if (!add(clip)) {
            return 1;
        }
    }
    std::printf("%lld items, %.0f MiB of clips\n", static_cast<long long>(items.size()),
                static_cast<double>(total) / (1 << 20));
    return 0;
}
