// SPDX-License-Identifier: GPL-3.0-or-later
// The four system-wide shortcuts, and pasting the latest clip into the application in front.
#include "coordinator/GlobalHotkeyManager.h"
#include "coordinator/PastiqCoordinator.h"
#include "platform/DefaultsStore.h"

namespace pastiq {

// Ties four shortcut ids to coordinator actions and keeps their chords registered with the system.
// setupHotkeys fills hotkeyBindings_ from saved or default chords, and setHotkey changes one at a
// time. That map is the record of the chords: pausing drops the registrations but leaves the map,
// so resumeHotkeys can register from it again. Registered keys and runShortcut both get their
// action from hotkeyAction, which returns an empty function for an unknown id. Pasting loads the
// payload first, puts it on the clipboard and only then asks the system to paste.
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
    const QMap<QString, HotkeyBinding> defaults = HotkeyBinding::defaultBindings();
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        hotkeyBindings_.insert(it.key(),
                               GlobalHotkeyManager::savedBinding(services_.defaults, it.key(), it.value()));
    }
    HotkeyService& service = services_.system.hotkeyService();
    if (service.availability() == HotkeyAvailability::desktopSettings) {
        hotkeysBoundByDesktop_ = true;
        tellDesktopShortcutsOnce(service.desktopBindingPlace());
        Q_EMIT hotkeyBindingsChanged();
        return;
    }
    if (!hotkeyManager_) {
        hotkeyManager_ = std::make_unique<GlobalHotkeyManager>(service);
    }
    for (auto it = hotkeyBindings_.cbegin(); it != hotkeyBindings_.cend(); ++it) {
        registerHotkeyNoting(it.key(), it.value());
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

void PastiqCoordinator::tellDesktopShortcutsOnce(const QString& place) {
    // Once for good: the settings go on showing it, and a notice at every start would nag.
    const QString told = QStringLiteral("desktop-shortcuts-told");
    if (services_.defaults.boolPlain(told)) {
        return;
    }
    QStringList commands;
    for (auto it = hotkeyBindings_.cbegin(); it != hotkeyBindings_.cend(); ++it) {
        commands.append(HotkeyBinding::commandFor(it.key()));
    }
    services_.system.showNotification(
        QStringLiteral("desktop-shortcuts"), tr("Bind Pastiq's shortcuts in your desktop"),
        tr("This desktop gives keys only to commands bound in %1. Bind a key there to each of: %2.")
            .arg(place, commands.join(QStringLiteral(", "))),
        {});
    services_.defaults.setBool(told, true);
}

QString PastiqCoordinator::desktopBindingPlace() const {
    return hotkeysBoundByDesktop_ ? services_.system.hotkeyService().desktopBindingPlace() : QString();
}

void PastiqCoordinator::registerHotkeyNoting(const QString& id, const HotkeyBinding& binding) {
    hotkeyManager_->registerHotkey(id, binding, hotkeyAction(id));
    if (hotkeyManager_->numberOf(id)) {
        takenHotkeys_.remove(id);
    } else {
        takenHotkeys_.insert(id);
    }
}

// Leaves hotkeyBindings_ and hotkeysPaused_ as they are, so this is not a pause: a resumeHotkeys
// afterwards does nothing unless pauseHotkeys was called too.
void PastiqCoordinator::unregisterHotkeys() {
    if (hotkeyManager_) {
        hotkeyManager_->unregisterAll();
    }
}

bool PastiqCoordinator::setHotkey(const QString& id, const HotkeyBinding& binding) {
    if (hotkeysBoundByDesktop_) {
        report(Outcome::refusal(tr("This desktop binds keys in %1: bind %2 there.")
                                    .arg(desktopBindingPlace(), HotkeyBinding::commandFor(id))));
        return false;
    }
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

// Compares key code and modifiers only and returns the first match. The id returned may be the one
// being edited, which is why setHotkey compares it with its own id before refusing.
std::optional<QString> PastiqCoordinator::hotkeyUsing(const HotkeyBinding& chord) const {
    for (auto it = hotkeyBindings_.cbegin(); it != hotkeyBindings_.cend(); ++it) {
        if (it->keyCode == chord.keyCode && it->modifiers == chord.modifiers) {
            return it.key();
        }
    }
    return std::nullopt;
}

// Works without the hotkey manager, so also while shortcuts are paused. True means the id is known
// and its action was called, not that it achieved anything: "pasteLast" with an empty history
// still returns true.
bool PastiqCoordinator::runShortcut(const QString& id) {
    const auto action = hotkeyAction(id);
    if (!action) {
        return false;
    }
    action();
    return true;
}

// The flag is set even without a manager, so setHotkey and resumeHotkeys see the pause either way.
// A second call changes nothing, and one resumeHotkeys ends the pause however many calls came
// before.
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
    if (hotkeysBoundByDesktop_) {
        return;  // the desktop's settings hold the keys: nothing of ours to reset, nothing to say
    }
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
