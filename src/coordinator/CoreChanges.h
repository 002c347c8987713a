// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

namespace pastiq {

// What a view can be told of: it looks again at what it shows when one of these changed.
enum class CoreChange {
    history,             // the clips, their order, pins or receipts
    thumbnails,          // a clip's thumbnail was made
    computers,           // the table of other computers (it changes with every presence beat)
    pairingRequests,     // a computer asks to pair, or stopped asking
    syncEnabled,         // sync switched on or off
    settingsPresented,   // the settings sheet opened or closed
    spotlightPresented,  // the quick search opened or closed
    shortcuts,           // a shortcut's chord
    settings,            // any setting the settings sheet shows
    exclusions,          // the excluded applications, or the one "add current app" would add
};

class CoreChanges {
public:
    virtual ~CoreChanges() = default;
    // slot runs after each such change for as long as context lives.
    virtual void whenChanged(CoreChange change, const QObject* context, std::function<void()> slot,
                             Qt::ConnectionType type = Qt::AutoConnection) = 0;
};

}  // namespace pastiq
