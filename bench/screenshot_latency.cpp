// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshot-to-clipboard time: a 4K PNG is written into the watched screenshot folder and the clock
// runs from the moment the file is closed until the clip is on the real X11 clipboard and in the
// history. 0.35 s of it is the deliberate wait for the saving program to finish; the rest is ours.
// Needs an X display (DISPLAY).
#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "coordinator/PastiqCoordinator.h"
#include "platform/DefaultsStore.h"
#include "platform/ScreenshotWatcher.h"
#include "platform/fake/FakeSystemServices.h"
#include "platform/fake/InMemoryNetwork.h"
#include "platform/linux/QtClipboardPasteboard.h"
#include "platform/linux/QtScheduling.h"
#include "storage/HistoryStore.h"

using namespace pastiq;

namespace {

// A screen's worth of pixels with the flat areas and edges of a desktop, plus some noise.
QByteArray screenshotPng() {
    QImage image(3840, 2160, QImage::Format_RGB32);
    QRandomGenerator random(4);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const bool window = (x / 640 + y / 540) % 2 == 0;
            line[x] =
                window ? qRgb(240, 240, 240) : qRgb(x % 256, y % 256, static_cast<int>(random.bounded(64)));
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QTemporaryDir home;
    QTemporaryDir screenshots;
    SystemClock clock;
    QtScheduler scheduler(&app);
    ThreadPoolExecutor executor(&app);
    FakeSystemServices system;
    system.screenshots = {screenshots.path(), QStringLiteral("Screenshot"), QString()};
    system.watchesScreenshotFolder = true;
    QtClipboardPasteboard pasteboard(QGuiApplication::clipboard());
    DefaultsStore defaults(home.path() + QStringLiteral("/defaults.json"));
    InMemoryNetwork network(scheduler);
    auto transport = network.makeTransport(QString());
    PastiqCoordinator coordinator({pasteboard, defaults, clock, scheduler, executor, system, *transport,
                                   std::make_shared<HistoryStore>(home.path(), home.path()), home.path(),
                                   home.path()});
    coordinator.start();

    const QByteArray png = screenshotPng();
    std::vector<double> ms;
    for (int i = 0; i < 15; ++i) {
        const quint64 revision = coordinator.historyRevision();
        QSaveFile file(screenshots.filePath(QStringLiteral("Screenshot %1.png").arg(i)));
        file.open(QIODevice::WriteOnly);
        file.write(png);
        file.commit();
        QElapsedTimer timer;
        timer.start();
        while (coordinator.historyRevision() == revision && timer.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 2);
        }
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    }
    std::sort(ms.begin(), ms.end());
    const double delay = ScreenshotWatcher::kDeliveryDelayMs;
    std::printf(
        "4K screenshot PNG (%.1f MB), file closed -> on the clipboard and in the history, %zu times:\n",
        png.size() / 1e6, ms.size());
    std::printf(
        "  median %.1f ms, p95 %.1f ms; beyond the %.0f ms wait: median %.1f ms, p95 %.1f ms "
        "(goal: under 50 ms)\n",
        ms[ms.size() / 2], ms[ms.size() * 95 / 100], delay, ms[ms.size() / 2] - delay,
        ms[ms.size() * 95 / 100] - delay);
    coordinator.prepareForTermination();
    return 0;
}
