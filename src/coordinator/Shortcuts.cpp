// SPDX-License-Identifier: GPL-3.0-or-later
// The four system-wide shortcuts, and pasting the latest clip into the application in front.
#include "coordinator/GlobalHotkeyManager.h"
#include "coordinator/PastiqCoordinator.h"

namespace pastiq {

std::function<void()> PastiqCoordinator::hotkeyAction(const QString& id) {
    if (id == QStringLiteral("spotlight")) {
        return weakly([this] { setSpotlightPresented(!settings_.spotlightPresented); });
    }
    if (id == QStringLiteral("open")) {
        return weakly([this] { showMainWindow(); });
    }
    if (id == QStringLiteral("copySync")) {
        return weakly([this] { sendCurrentClipboardToAllDevices(); });
    }
    if (id == QStringLiteral("pasteLast")) {
        return weakly([this] { pasteLatestClip(); });
    }
    return {};
}

void PastiqCoordinator::setupHotkeys() {
    if (!hotkeyManager_) {
        hotkeyManager_ = std::make_unique<GlobalHotkeyManager>(services_.system.hotkeyService());
    }
    const QMap<QString, HotkeyBinding> defaults = HotkeyBinding::defaultBindings();
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        const HotkeyBinding binding =
            GlobalHotkeyManager::savedBinding(services_.defaults, it.key(), it.value());
        hotkeyBindings_.insert(it.key(), binding);
        registerHotkeyNoting(it.key(), binding);
    }
    // Said once a start: the settings show it for as long as it lasts.
    QStringList taken;
    for (const QString& id : std::as_const(takenHotkeys_)) {
        taken.append(hotkeyBindings_.value(id).keyCaps().join(QLatin1Char('+')));
    }
    taken.sort();
    if (!taken.isEmpty()) {
        services_.system.showNotification(
            QStringLiteral("shortcut-taken"), tr("A shortcut is taken by another program"),
            tr("%1: choose another in Pastiq's settings (Shortcuts).").arg(taken.join(QStringLiteral(", "))),
            {});
    }
    Q_EMIT hotkeyBindingsChanged();
}

void PastiqCoordinator::registerHotkeyNoting(const QString& id, const HotkeyBinding& binding) {
    hotkeyManager_->registerHotkey(id, binding, hotkeyAction(id));
    if (hotkeyManager_->numberOf(id)) {
        takenHotkeys_.remove(id);
    } else {
        takenHotkeys_.insert(id);
    }
}

void PastiqCoordinator::unregisterHotkeys() {
    if (hotkeyManager_) {
        hotkeyManager_->unregisterAll();
    }
}

bool PastiqCoordinator::setHotkey(const QString& id, const HotkeyBinding& binding) {
    // One chord, one action: X would let us grab it twice and then fire only one of the two.
    if (const auto other = hotkeyUsing(binding); other && *other != id) {
        setStatusText(tr("That shortcut is already used by Pastiq."));
        return false;
    }
    if (hotkeyManager_ && !hotkeysPaused_) {
        hotkeyManager_->registerHotkey(id, binding, hotkeyAction(id));
        if (!hotkeyManager_->numberOf(id)) {
            if (const auto old = hotkeyBindings_.constFind(id); old != hotkeyBindings_.cend()) {
                registerHotkeyNoting(id, *old);
            }
            setStatusText(tr("That shortcut is taken by another program."));
            return false;
        }
        takenHotkeys_.remove(id);
    }
    hotkeyBindings_.insert(id, binding);
    Q_EMIT hotkeyBindingsChanged();
    GlobalHotkeyManager::saveBinding(services_.defaults, id, binding);
    setStatusText(tr("Shortcut updated."));
    return true;
}

std::optional<QString> PastiqCoordinator::hotkeyUsing(const HotkeyBinding& chord) const {
    for (auto it = hotkeyBindings_.cbegin(); it != hotkeyBindings_.cend(); ++it) {
        if (it->keyCode == chord.keyCode && it->modifiers == chord.modifiers) {
            return it.key();
        }
    }
    return std::nullopt;
}

bool PastiqCoordinator::runShortcut(const QString& id) {
    const auto action = hotkeyAction(id);
    if (!action) {
        return false;
    }
    action();
    return true;
}

void PastiqCoordinator::pauseHotkeys() {
    if (hotkeyManager_ && !hotkeysPaused_) {
        hotkeyManager_->unregisterAll();
    }
    hotkeysPaused_ = true;
}

void PastiqCoordinator::resumeHotkeys() {
    if (!hotkeysPaused_) {
        return;
    }
    hotkeysPaused_ = false;
    if (hotkeyManager_) {
        for (auto it = hotkeyBindings_.cbegin(); it != hotkeyBindings_.cend(); ++it) {
            registerHotkeyNoting(it.key(), it.value());
        }
        Q_EMIT hotkeyBindingsChanged();
    }
}

void PastiqCoordinator::resetHotkeys() {
    const QMap<QString, HotkeyBinding> defaults = HotkeyBinding::defaultBindings();
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        setHotkey(it.key(), it.value());
    }
}

void PastiqCoordinator::showMainWindow() {
    Q_EMIT mainWindowRequested();
}

void PastiqCoordinator::pasteLatestClip() {
    const auto item = latestClipboardItem();
    if (!item) {
        setStatusText(tr("No clips to paste."));
        return;
    }
    loadPayload(item->id, [this](std::optional<ClipboardPayload> payload) {
        if (!payload) {
            report(Outcome::refusal(tr("That history item is no longer available.")));
            return;
        }
        writeToPasteboard(*payload);
        typePaste();
    });
}

void PastiqCoordinator::pasteHistoryItem(const QUuid& id) {
    loadPayload(id, [this, id](std::optional<ClipboardPayload> payload) {
        // A clip gone meanwhile is said so; pasting what happens to be on the clipboard would surprise.
        if (!restoreLoadedItem(id, payload).done) {
            return;
        }
        typePaste();
    });
}

void PastiqCoordinator::typePaste() {
    // Where keys cannot be typed for the person the clip is at least on the clipboard: they are told
    // the one key left to press.
    if (services_.system.pasteIntoFrontmostApplication() != PasteInvocationResult::posted) {
        report(Outcome::refusal(tr("The clip is on the clipboard: press Ctrl+V to paste it.")));
    }
}

}  // namespace pastiq
