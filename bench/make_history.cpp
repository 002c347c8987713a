// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a 500-item history for the window application's start-up benchmark, with 50 photos (1280 × 800
// PNGs) among its clips.
//   make_history DATA-FOLDER   (writes DATA-FOLDER/Pastiq/history.json, the form export writes and a
//   first start moves into the history store)
#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSaveFile>
#include <cstdio>

#include "BenchHistory.h"
#include "model/ClipboardHistoryJson.h"

using namespace pastiq;

namespace {

// Each call draws on from the caller's generator, so one photo differs from the next; an added or
// dropped draw changes all that follow.
QByteArray photo(QRandomGenerator& random) {
    QImage image(1280, 800, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 800);
    sky.setColorAt(0, QColor::fromHsv(random.bounded(360), 120, 230));
    sky.setColorAt(1, QColor::fromHsv(random.bounded(360), 160, 90));
    painter.fillRect(image.rect(), sky);
    for (int i = 0; i < 60; ++i) {
        painter.setBrush(QColor::fromHsv(random.bounded(360), 150, 200, 120));
        painter.setPen(Qt::NoPen);
        // Radii run from 10 to 139, as the upper bound is excluded; an ellipse centred near an
        // edge is clipped.
        painter.drawEllipse(QPoint(random.bounded(1280), random.bounded(800)), random.bounded(10, 140),
                            random.bounded(10, 140));
    }
    // The painter lets go of the image before it is read for encoding.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: make_history DATA-FOLDER\n", stderr);
        return 2;
    }
    // A fixed seed, so that runs repeat the same random sequence.
    QRandomGenerator random(17);
    // The width and height given here must match the size photo() paints.
    const QList<ClipboardHistoryRecord> items =
        bench::makeHistory([&random](int) { return photo(random); }, 1280, 800);
    const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Pastiq");
    // QSaveFile creates no folders; if this fails, the open below does too.
    QDir().mkpath(folder);
    QSaveFile file(folder + QStringLiteral("/history.json"));
    if (!file.open(QIODevice::WriteOnly)) {
        return 1;
    }
    const QByteArray json = encodeHistoryFile(items);
    file.write(json);
    // A failed write also surfaces here: commit() then returns false and an existing history.json
    // stays as it was.
    if (!file.commit()) {
        return 1;
    }
    std::printf("500 items, %.1f MiB\n", json.size() / 1048576.0);
    return 0;
}
