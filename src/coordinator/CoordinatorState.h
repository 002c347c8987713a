// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

#include "coordinator/SettingsTable.h"
#include "model/AppearancePreference.h"
#include "model/ClipboardHistoryModels.h"
#include "model/ClipboardPayloadModels.h"
#include "model/PayloadSummary.h"
#include "model/StorageFailure.h"
#include "platform/OrderedWork.h"
#include "platform/PeerTransport.h"
#include "platform/Scheduling.h"
#include "privacy/AppSourcePrivacyPolicy.h"
#include "privacy/SensitiveContentPolicy.h"

// The state the coordinator keeps, by activity. Only the coordinator's own source files use these.
namespace pastiq::coordinator_state {

// What a read of the clipboard found, made on the executor.
struct ClipboardRead {
    std::optional<ClipboardPayload> payload;
    ClipDigest digest;  // of the payload
    bool markedSecret = false;
    std::optional<qint64> oversizedBytes;  // not read: larger than this computer keeps
    SensitiveContentPolicy::Decision decision;
    Timestamp noticedAt = 0;
    quint64 writesBefore = 0;  // our writes when it began
};

// The settings as they are now; their stored keys and defaults are in SettingsTable.h.
struct Settings {
    bool syncEnabled = true;  // not stored: every start syncs
    bool imageSyncEnabled = settings::imageSyncEnabled.fallback;
    bool syncScreenshotFiles = settings::syncScreenshotFiles.fallback;
    bool saveReceivedItemsToDiskEnabled = settings::saveReceivedItemsToDiskEnabled.fallback;
    bool saveReceivedImagesToDisk = settings::saveReceivedImagesToDisk.fallback;
    bool saveReceivedTextToDisk = settings::saveReceivedTextToDisk.fallback;
    bool saveReceivedFilesToDisk = settings::saveReceivedFilesToDisk.fallback;
    bool requireDeviceApproval = settings::requireDeviceApproval.fallback;
    bool applyAppPoliciesToIncomingItems = settings::applyAppPoliciesToIncomingItems.fallback;
    bool blockPasswordManagerClips = settings::blockPasswordManagerClips.fallback;
    bool settingsPresented = false;
    bool spotlightPresented = false;
    AppearancePreference appearancePreference = AppearancePreference::automatic;
    int historyLimit = static_cast<int>(settings::historyLimit.fallback);
    bool soundEnabled = settings::soundEnabled.fallback;
    bool notifyReceivedClips = settings::notifyReceivedClips.fallback;
    qint64 maxImageBytes = settings::maxImageBytes.fallback;
    qint64 maxClipBytes = settings::maxClipBytes.fallback;
    qint64 listenPort = settings::listenPort.fallback;
    bool clearHistoryOnQuit = settings::clearHistoryOnQuit.fallback;
    bool pauseOnBattery = settings::pauseOnBattery.fallback;
    bool autoSyncNewDevices = settings::autoSyncNewDevices.fallback;
    std::optional<Timestamp> temporarySyncUntil;
    QString savedItemsBaseDirectoryPath;
};
struct Identity {
    QString localDeviceName;
    QString serviceType = QStringLiteral("pastiq");
    QString deviceID;
    TransportPeerID peerID;
};
struct HistoryState {
    QList<ClipboardHistoryItem> items;
    quint64 revision = 0;
    std::optional<QUuid> recentlyCopiedItemID;
    QHash<QString, QByteArray> thumbnails;
    QSet<QString> pinnedFingerprints;
    QSet<QString> favoriteFingerprints;
    // The fingerprints of items as of fingerprintsRevision: a copy keeps it current, any other
    // change leaves it to be made again when next asked for.
    QSet<QString> fingerprints;
    std::optional<quint64> fingerprintsRevision;
    // A change the store was not told item by item: the next write hands it the whole list.
    bool toldWhole = false;
};
struct CaptureState {
    qint64 lastObservedChangeCount = 0;
    qint64 lastWriteChangeCount = -1;  // the count our latest write left
    std::optional<ClipboardPayload> lastKnownPayload;
    std::optional<ClipDigest> lastKnownDigest;  // when lastKnownPayload was read here
    std::optional<ClipboardPayload> pendingRemotePayload;
    bool lastReadMarkedSecret = false;
    quint64 writes = 0;  // writes of ours so far: a read that began before one is not current
    bool startupReadPending = false;
};
struct ExclusionState {
    QMap<QString, QString> excludedAppMap;
    QList<AppExclusion> excludedApplications;
};
struct Tasks {
    explicit Tasks(Executor& executor) : clipboardReads(executor), screenshotLoads(executor) {}
    TaskHandle clipboardTask;
    OrderedWork clipboardReads;
    OrderedWork screenshotLoads;
    int clipboardLoopGeneration = 0;
    TaskHandle historyPersistTask;
    TaskHandle syncExpirationTask;
    QHash<QString, TaskHandle> thumbnailTasksByFingerprint;
    QHash<QString, QList<std::function<void(QByteArray)>>> thumbnailWaitersByFingerprint;
    // Clips whose thumbnail could not be made: not read again for every view that asks.
    QSet<QString> thumbnailFailures;
    TaskHandle clearCopiedStateTask;
};

struct StorageState {
    std::optional<StorageFailure> history;
    std::optional<StorageFailure> settings;
    int historyFailures = 0;  // in a row
    int settingsFailures = 0;
    quint64 lastHistoryOutcome = 0;  // the write whose outcome was taken last
    TaskHandle settingsRetryTask;
    std::optional<QString> loadDamage;  // what start() says instead of its ready line
};

}  // namespace pastiq::coordinator_state
