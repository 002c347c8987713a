// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window benchmarks share: a large history to show, and frame timing.
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "CoordinatorProbe.h"
#include "coordinator/PastiqCoordinator.h"

namespace pastiq::bench {

inline QByteArray picture(int seed) {
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(seed * 37 % 360, 140, 220));
    QPainter painter(&image);
    painter.setBrush(QColor::fromHsv(seed * 91 % 360, 200, 160));
    painter.drawEllipse(QPoint(80 + seed % 160, 100), 50, 50);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png + QByteArray::number(seed);  // decoders stop at the end of the image: each one differs
}

// Waits for the window's next frame; its time in milliseconds from since.
inline double nextFrame(QQuickWindow& window, const QElapsedTimer& since) {
    bool drawn = false;
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { drawn = true; });
    window.requestUpdate();
    while (!drawn) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    QObject::disconnect(connection);
    // What the event loop does when a frame's work returns to it: cards scrolled away are deleted.
    // processEvents alone never does, so they would pile up for the script engine's collector.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return static_cast<double>(since.nsecsElapsed()) / 1e6;
}

inline double percentile(QList<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0
                            : values[std::min<qsizetype>(values.size() - 1, qsizetype(p * values.size()))];
}

// A search typed and erased a letter at a time (a few words), each change's time to the next frame.
inline QList<double> typingFrames(QQuickWindow& window, const std::function<void(const QString&)>& setQuery) {
    QList<double> keystrokes;
    for (const QString& word :
         {QStringLiteral("recipe"), QStringLiteral("note 12"), QStringLiteral("garden week")}) {
        QList<qsizetype> lengths;
        for (qsizetype n = 1; n <= word.size(); ++n) {
            lengths.append(n);
        }
        for (qsizetype n = word.size() - 1; n >= 0; --n) {
            lengths.append(n);
        }
        for (const qsizetype n : lengths) {
            QElapsedTimer key;
            key.start();
            setQuery(word.left(n));
            keystrokes.append(nextFrame(window, key));
        }
    }
    return keystrokes;
}

// items clips recorded as copied on this computer over the seconds before now, one image in twenty.
inline void fillHistory(PastiqCoordinator& coordinator, Timestamp now, int items) {
    coordinator.setHistoryLimit(items);
    QElapsedTimer filling;
    filling.start();
    const QStringList words{QStringLiteral("invoice"), QStringLiteral("meeting"), QStringLiteral("recipe"),
                            QStringLiteral("server"),  QStringLiteral("holiday"), QStringLiteral("budget"),
                            QStringLiteral("kernel"),  QStringLiteral("garden")};
    for (int i = 0; i < items; ++i) {
        ClipboardPayload p;
        if (i % 20 == 0) {
            p.kind = ClipboardPayloadKind::image;
            p.imageData = picture(i);
            p.imageWidth = 320;
            p.imageHeight = 200;
        } else {
            p.text = QStringLiteral("%1 note %2: %3 and %4 for the week")
                         .arg(words[i % words.size()])
                         .arg(i)
                         .arg(words[(i / 3) % words.size()], words[(i / 7) % words.size()]);
        }
        test::probe(coordinator)
            .recordHistory(p, QStringLiteral("Copied on this computer"), QStringLiteral("Studio"),
                           now - items + i, false);
    }
    std::printf("history: %lld clips made in %.1f s\n",
                static_cast<long long>(coordinator.clipboardHistory().size()),
                static_cast<double>(filling.elapsed()) / 1000);
}

}  // namespace pastiq::bench
