// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ControlService.h"
#include "app/HistoryListJson.h"

#include <fcntl.h>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QThreadPool>
#include <QTimer>

#include "coordinator/PastiqCoordinator.h"
#include "coordinator/SettingsTable.h"
#include "model/ClipboardPayloadDisplay.h"
#include "model/HistoryQuery.h"
#include "model/JsonWriter.h"
#include "peers/PeerLookup.h"
#include "platform/linux/X11UserTime.h"

namespace pastiq {
namespace {

// The same states the window shows for a computer.
QString pairingState(const PeerDeviceState& peer, const PeerCertificateView& certificate, bool waiting,
                     bool asking) {
    if (peer.trustState == PeerTrustState::blocked) {
        return QStringLiteral("blocked");
    }
    if (waiting) {
        return QStringLiteral("waiting");
    }
    if (asking) {
        return QStringLiteral("asking");
    }
    if (certificate.differsFromPin) {
        return QStringLiteral("new-certificate");
    }
    if (peer.trustState == PeerTrustState::trusted) {
        return peer.isConnected ? QStringLiteral("synced") : QStringLiteral("away");
    }
    return QStringLiteral("not-paired");
}

}  // namespace

ControlService::ControlService(PastiqCoordinator& coordinator, QObject* parent)
    : QObject(parent), coordinator_(coordinator) {
    // Known before the bus describes our methods: unknown, Export and Import would be left out.
    qRegisterMetaType<QDBusUnixFileDescriptor>();
}

std::optional<QString> ControlService::deviceID(const QString& nameOrID) {
    const QStringList matches = peersAnsweringTo(coordinator_.peerDevices(), nameOrID);
    if (matches.size() == 1) {
        return matches.front();
    }
    sendErrorReply(
        QDBusError::InvalidArgs,
        matches.isEmpty()
            ? tr("No nearby computer is called \"%1\".").arg(nameOrID)
            : tr("Several computers answer to \"%1\": use the id `pastiq devices` shows.").arg(nameOrID));
    return std::nullopt;
}

std::optional<QUuid> ControlService::itemID(const QString& text) {
    const QUuid id(text);
    for (const ClipboardHistoryItem& item : coordinator_.clipboardHistory()) {
        if (!id.isNull() && item.id == id) {
            return id;
        }
    }
    sendErrorReply(QDBusError::InvalidArgs, tr("No clip in the history has the id \"%1\".").arg(text));
    return std::nullopt;
}

std::function<void(const Outcome&)> ControlService::outcomeLater() {
    setDelayedReply(true);
    return [bus = connection(), request = message()](const Outcome& outcome) {
        bus.send(outcome.done ? request.createReply(outcome.message)
                              : request.createErrorReply(QDBusError::Failed, outcome.message));
    };
}

std::function<void(SendResult)> ControlService::sendOutcomeLater() {
    // A send's words are on the status line the moment it settles.
    return [this, outcome = outcomeLater()](SendResult result) {
        outcome({result == SendResult::sent, coordinator_.statusText()});
    };
}

std::optional<int> ControlService::ownDescriptor(const QDBusUnixFileDescriptor& file) {
    const int descriptor = file.isValid() ? ::fcntl(file.fileDescriptor(), F_DUPFD_CLOEXEC, 0) : -1;
    if (descriptor < 0) {
        sendErrorReply(QDBusError::InvalidArgs, tr("No open file came with the request."));
        return std::nullopt;
    }
    return descriptor;
}

QString ControlService::Status() {
    // A write that keeps failing is said for as long as it does, whatever the status line says now.
    QStringList lines{coordinator_.statusText()};
    QStringList notes = coordinator_.storageProblems();
    for (const PeerDeviceState& peer : coordinator_.peerDevices()) {
        if (peer.isConnected && peer.address) {
            notes.append(tr("%1 is reached at %2.").arg(peer.displayName, *peer.address));
        }
    }
    if (statusNotes_) {
        notes += statusNotes_();
    }
    for (const QString& note : notes) {
        if (!lines.contains(note)) {
            lines.append(note);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString ControlService::ResetSettings(bool confirmed) {
    const qsizetype kept = settings::historyLimit.fallback;
    const qsizetype beyond = coordinator_.clipboardHistory().size() - kept;
    if (!confirmed && beyond > 0) {
        sendErrorReply(QDBusError::Failed,
                       QStringLiteral("Resetting the settings would delete %1 clip(s) beyond the %2 kept by "
                                      "default; pastiq reset-settings --yes resets them all the same.")
                           .arg(beyond)
                           .arg(kept));
        return {};
    }
    coordinator_.resetEverything(appSettings_);
    return tr("Settings reset to defaults.");
}

QString ControlService::Devices() {
    QByteArray out;
    json::JsonWriter writer(out);
    writer.beginArray();
    for (const PeerDeviceState& peer : coordinator_.peerDevices()) {
        const PeerCertificateView certificate = coordinator_.certificateView(peer.id);
        writer.beginObject();
        writer.field("id", peer.id);
        writer.field("name", peer.displayName);
        writer.field("trust", fromUtf8View(rawValue(peer.trustState)));
        writer.field("state", pairingState(peer, certificate, coordinator_.awaitsPairingAnswer(peer.id),
                                           coordinator_.asksToPair(peer.id)));
        writer.field("discovered", peer.isDiscovered);
        writer.field("connected", peer.isConnected);
        writer.field("autoSync", peer.isAutoSyncEnabled);
        // What a person compares with the other computer's screen before trusting it.
        if (certificate.verificationCode) {
            writer.field("code", *certificate.verificationCode);
        }
        writer.field("claimants", static_cast<qint64>(certificate.claimants));
        writer.field("certificateChanged", certificate.differsFromPin);
        if (peer.address) {
            writer.field("address", *peer.address);
        }
        writer.endObject();
    }
    writer.endArray();
    return QString::fromUtf8(out);
}

QString ControlService::answer(const Outcome& outcome) {
    if (!outcome.done) {
        sendErrorReply(QDBusError::Failed, outcome.message);
        return {};
    }
    return outcome.message;
}

QString ControlService::onDevice(const QString& device, const std::function<Outcome(const QString&)>& act) {
    const auto id = deviceID(device);
    return id ? answer(act(*id)) : QString();
}

QString ControlService::Trust(const QString& device) {
    return onDevice(device, [this](const QString& id) { return coordinator_.trustPeer(id); });
}

QString ControlService::Pair(const QString& device) {
    return onDevice(device, [this](const QString& id) { return coordinator_.requestPairing(id); });
}

QString ControlService::AddComputer(const QString& address) {
    coordinator_.addComputerAt(address, outcomeLater());
    return {};
}

QString ControlService::Reject(const QString& device) {
    return onDevice(device, [this](const QString& id) { return coordinator_.answerPairing(id, false); });
}

QString ControlService::Unpair(const QString& device) {
    return onDevice(device, [this](const QString& id) { return coordinator_.unpairPeer(id); });
}

QString ControlService::Block(const QString& device) {
    return onDevice(device, [this](const QString& id) { return coordinator_.blockPeer(id); });
}

QString ControlService::Unblock(const QString& device) {
    return onDevice(device, [this](const QString& id) { return coordinator_.unblockPeer(id); });
}

QString ControlService::Rename(const QString& device, const QString& label) {
    return onDevice(device, [this, &label](const QString& id) { return coordinator_.renamePeer(id, label); });
}

QString ControlService::SetAutoSync(const QString& device, bool enabled) {
    const auto id = deviceID(device);
    if (!id) {
        return {};
    }
    return answer(coordinator_.setAutoSyncEnabled(enabled, *id));
}

QString ControlService::History() {
    return HistoryPage(0, 0, QString(), QString());
}

QString ControlService::HistoryPage(uint limit, uint offset, const QString& search, const QString& kind) {
    QString why;
    const std::optional<HistoryQuery> asked = historyQuery(limit, offset, search, kind, &why);
    if (!asked) {
        sendErrorReply(QDBusError::InvalidArgs, why);
        return {};
    }
    const HistoryQuery& query = *asked;
    // A page from the top is copied out here (it costs its own size); a search reads a snapshot on a
    // worker (the list shared, not copied), so a search through a large history does not hold up the
    // clipboard. The shared list is copied on the next change instead: not worth it for a page.
    const QList<ClipboardHistoryItem>& history = coordinator_.clipboardHistory();
    const bool filtered = !normalizedQuery(query.search).isEmpty() || query.kind != ClipTypeFilter::all;
    const bool copyHere = !filtered && query.limit != 0;
    setDelayedReply(true);
    QThreadPool::globalInstance()->start([bus = connection(), request = message(),
                                          source = copyHere ? queryHistory(history, query) : history, query,
                                          copyHere] {
        bus.send(request.createReply(historyListJson(copyHere ? source : queryHistory(source, query))));
    });
    return {};
}

QString ControlService::Restore(const QString& item) {
    const auto id = itemID(item);
    if (!id) {
        return {};
    }
    // An image's bytes are read from the history store first: the answer waits for the restore.
    // A failure when the clip could not be put back (its bytes gone from the disk, say).
    coordinator_.restoreHistoryItem(*id, outcomeLater());
    return {};
}

QString ControlService::TogglePin(const QString& item) {
    const auto id = itemID(item);
    if (!id) {
        return {};
    }
    for (const ClipboardHistoryItem& entry : coordinator_.clipboardHistory()) {
        if (entry.id == *id) {
            const ClipboardHistoryItem copy = entry;  // the list changes under togglePin
            return answer(coordinator_.togglePin(copy));
        }
    }
    return {};
}

QString ControlService::Delete(const QString& item) {
    const auto id = itemID(item);
    if (!id) {
        return {};
    }
    return answer(coordinator_.deleteHistoryItem(*id));
}

QString ControlService::Send(const QString& device, const QString& item) {
    const auto target = deviceID(device);
    if (!target) {
        return {};
    }
    // Answered once the clip went, was held back or stayed here: a failure unless it went, the
    // status line saying why in each case.
    if (item.isEmpty()) {
        coordinator_.sendCurrentClipboard(*target, sendOutcomeLater());
        return {};
    }
    const auto id = itemID(item);
    if (!id) {
        return {};
    }
    coordinator_.sendHistoryItem(*id, *target, sendOutcomeLater());
    return {};
}

QString ControlService::Export(const QDBusUnixFileDescriptor& file) {
    const auto descriptor = ownDescriptor(file);
    if (!descriptor) {
        return {};
    }
    // outcomeLater comes after the descriptor check, so a call already refused is not answered
    // twice.
    coordinator_.exportHistory(*descriptor, outcomeLater());
    return {};
}

QString ControlService::Import(const QDBusUnixFileDescriptor& file) {
    const auto descriptor = ownDescriptor(file);
    if (!descriptor) {
        return {};
    }
    coordinator_.importHistory(*descriptor, outcomeLater());
    return {};
}

// A zero timer fires from the event loop, which runs again only after this slot has returned.
void ControlService::Quit() {
    // After the reply has left.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
}

QString ControlService::Shortcuts() {
    QByteArray out;
    json::JsonWriter writer(out);
    writer.beginArray();
    const QMap<QString, HotkeyBinding>& bindings = coordinator_.hotkeyBindings();
    for (auto it = bindings.cbegin(); it != bindings.cend(); ++it) {
        writer.beginObject();
        writer.field("id", it.key());
        writer.field("chord", it->keyCaps().join(QLatin1Char('+')));
        // Not where the desktop's own settings bind the keys: none of ours works there.
        writer.field("active",
                     !coordinator_.isHotkeyTaken(it.key()) && !coordinator_.hotkeysBoundByDesktop());
        writer.endObject();
    }
    writer.endArray();
    return QString::fromUtf8(out);
}

QString ControlService::RunShortcut(const QString& shortcut, uint time) {
    const X11UserTime::Scope pressedAt(time);
    // The status line is the answer only when the shortcut told one (a send, a paste); an older one
    // would read as this shortcut's outcome.
    // Sending the clipboard answers when the clip went or did not, and fails when it did not.
    if (shortcut == QStringLiteral("copySync")) {
        coordinator_.sendCurrentClipboardToAllDevices(sendOutcomeLater());
        return {};
    }
    const quint64 before = coordinator_.statusReports();
    if (!coordinator_.runShortcut(shortcut)) {
        sendErrorReply(QDBusError::InvalidArgs, tr("No shortcut is called \"%1\".").arg(shortcut));
        return {};
    }
    return coordinator_.statusReports() != before ? coordinator_.statusText() : QString();
}

void ControlService::ShowMainWindow(uint time) {
    const X11UserTime::Scope startedAt(time);
    coordinator_.showMainWindow();
}

}  // namespace pastiq
