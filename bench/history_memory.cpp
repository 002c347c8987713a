// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory of a coordinator (on the in-memory fakes the scenario tests use: no window, no X)
// after 1,000 texts and 50 PNGs of 1 MiB were copied, beside its resident memory before the first
// copy. bench/memory_history.sh measures the running program the same way through a real display.
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <cstdio>

#include "CoordinatorHarness.h"
#include "ProcFields.h"

using namespace pastiq;

namespace {

double residentMiB() {
    return static_cast<double>(bench::procField("/proc/self/status", "VmRSS:")) / 1024;
}

// Noise stored as PNG: about 1 MiB, different for every seed.
QByteArray noisePng(int seed) {
    QImage image(512, 682, QImage::Format_RGB888);
    QRandomGenerator random(static_cast<quint32>(seed));
    for (int y = 0; y < image.height(); ++y) {
        random.fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), image.bytesPerLine() / 4);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 100);
    return png;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    test::CoordinatorHarness h;
    h.storedDefaults().setInteger(QStringLiteral("pq.settings.historyLimit"), 2000);
    PastiqCoordinator& c = h.make();
    c.start();
    h.advance(1);
    const double before = residentMiB();
    qsizetype pngBytes = 0;
    for (int i = 1; i <= 1050; ++i) {
        if (i % 21 == 0) {
            const QByteArray png = noisePng(i);
            pngBytes = png.size();
            h.pasteboard.clearContents();
            h.pasteboard.setData(png, PasteboardType::png);
        } else {
            h.pasteboard.copyString(QStringLiteral("Some copied text number %1 with a few more words in it.")
                                        .arg(i)
                                        .repeated(1 + i % 5));
        }
        h.advance(0.3);
    }
    h.pasteboard.copyString(QStringLiteral("the last clip"));  // no image left on the clipboard
    h.advance(1);
    std::printf(
        "resident memory after 1,000 texts + 50 PNGs of %.2f MiB: %.1f MiB (%.1f MiB before the first; "
        "%lld items, %lld thumbnails)\n",
        static_cast<double>(pngBytes) / (1 << 20), residentMiB(), before,
        static_cast<long long>(c.clipboardHistory().size()),
        static_cast<long long>(c.imageThumbnailByFingerprint().size()));
    c.prepareForTermination();
    return 0;
}
