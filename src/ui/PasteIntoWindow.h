// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QUuid>
#include <functional>

namespace pastiq {

class HistoryPort;
class SpotlightWindowing;

// Gives the keyboard back to window and pastes the clip there: Ctrl+V goes to whoever has the
// keyboard, and the window manager may take a moment to move it (after 0.3 s the paste goes ahead
// wherever it is, unless missed is given: then missed runs instead, the window gone or refused).
// Without a window (0), pastes at once. The wait ends with context.
void pasteIntoWindow(SpotlightWindowing& windowing, HistoryPort& history, quint32 window, const QUuid& id,
                     QObject* context, std::function<void()> missed = {});

}  // namespace pastiq
