// Writes a 500-item history for the window application's start-up benchmark: 50 photos (1280 × 800
// PNGs of a few hundred KiB each), 350 texts, 80 links and 20 files, as a person's history file holds.
//   make_history DATA-FOLDER   (writes DATA-FOLDER/Pastiq/history.json)
#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QUuid>
#include <cstdio>

#include "model/ClipboardHistoryJson.h"

using namespace pastiq;

namespace {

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
        painter.drawEllipse(QPoint(random.bounded(1280), random.bounded(800)), random.bounded(10, 140),
                            random.bounded(10, 140));
    }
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
    QRandomGenerator random(17);
    QList<ClipboardHistoryItem> items;
    for (int i = 0; i < 500; ++i) {
        ClipboardHistoryItem item;
        item.id = QUuid::createUuid();
        item.source = QStringLiteral("Copied on this computer");
        item.senderName = QStringLiteral("Studio");
        item.date = 800000000 - i * 60;
        ClipboardPayload& p = item.payload;
        p.sourceAppBundleID = QStringLiteral("org.example.Editor");
        p.sourceAppName = QStringLiteral("Editor");
        if (i % 10 == 0) {
            p.kind = ClipboardPayloadKind::image;
            p.imageData = photo(random);
            p.imageWidth = 1280;
            p.imageHeight = 800;
        } else if (i % 10 < 8) {
            p.text = QStringLiteral("Some copied text number %1 with a few more words in it. ")
                         .arg(i)
                         .repeated(1 + i % 7);
        } else if (i % 20 == 9) {
            p.kind = ClipboardPayloadKind::file;
            ClipboardAttachment a;
            a.id = QUuid::createUuid();
            a.name = QStringLiteral("report-%1.pdf").arg(i);
            a.originalPath = QStringLiteral("/home/ada/Documents/") + a.name;
            a.byteCount = 123456;
            p.attachments = {a};
        } else {
            p.kind = ClipboardPayloadKind::link;
            p.urlString = QStringLiteral("https://example.com/articles/%1").arg(i);
            p.text = p.urlString;
        }
        item.fingerprint = p.fingerprint();
        items.append(item);
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Pastiq");
    QDir().mkpath(folder);
    QSaveFile file(folder + QStringLiteral("/history.json"));
    if (!file.open(QIODevice::WriteOnly)) {
        return 1;
    }
    const QByteArray json = encodeHistoryFile(items);
    file.write(json);
    if (!file.commit()) {
        return 1;
    }
    std::printf("500 items, %.1f MiB\n", json.size() / 1048576.0);
    return 0;
}
