// SPDX-License-Identifier: GPL-3.0-or-later
// What the history on disk costs, printed beside what it is compared with:
//  - recording one text clip beside 50 images of 5 MB, against the same with an empty history: bytes
//    handed to write() and the time of the whole write (synced), median of 20;
//  - loading a 500-item history holding 50 images of 1 MiB at start, against a plain read of its index
//    and against reading and decoding it (what any load of the index costs);
//  - the disk it takes, against the clips' own bytes plus the index.
// (Resident memory of the running program: bench/memory_history.sh.)
// usage: history_store [folder]   (default: a temporary folder; pass one on the disk to measure)
#include <sys/stat.h>
#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ProcFields.h"
#include "model/HistoryIndexJson.h"
#include "storage/HistoryStore.h"

using namespace pastiq;

namespace {

constexpr double kMiB = 1 << 20;

qint64 bytesWritten() {
    return bench::procField("/proc/self/io", "wchar:");
}

QByteArray randomBytes(qsizetype size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator(seed).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return bytes;
}

ClipboardHistoryRecord record(const ClipboardPayload& payload, Timestamp date) {
    ClipboardHistoryRecord r;
    r.id = QUuid::createUuid();
    r.payload = payload;
    r.fingerprint = payload.fingerprint();
    r.source = QStringLiteral("Copied on this computer");
    r.senderName = QStringLiteral("Studio");
    r.date = date;
    return r;
}

ClipboardHistoryRecord textRecord(int i) {
    ClipboardPayload p;
    p.text =
        QStringLiteral("Some copied text number %1 with a few more words in it.").arg(i).repeated(1 + i % 5);
    p.sourceAppBundleID = QStringLiteral("org.example.Editor");
    p.sourceAppName = QStringLiteral("Editor");
    return record(p, 800000000 + i);
}

ClipboardHistoryRecord imageRecord(int i, qsizetype size) {
    ClipboardPayload p;
    p.kind = ClipboardPayloadKind::image;
    p.imageData = randomBytes(size, static_cast<quint32>(i));
    p.imageWidth = 1920;
    p.imageHeight = 1080;
    return record(p, 800000000 + i);
}

struct Seeded {
    std::unique_ptr<HistoryStore> store;
    QList<ClipboardHistoryItem> items;
};

Seeded seed(const QString& folder, const QList<ClipboardHistoryRecord>& records) {
    Seeded s{std::make_unique<HistoryStore>(folder, QString()), {}};
    s.store->load();
    for (const ClipboardHistoryRecord& r : records) {
        s.store->stage(r.fingerprint, r.payload);
        s.items.append(summarize(r));
    }
    s.store->write(s.items, s.store->nextSequence());
    return s;
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

struct RecordingCost {
    double bytes = 0;
    double milliseconds = 0;
};

// One text recorded, twenty times over, beside the images given (and 20 texts).
RecordingCost recordOneText(const QString& folder, int images, qsizetype imageSize) {
    QList<ClipboardHistoryRecord> records;
    for (int i = 0; i < images; ++i) {
        records.append(imageRecord(i, imageSize));
    }
    for (int i = 0; i < 20; ++i) {
        records.append(textRecord(i));
    }
    Seeded s = seed(folder, records);
    QList<double> bytes;
    QList<double> times;
    for (int i = 0; i < 20; ++i) {
        const ClipboardHistoryRecord text = textRecord(1000 + i);
        const qint64 before = bytesWritten();
        QElapsedTimer timer;
        timer.start();
        s.store->stage(text.fingerprint, text.payload);
        s.items.prepend(summarize(text));
        s.items.removeLast();  // the history keeps its size: the oldest text goes
        s.store->write(s.items, s.store->nextSequence());
        times.append(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        bytes.append(static_cast<double>(bytesWritten() - before));
    }
    return {median(bytes), median(times)};
}

// Bytes the files under folder take on the disk, and their sizes.
std::pair<qint64, qint64> diskUse(const QString& folder) {
    qint64 allocated = 0;
    qint64 apparent = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        struct stat status = {};
        if (::stat(QFile::encodeName(it.next()).constData(), &status) == 0) {
            allocated += static_cast<qint64>(status.st_blocks) * 512;
            apparent += status.st_size;
        }
    }
    return {allocated, apparent};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();

    const RecordingCost empty = recordOneText(root + QStringLiteral("/empty"), 0, 0);
    const RecordingCost full = recordOneText(root + QStringLiteral("/full"), 50, 5'000'000);
    std::printf("record one text, empty history:            %8.0f bytes written, %7.2f ms\n", empty.bytes,
                empty.milliseconds);
    std::printf(
        "record one text, 50 images of 5 MB:        %8.0f bytes written, %7.2f ms  (%.2fx bytes, %.2fx "
        "time)\n",
        full.bytes, full.milliseconds, full.bytes / empty.bytes, full.milliseconds / empty.milliseconds);

    // 500 items: 50 images of 1 MiB, 450 texts.
    const QString loadFolder = root + QStringLiteral("/load");
    QList<ClipboardHistoryRecord> records;
    qint64 clipBytes = 0;
    for (int i = 0; i < 500; ++i) {
        records.append(i % 10 == 0 ? imageRecord(i, 1 << 20) : textRecord(i));
        const ClipboardPayload& p = records.back().payload;
        clipBytes += p.imageData ? p.imageData->size() : p.text->toUtf8().size();
    }
    {
        Seeded s = seed(loadFolder, records);
        // A few changes after the snapshot, as a running program leaves them in the journal.
        for (int i = 0; i < 5; ++i) {
            s.items[i].isPinned = true;
            s.store->write(s.items, s.store->nextSequence());
        }
    }
    const QString index = loadFolder + QStringLiteral("/Pastiq/History/index.json");
    const QString journal = loadFolder + QStringLiteral("/Pastiq/History/journal");
    QList<double> loads;
    QList<double> plainReads;
    QList<double> decodes;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer timer;
        timer.start();
        qsizetype total = 0;
        for (const QString& path : {index, journal}) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            total += file.readAll().size();
        }
        plainReads.append(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        QFile file(index);
        file.open(QIODevice::ReadOnly);
        const auto decoded = decodeIndexSnapshot(file.readAll());
        decodes.append(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        HistoryStore store(loadFolder, QString());
        const auto items = store.load();
        loads.append(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (!items || items->size() != 500 || total == 0 || !decoded) {
            std::fprintf(stderr, "load failed\n");
            return 1;
        }
    }
    std::printf(
        "load 500 items (50 images of 1 MiB):       %7.2f ms; plain read of the index %.2f ms (%.2fx), "
        "read and decoded %.2f ms (%.2fx)\n",
        median(loads), median(plainReads), median(loads) / median(plainReads), median(decodes),
        median(loads) / median(decodes));

    const auto [allocated, apparent] = diskUse(loadFolder + QStringLiteral("/Pastiq/History"));
    const qint64 indexBytes = QFileInfo(index).size() + QFileInfo(journal).size();
    std::printf(
        "disk use: %.2f MiB allocated, %.2f MiB in files; clips' bytes + index %.2f MiB (%.3fx, %.3fx)\n",
        static_cast<double>(allocated) / kMiB, static_cast<double>(apparent) / kMiB,
        static_cast<double>(clipBytes + indexBytes) / kMiB,
        static_cast<double>(allocated) / static_cast<double>(clipBytes + indexBytes),
        static_cast<double>(apparent) / static_cast<double>(clipBytes + indexBytes));

    return 0;
}
