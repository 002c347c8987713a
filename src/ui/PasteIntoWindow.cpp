// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PasteIntoWindow.h"

#include <QTimer>

#include "coordinator/HistoryPort.h"
#include "ui/SpotlightController.h"

namespace pastiq {

// Polls every 10 ms until the window has the keyboard, then pastes. The timer's callback keeps
// references to windowing and history, so both must outlive the wait.
void pasteIntoWindow(SpotlightWindowing& windowing, HistoryPort& history, quint32 window, const QUuid& id,
                     QObject* context, std::function<void()> missed) {
    if (window == 0) {
        history.pasteHistoryItem(id);
        return;
    }
    windowing.activateWindow(window);
    auto* check = new QTimer(context);
    check->setInterval(10);
    QObject::connect(check, &QTimer::timeout, context,
                     [&windowing, &history, id, window, check, missed, waited = 0]() mutable {
                         const bool there = windowing.activeWindow() == window;
                         // Counts only ticks without the window: ticks 1 to 29 return here, and
                         // the 30th, at about 300 ms, gives up.
                         if (!there && ++waited < 30) {
                             return;
                         }
                         // Stopped first, so no further tick can paste twice.
                         check->stop();
                         check->deleteLater();
                         if (!there && missed) {
                             missed();
                         } else {
                             history.pasteHistoryItem(id);
                         }
                     });
    check->start();
}

}  // namespace pastiq
