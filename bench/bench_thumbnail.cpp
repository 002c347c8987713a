// SPDX-License-Identifier: GPL-3.0-or-later
// A thumbnail of a 24-megapixel photo, beside a plain full decode of the same file.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include "pasteboard/ClipboardThumbnailFactory.h"

namespace {

// Drawn and encoded on the first call, then kept, so both benchmarks read the same JPEG bytes.
const QByteArray& photo() {
    static const QByteArray jpeg = [] {
        // 6000 * 4000 is 24,000,000 pixels, which at four bytes each takes 96 MB uncompressed.
        QImage image(6000, 4000, QImage::Format_RGB32);
        QRandomGenerator random(5);
        QPainter painter(&image);
        image.fill(Qt::darkGreen);
        for (int i = 0; i < 4000; ++i) {  // shapes and colour so the encoder has real work
            // Rectangles may run past the edge and are clipped there: one at x = 5900 that is 300
            // wide shows 100 columns.
            painter.fillRect(random.bounded(6000), random.bounded(4000), random.bounded(400),
                             random.bounded(400), QColor::fromRgb(random.generate()));
        }
        // Drawing has to be finished before the image is saved.
        painter.end();
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 90);
        return out;
    }();
    return jpeg;
}

void BM_FullDecode(benchmark::State& state) {
    for (auto _ : state) {
        // Starts from the compressed bytes on each pass. Using the width keeps the decode from
        // being optimized away.
        benchmark::DoNotOptimize(QImage::fromData(photo()).width());
    }
    state.counters["jpeg_MB"] = photo().size() / 1e6;
}

void BM_Thumbnail512(benchmark::State& state) {
    for (auto _ : state) {
        // Gets the same compressed bytes as BM_FullDecode, so the two times compare directly.
        benchmark::DoNotOptimize(pastiq::ClipboardThumbnailFactory::thumbnailData(photo(), 512)->size());
    }
}

}  // namespace

BENCHMARK(BM_FullDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Thumbnail512)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
