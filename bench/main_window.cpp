// SPDX-License-Identifier: GPL-3.0-or-later
// The main window with 10,000 clips (500 images among them), on the coordinator of the scenario tests
// and the program's own views, on the display given: the time until the window's content has drawn
// its first frame, a search keystroke from the change of the query to the next frame drawn (median and
// 95th percentile over the letters of a few words typed and erased), and the frame times while the
// grid scrolls from top to bottom.
// usage: main_window [ITEMS]   (needs a display)
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>

#include "CoordinatorHarness.h"
#include "MainWindowFixture.h"
#include "WindowBench.h"
#include "coordinator/AppSettingsStore.h"
#include "platform/LoginItemService.h"
#include "ui/AppUpdater.h"
#include "ui/ClipListModel.h"
#include "ui/DesignSystem.h"
#include "ui/MainWindowModel.h"
#include "ui/Palette.h"
#include "ui/ToastCenter.h"

using namespace pastiq;
using namespace pastiq::bench;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int items = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    test::CoordinatorHarness harness;
    PastiqCoordinator& coordinator = harness.make();
    fillHistory(coordinator, harness.clock.now(), items);

    test::MainWindowFixture fixture(harness.storedDefaults(), harness.scheduler, coordinator);
    MainWindowModel& windowModel = fixture.windowModel;
    QElapsedTimer started;
    started.start();
    QQuickWindow* window = fixture.load();
    if (window == nullptr) {
        return 1;
    }
    window->show();
    const double ready = nextFrame(*window, started);
    std::printf("content ready: %.1f ms from loading the window to its first frame (goal < 500 ms)\n", ready);

    // Typing: each letter of a few words, then erasing them.
    const QList<double> keystrokes =
        typingFrames(*window, [&](const QString& query) { windowModel.setQuery(query); });
    std::printf(
        "keystroke to frame: median %.1f ms, p95 %.1f ms, slowest %.1f ms over %lld keys "
        "(goal < 16 median, < 33 p95)\n",
        percentile(keystrokes, 0.5), percentile(keystrokes, 0.95), percentile(keystrokes, 1.0),
        static_cast<long long>(keystrokes.size()));

    // Scrolling the grid end to end, 120 pixels a frame.
    auto* grid = window->findChild<QQuickItem*>(QStringLiteral("clipGrid"));
    if (grid == nullptr) {
        std::fputs("no grid\n", stderr);
        return 1;
    }
    QList<double> frames;
    const double end = grid->property("contentHeight").toDouble() - grid->height();
    for (double y = 0; y < end; y += 120) {
        QElapsedTimer frame;
        frame.start();
        grid->setProperty("contentY", y);
        frames.append(nextFrame(*window, frame));
    }
    const qsizetype slow = std::count_if(frames.cbegin(), frames.cend(), [](double ms) { return ms > 33; });
    std::printf(
        "scrolling %lld frames: median %.1f ms, p95 %.1f ms, slowest %.1f ms, %lld over 33 ms "
        "(goal: none)\n",
        static_cast<long long>(frames.size()), percentile(frames, 0.5), percentile(frames, 0.95),
        percentile(frames, 1.0), static_cast<long long>(slow));
    return 0;
}
