// SPDX-License-Identifier: GPL-3.0-or-later
// The quick-search panel with 10,000 clips (500 images among them), on the coordinator of the scenario
// tests and the program's own view, on the display given: from the shortcut's action (the coordinator
// asked to present the panel) to the panel's first frame with its search field focused, over repeated
// opens (the first makes the panel; the others reuse it), and a keystroke from the change of the query
// to the next frame drawn.
// usage: quick_search [ITEMS]   (needs a display)
#include <QApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <cstdio>

#include "CoordinatorHarness.h"
#include "NoSpotlightWindowing.h"
#include "WindowBench.h"
#include "ui/DesignSystem.h"
#include "ui/Palette.h"
#include "ui/SpotlightController.h"

using namespace pastiq;
using namespace pastiq::bench;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int items = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    test::CoordinatorHarness harness;
    PastiqCoordinator& coordinator = harness.make();
    fillHistory(coordinator, harness.clock.now(), items);

    chooseSceneGraphBackend();
    QQmlEngine engine;
    ThemePalette palette;
    installDesignSystem(engine, palette);
    // The desktop's part is left out: what is measured is our own work up to the frame.
    test::NoSpotlightWindowing windowing;
    SpotlightController spotlight;
    spotlight.install({coordinator, coordinator, coordinator, coordinator}, engine, windowing);

    QList<double> opens;
    double first = 0;
    for (int round = 0; round < 21; ++round) {
        QElapsedTimer open;
        open.start();
        coordinator.setSpotlightPresented(true);
        QQuickWindow* panel = spotlight.panel();
        if (panel == nullptr) {
            std::fputs("no panel\n", stderr);
            return 1;
        }
        double ms = nextFrame(*panel, open);
        // The frame counts once the search field has the keyboard.
        for (int wait = 0; wait < 100 && (panel->activeFocusItem() == nullptr ||
                                          !panel->activeFocusItem()->inherits("QQuickTextInput"));
             ++wait) {
            ms = nextFrame(*panel, open);
        }
        (round == 0 ? first : opens.emplace_back()) = ms;
        coordinator.setSpotlightPresented(false);
        QCoreApplication::processEvents();  // the panel unmapped, as between two searches
    }
    std::printf(
        "open to first frame: first %.1f ms (makes the panel), then median %.1f ms, p95 %.1f ms over %lld "
        "opens (goal < 50 ms median)\n",
        first, percentile(opens, 0.5), percentile(opens, 0.95), static_cast<long long>(opens.size()));

    coordinator.setSpotlightPresented(true);
    QQuickWindow& panel = *spotlight.panel();
    QElapsedTimer shown;
    shown.start();
    nextFrame(panel, shown);
    const QList<double> keystrokes =
        typingFrames(panel, [&](const QString& query) { spotlight.setQuery(query); });
    std::printf(
        "keystroke to frame: median %.1f ms, p95 %.1f ms, slowest %.1f ms over %lld keys (goal < 16 "
        "median)\n",
        percentile(keystrokes, 0.5), percentile(keystrokes, 0.95), percentile(keystrokes, 1.0),
        static_cast<long long>(keystrokes.size()));
    return 0;
}
