// SPDX-License-Identifier: GPL-3.0-or-later
// Peak memory of `pastiq import` against the size of the document and of its largest clip: an export
// of many small texts and a few large images, imported into an empty history with the default limit
// of 50 (as a person restoring a backup would), on the coordinator with the program's own store.
// usage: import_memory [small-clips=200000] [images=3] [image-MiB=20] [history-limit=50]
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>

#include "CoordinatorHarness.h"
#include "ProcFields.h"
#include "model/ClipboardHistoryJson.h"

using namespace pastiq;

namespace {

double mib(qint64 kib) {
    return static_cast<double>(kib) / 1024.0;
}

ClipboardHistoryRecord textClip(int i) {
    ClipboardHistoryRecord r;
    r.id = QUuid::createUuid();
    r.payload.text = QStringLiteral("note %1 ").arg(i).repeated(160).left(1400);
    r.payload.createdAt = 1000 + i;
    r.fingerprint = r.payload.fingerprint();
    r.source = QStringLiteral("Copied on this computer");
    r.senderName = QStringLiteral("Studio");
    r.date = r.payload.createdAt;
    return r;
}

ClipboardHistoryRecord imageClip(int i, qsizetype bytes) {
    ClipboardHistoryRecord r = textClip(i);
    r.payload.text.reset();
    r.payload.kind = ClipboardPayloadKind::image;
    QByteArray data(bytes, Qt::Uninitialized);
    QRandomGenerator(static_cast<quint32>(i)).fillRange(reinterpret_cast<quint32*>(data.data()), bytes / 4);
    r.payload.imageData = data;
    r.payload.imageWidth = 4000;
    r.payload.imageHeight = 3000;
    r.fingerprint = r.payload.fingerprint();
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int small = args.size() > 1 ? args[1].toInt() : 200000;
    const int images = args.size() > 2 ? args[2].toInt() : 3;
    const qsizetype imageBytes = (args.size() > 3 ? args[3].toLongLong() : 20) << 20;
    const int limit = args.size() > 4 ? args[4].toInt() : 50;

    test::CoordinatorHarness h;
    const QString path = h.folder.path() + QStringLiteral("/export.json");
    {
        // Written a clip at a time, with the images spread through the document.
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly)) {
            return 1;
        }
        out.write("[");
        const int total = small + images;
        for (int i = 0; i < total; ++i) {
            const bool image = images > 0 && i % std::max(1, total / images) == total / images / 2;
            const QByteArray json = encodeHistoryItem(image ? imageClip(i, imageBytes) : textClip(i));
            out.write(i == 0 ? "" : ",");
            out.write(json);
        }
        out.write("]");
    }
    h.storedDefaults().setInteger(QStringLiteral("pq.settings.historyLimit"), limit);
    PastiqCoordinator& c = h.make();
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");  // the peak starts again from here
        clear.close();
    }
    const qint64 before = bench::procField("/proc/self/status", "VmRSS:");
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    QElapsedTimer timer;
    timer.start();
    QString status;
    c.importHistory(fd, [&status](const Outcome& said) { status = said.message; });
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const qint64 peak = bench::procField("/proc/self/status", "VmHWM:");
    const double documentMiB = static_cast<double>(QFile(path).size()) / (1 << 20);
    const double largestMiB = static_cast<double>(imageBytes) / (1 << 20);
    std::printf("document: %.1f MiB, %d clips (largest %.1f MiB), history limit %d\n", documentMiB,
                small + images, images > 0 ? largestMiB : 0.0, limit);
    std::printf("import: %.2f s; resident before %.1f MiB, peak %.1f MiB (+%.1f MiB)\n", seconds, mib(before),
                mib(peak), mib(peak - before));
    if (images > 0) {
        std::printf("peak growth / largest clip: %.2f; / document: %.3f\n", mib(peak - before) / largestMiB,
                    mib(peak - before) / documentMiB);
    }
    std::printf("said: %s\n", qPrintable(status));
    return 0;
}
