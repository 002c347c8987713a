// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <memory>
#include <optional>

#include "coordinator/ComputersPort.h"
#include "coordinator/CoordinatorState.h"
#include "coordinator/DeletedClip.h"
#include "coordinator/HistoryPort.h"
#include "coordinator/SettingsPort.h"
#include "coordinator/SettingsTable.h"
#include "coordinator/ShellPort.h"
#include "coordinator/ShortcutsPort.h"
#include "model/AppearancePreference.h"
#include "model/ClipboardHistoryModels.h"
#include "model/ClipboardPayloadModels.h"
#include "model/ClipboardWireModels.h"
#include "model/HotkeyBinding.h"
#include "model/Outcome.h"
#include "model/PeerModels.h"
#include "model/StorageFailure.h"
#include "pasteboard/ClipboardPayloadWriter.h"
#include "peers/DeviceTrustStore.h"
#include "peers/PeerSync.h"
#include "platform/OrderedWork.h"
#include "platform/PeerTransport.h"
#include "platform/Scheduling.h"
#include "platform/SystemServices.h"
#include "privacy/AppSourcePrivacyPolicy.h"
#include "privacy/SensitiveContentPolicy.h"

namespace pastiq {

class Pasteboard;
class AppSettingsStore;
class DefaultsStore;
class SystemServices;
class HistoryStore;
namespace test {
class CoordinatorProbe;
}
struct HistoryWriteResult;
struct HistoryImportJob;
class GlobalHotkeyManager;
class ScreenshotSource;
class FileStaging;
struct SaveReceivedPayloadResult;

// A one-time permission to send a likely secret by hand.
struct SensitiveContentApproval {
    QString fingerprint;
    Timestamp expiresAt = 0;
};

// The platform services and folders the coordinator works with; app/ picks the implementations.
struct CoordinatorServices {
    Pasteboard& pasteboard;
    DefaultsStore& defaults;
    Clock& clock;
    Scheduler& scheduler;
    Executor& executor;
    SystemServices& system;
    PeerTransport& transport;
    std::shared_ptr<HistoryStore> historyStore;  // where the history is kept; shared with its workers
    QString temporaryFolder;
    QString homeFolder;
};

// Owns the shared state of the running program and publishes it. Confined to the main thread; every
// timer and background task holds it weakly. The operations of each activity live in their own
// source file (capture, history, sync window, discovery, ...). The views see it through the ports
// they use (HistoryPort, ComputersPort, ShellPort, ShortcutsPort, SettingsPort).
class PastiqCoordinator : public QObject,
                          public HistoryPort,
                          public ComputersPort,
                          public ShellPort,
                          public ShortcutsPort,
                          public SettingsPort,
                          private PeerSyncPort {
    Q_OBJECT
    Q_PROPERTY(bool syncEnabled READ syncEnabled WRITE setSyncEnabled NOTIFY syncEnabledChanged)
    Q_PROPERTY(
        bool imageSyncEnabled READ imageSyncEnabled WRITE setImageSyncEnabled NOTIFY imageSyncEnabledChanged)
    Q_PROPERTY(bool syncScreenshotFiles READ syncScreenshotFiles WRITE setSyncScreenshotFiles NOTIFY
                   syncScreenshotFilesChanged)
    Q_PROPERTY(bool saveReceivedItemsToDiskEnabled READ saveReceivedItemsToDiskEnabled WRITE
                   setSaveReceivedItemsToDiskEnabled NOTIFY saveReceivedItemsToDiskEnabledChanged)
    Q_PROPERTY(bool saveReceivedImagesToDisk READ saveReceivedImagesToDisk WRITE setSaveReceivedImagesToDisk
                   NOTIFY saveReceivedImagesToDiskChanged)
    Q_PROPERTY(bool saveReceivedTextToDisk READ saveReceivedTextToDisk WRITE setSaveReceivedTextToDisk NOTIFY
                   saveReceivedTextToDiskChanged)
    Q_PROPERTY(bool saveReceivedFilesToDisk READ saveReceivedFilesToDisk WRITE setSaveReceivedFilesToDisk
                   NOTIFY saveReceivedFilesToDiskChanged)
    Q_PROPERTY(bool requireDeviceApproval READ requireDeviceApproval WRITE setRequireDeviceApproval NOTIFY
                   requireDeviceApprovalChanged)
    Q_PROPERTY(bool applyAppPoliciesToIncomingItems READ applyAppPoliciesToIncomingItems WRITE
                   setApplyAppPoliciesToIncomingItems NOTIFY applyAppPoliciesToIncomingItemsChanged)
    Q_PROPERTY(bool blockPasswordManagerClips READ blockPasswordManagerClips WRITE
                   setBlockPasswordManagerClips NOTIFY blockPasswordManagerClipsChanged)
    Q_PROPERTY(bool settingsPresented READ settingsPresented WRITE setSettingsPresented NOTIFY
                   settingsPresentedChanged)
    Q_PROPERTY(bool spotlightPresented READ spotlightPresented WRITE setSpotlightPresented NOTIFY
                   spotlightPresentedChanged)
    Q_PROPERTY(QString localDeviceName READ localDeviceName CONSTANT)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusTextChanged)
    Q_PROPERTY(QString savedItemsBaseDirectoryPath READ savedItemsBaseDirectoryPath NOTIFY
                   savedItemsBaseDirectoryPathChanged)
    Q_PROPERTY(
        QString frontmostApplicationName READ frontmostApplicationName NOTIFY frontmostApplicationNameChanged)
    Q_PROPERTY(int historyLimit READ historyLimit WRITE setHistoryLimit NOTIFY historyLimitChanged)
    Q_PROPERTY(bool soundEnabled READ soundEnabled WRITE setSoundEnabled NOTIFY soundEnabledChanged)
    Q_PROPERTY(bool notifyReceivedClips READ notifyReceivedClips WRITE setNotifyReceivedClips NOTIFY
                   notifyReceivedClipsChanged)
    Q_PROPERTY(qint64 maxImageBytes READ maxImageBytes WRITE setMaxImageBytes NOTIFY maxImageBytesChanged)
    Q_PROPERTY(qint64 maxClipBytes READ maxClipBytes WRITE setMaxClipBytes NOTIFY maxClipBytesChanged)
    Q_PROPERTY(qint64 listenPort READ listenPort WRITE setListenPort NOTIFY listenPortChanged)
    Q_PROPERTY(bool clearHistoryOnQuit READ clearHistoryOnQuit WRITE setClearHistoryOnQuit NOTIFY
                   clearHistoryOnQuitChanged)
    Q_PROPERTY(bool pauseOnBattery READ pauseOnBattery WRITE setPauseOnBattery NOTIFY pauseOnBatteryChanged)
    Q_PROPERTY(bool autoSyncNewDevices READ autoSyncNewDevices WRITE setAutoSyncNewDevices NOTIFY
                   autoSyncNewDevicesChanged)
    Q_PROPERTY(bool isPausedForBattery READ isPausedForBattery NOTIFY isPausedForBatteryChanged)

public:
    explicit PastiqCoordinator(CoordinatorServices services, QObject* parent = nullptr);
    ~PastiqCoordinator() override;

    void start();
    // Stops every activity and saves or deletes the history. Runs once.
    void prepareForTermination();
    // What quitting does with the history, at once: written, or deleted with clearHistoryOnQuit. For
    // an end that leaves no time for prepareForTermination().
    void saveHistoryForQuit();
    // Everything a person can set back to its default, as one action: the settings a reset takes back,
    // the window application's own switches (when it runs: appSettings) and the shortcuts.
    void resetEverything(AppSettingsStore* appSettings) override;

    void whenChanged(CoreChange change, const QObject* context, std::function<void()> slot,
                     Qt::ConnectionType type = Qt::AutoConnection) override;
    void whenPairingSettles(
        const QObject* context,
        std::function<void(const QString& deviceID, const QString& text, bool paired)> slot) override;

    // Settings: every assignment runs its change behaviour.
    bool syncEnabled() const override { return settings_.syncEnabled; }
    void setSyncEnabled(bool value) override;
    bool imageSyncEnabled() const override { return settings_.imageSyncEnabled; }
    void setImageSyncEnabled(bool value) override;
    bool syncScreenshotFiles() const override { return settings_.syncScreenshotFiles; }
    void setSyncScreenshotFiles(bool value) override;
    bool saveReceivedItemsToDiskEnabled() const { return settings_.saveReceivedItemsToDiskEnabled; }
    void setSaveReceivedItemsToDiskEnabled(bool value);
    bool saveReceivedImagesToDisk() const { return settings_.saveReceivedImagesToDisk; }
    void setSaveReceivedImagesToDisk(bool value);
    bool saveReceivedTextToDisk() const { return settings_.saveReceivedTextToDisk; }
    void setSaveReceivedTextToDisk(bool value);
    bool saveReceivedFilesToDisk() const { return settings_.saveReceivedFilesToDisk; }
    void setSaveReceivedFilesToDisk(bool value);
    bool requireDeviceApproval() const override { return settings_.requireDeviceApproval; }
    void setRequireDeviceApproval(bool value) override;
    bool applyAppPoliciesToIncomingItems() const { return settings_.applyAppPoliciesToIncomingItems; }
    void setApplyAppPoliciesToIncomingItems(bool value);
    bool blockPasswordManagerClips() const override { return settings_.blockPasswordManagerClips; }
    void setBlockPasswordManagerClips(bool value) override;
    bool settingsPresented() const override { return settings_.settingsPresented; }
    void setSettingsPresented(bool value) override;
    bool spotlightPresented() const override { return settings_.spotlightPresented; }
    void setSpotlightPresented(bool value) override;
    AppearancePreference appearancePreference() const override { return settings_.appearancePreference; }
    void setAppearancePreference(AppearancePreference value) override;
    int historyLimit() const override { return settings_.historyLimit; }
    void setHistoryLimit(int value) override;
    bool soundEnabled() const override { return settings_.soundEnabled; }
    void setSoundEnabled(bool value) override;
    // A desktop notification for each clip from another computer while the window is closed.
    bool notifyReceivedClips() const override { return settings_.notifyReceivedClips; }
    void setNotifyReceivedClips(bool value) override;
    // The window application says whether its main window shows (none: never).
    void setMainWindowShown(bool shown) { mainWindowShown_ = shown; }
    qint64 maxImageBytes() const override { return settings_.maxImageBytes; }
    void setMaxImageBytes(qint64 value) override;
    // The largest clip this computer keeps at all (0 or less: no limit); the image limit above is only
    // for sending.
    qint64 maxClipBytes() const { return settings_.maxClipBytes; }
    void setMaxClipBytes(qint64 value);
    // The fixed port the next start listens on (0: any free port).
    qint64 listenPort() const override { return settings_.listenPort; }
    void setListenPort(qint64 value) override;
    bool clearHistoryOnQuit() const override { return settings_.clearHistoryOnQuit; }
    void setClearHistoryOnQuit(bool value) override;
    bool pauseOnBattery() const override { return settings_.pauseOnBattery; }
    void setPauseOnBattery(bool value) override;
    bool autoSyncNewDevices() const override { return settings_.autoSyncNewDevices; }
    void setAutoSyncNewDevices(bool value) override;
    std::optional<Timestamp> temporarySyncUntil() const { return settings_.temporarySyncUntil; }
    void setTemporarySyncUntil(std::optional<Timestamp> value);
    const QString& savedItemsBaseDirectoryPath() const { return settings_.savedItemsBaseDirectoryPath; }
    void setSavedItemsBaseDirectoryPath(const QString& value);

    // State shown to views.
    const QString& localDeviceName() const override { return identity_.localDeviceName; }
    const QString& statusText() const { return statusText_; }
    // How many status lines were told so far, the same text again included: whether an action told
    // one (the notification comes only for a changed text).
    quint64 statusReports() const { return statusReports_; }
    const QList<ClipboardHistoryItem>& clipboardHistory() const override { return history_.items; }
    // Rises with every change of clipboardHistory, so derived views know when to look again.
    quint64 historyRevision() const override { return history_.revision; }
    // The time on the coordinator's clock (virtual in tests), for texts like "5m ago".
    Timestamp currentTime() const override { return services_.clock.now(); }
    std::optional<ColorScheme> effectiveColorScheme() const { return effectiveColorScheme_; }
    const QString& frontmostApplicationName() const { return frontmostApplicationName_; }
    // The application "add current app" excludes: the last one in front that is not our own window
    // (told with frontmostApplicationNameChanged).
    QString applicationToExcludeName() const override { return applicationName(lastOtherFrontmost_); }
    bool isPausedForBattery() const { return isPausedForBattery_; }

    // Identity and transport.
    const QString& deviceID() const { return identity_.deviceID; }
    TransportSession* session() const { return peers_->session(); }
    bool isPreparingForTermination() const { return isPreparingForTermination_; }
    // What cannot be saved right now, a line each; empty while every write succeeds.
    QStringList storageProblems() const;
    // PNGs: a view decodes what it shows, off its render thread; the history holds only the bytes.
    const QHash<QString, QByteArray>& imageThumbnailByFingerprint() const override {
        return history_.thumbnails;
    }
    // A view asks for the thumbnail of a clip it shows. Clips loaded at start have none until one is
    // asked for: it is made from the stored bytes on a worker. `done` gets the PNG bytes, or nothing for
    // a clip that is gone or holds no image.
    void requestThumbnail(const QString& fingerprint, std::function<void(QByteArray)> done) override;
    const QList<AppExclusion>& excludedApplications() const override {
        return exclusions_.excludedApplications;
    }

    static constexpr qint64 maxInlineAttachmentBytes = 8388608;
    static constexpr qint64 defaultMaxClipBytes = settings::maxClipBytes.fallback;
    static constexpr double clipboardPollInterval = 0.3;

    // Export and import: the whole history as one history document (the history file's JSON form),
    // written to or read from an open file, which they take and close. Both run off the main thread;
    // done learns what they came to (the status line says the same).
    void exportHistory(int fileDescriptor, std::function<void(const Outcome&)> done);
    void importHistory(int fileDescriptor, std::function<void(const Outcome&)> done);

    // The whole clip of a history item. Items keep their large bytes in the history store: those are
    // read off the main thread, and done runs later; a clip the summary holds whole is given at once.
    // done gets nothing when the item is gone or its bytes cannot be read.
    void loadPayload(const QUuid& id, std::function<void(std::optional<ClipboardPayload>)> done) override;
    // done, when given, runs once the restore is over (its bytes may have to be read first): done
    // when the clip is on the clipboard now (not when the item or its bytes are gone).
    void restoreHistoryItem(const QUuid& id, std::function<void(const Outcome&)> done = {}) override;
    // The same without its formatted forms: only the plain text goes on the clipboard (and to the
    // other computers).
    void restoreHistoryItemAsPlainText(const QUuid& id,
                                       std::function<void(const Outcome&)> done = {}) override;
    // Not done when there was no such item.
    Deletion deleteHistoryItem(const QUuid& id) override;
    // The deleted clip back in the history, with its pin. Not done when it cannot come back: copied
    // again meanwhile (then only its pin returns) or its bytes are gone with the whole history.
    Outcome undeleteHistoryItem(const DeletedClip& clip) override;
    // The pin changes where the person sees it: the status line is left alone.
    Outcome togglePin(const ClipboardHistoryItem& item) override;

    // Privacy and exclusions.
    void addFrontmostApplicationToExclusions() override;
    void removeExcludedApplication(const AppExclusion& app) override;

    // Shortcuts and paste.
    const QMap<QString, HotkeyBinding>& hotkeyBindings() const override { return hotkeyBindings_; }
    // false, with the old binding kept, when the system refuses the chord (another program holds it).
    bool setHotkey(const QString& id, const HotkeyBinding& binding) override;
    // The shortcut whose binding is that chord, if one is.
    std::optional<QString> hotkeyUsing(const HotkeyBinding& chord) const override;
    // The shortcut's chord could not be had: another program (often the window manager) holds it.
    bool isHotkeyTaken(const QString& id) const override { return takenHotkeys_.contains(id); }
    // This desktop gives keys only to commands bound in its own settings: no shortcut of ours is
    // active, and desktopBindingPlace says where to bind them (empty otherwise).
    bool hotkeysBoundByDesktop() const override { return hotkeysBoundByDesktop_; }
    QString desktopBindingPlace() const override;
    // What the shortcut id does when pressed, done now; false for an unknown id.
    bool runShortcut(const QString& id);
    void resetHotkeys() override;
    // While a new chord is being pressed: the current ones must not fire, so pressing one records it.
    void pauseHotkeys() override;
    void resumeHotkeys() override;
    // Puts the clip on the clipboard as restoring does, then types Ctrl+V into the window in front.
    void pasteHistoryItem(const QUuid& id) override;
    // Asks the window, if there is one, to come forward.
    void showMainWindow() override;
    // The system symbol of the tray picture for the newest clip and the connections now.
    QString menuBarSymbolName() const override;
    // A status line from the window application (the shell's own news, such as a missing tray).
    void reportStatus(const QString& text) override;

    // The other computers: the table the views show, trust, discovery, sending and receiving.
    const PeerDirectory& peerDirectory() const override { return peers_->directory(); }
    const QList<PeerDeviceState>& peerDevices() const override { return peers_->directory().peerDevices(); }
    std::optional<PeerDeviceState> peerState(const QString& deviceID) const override {
        return peers_->directory().peerState(deviceID);
    }
    PeerCertificateView certificateView(const QString& deviceID) const override {
        return peers_->directory().certificateView(deviceID);
    }
    // Each says what it came to, and the status line says the same.
    Outcome trustPeer(const QString& deviceID) { return report(peers_->trustPeer(deviceID)); }
    Outcome blockPeer(const QString& deviceID) override { return report(peers_->blockPeer(deviceID)); }
    Outcome unblockPeer(const QString& deviceID) override { return report(peers_->unblockPeer(deviceID)); }
    Outcome unpairPeer(const QString& deviceID) override { return report(peers_->unpairPeer(deviceID)); }
    Outcome renamePeer(const QString& deviceID, const QString& label) override {
        return report(peers_->renamePeer(deviceID, label));
    }
    // Pairing both sides agree to: asking a computer, and answering one that asks.
    Outcome requestPairing(const QString& deviceID) override {
        return report(peers_->requestPairing(deviceID));
    }
    Outcome answerPairing(const QString& deviceID, bool accept, const QString& requestID = {}) override {
        return report(peers_->answerPairing(deviceID, accept, requestID));
    }
    void addComputerAt(const QString& address, std::function<void(const Outcome&)> settled = {}) override {
        peers_->addComputerAt(address, std::move(settled));
    }
    QList<PairingRequest> receivedPairingRequests() const override {
        return peers_->receivedPairingRequests();
    }
    bool awaitsPairingAnswer(const QString& deviceID) const override {
        return peers_->awaitsPairingAnswer(deviceID);
    }
    bool asksToPair(const QString& deviceID) const override { return peers_->asksToPair(deviceID); }
    Outcome setAutoSyncEnabled(bool enabled, const QString& deviceID) override {
        return report(peers_->setAutoSyncEnabled(enabled, deviceID));
    }
    void workspaceDidWake() { peers_->workspaceDidWake(); }
    void workspaceScreensDidWake() { peers_->workspaceScreensDidWake(); }

    // settled, when given, learns what became of the clip once that is known (the status line says it
    // in words): sent, held back by the sensitive-content guard, or not sent (also when there is
    // nothing to send, nobody to send to, or the item is gone).
    void sendCurrentClipboard(const QString& deviceID, std::function<void(SendResult)> settled = {}) override;
    // Every auto-sync computer, as one action: the clip is read, guarded and recorded once.
    void sendCurrentClipboardToAllDevices(std::function<void(SendResult)> settled = {});
    // A history item sent by hand to one device, after the sensitive-content guard allows it.
    void sendHistoryItem(const QUuid& historyItemID, const QString& deviceID,
                         std::function<void(SendResult)> settled = {}) override;

Q_SIGNALS:
    void syncEnabledChanged();
    void imageSyncEnabledChanged();
    void syncScreenshotFilesChanged();
    void saveReceivedItemsToDiskEnabledChanged();
    void saveReceivedImagesToDiskChanged();
    void saveReceivedTextToDiskChanged();
    void saveReceivedFilesToDiskChanged();
    void requireDeviceApprovalChanged();
    void applyAppPoliciesToIncomingItemsChanged();
    void blockPasswordManagerClipsChanged();
    void settingsPresentedChanged();
    void spotlightPresentedChanged();
    void appearancePreferenceChanged();
    void effectiveColorSchemeChanged();
    void statusTextChanged();
    void clipboardHistoryChanged();
    void peerDevicesChanged();
    void imageThumbnailByFingerprintChanged();
    void excludedApplicationsChanged();
    void savedItemsBaseDirectoryPathChanged();
    void frontmostApplicationNameChanged();
    void historyLimitChanged();
    void soundEnabledChanged();
    void notifyReceivedClipsChanged();
    void maxImageBytesChanged();
    void maxClipBytesChanged();
    void listenPortChanged();
    void clearHistoryOnQuitChanged();
    void pauseOnBatteryChanged();
    void autoSyncNewDevicesChanged();
    void isPausedForBatteryChanged();
    void hotkeyBindingsChanged();
    void mainWindowRequested();
    void pairingRequestsChanged();
    // A request this computer sent ended; text says how.
    void pairingSettled(const QString& deviceID, const QString& text, bool paired);

private:
    // What tests drive and look at inside (tests/support/CoordinatorProbe.h).
    friend class test::CoordinatorProbe;

    void resetAllSettings();
    void saveStringSet(const QSet<QString>& set, const QString& key);
    QSet<QString> connectedDeviceIDs() const { return peers_->directory().connectedDeviceIDs(); }
    QList<QString> autoSyncPeerDeviceIDs() const { return peers_->directory().autoSyncPeerDeviceIDs(); }
    // Capture.
    void startClipboardMonitor();
    // Reads the change off the main thread; the clip is taken in once read, in the order of the changes.
    // True when there was a change to read.
    bool consumeClipboardChange(const QString& localSource, const QString& imagePausedStatus,
                                const QString& syncOffStatus);
    // Reads of the clipboard not taken in yet.
    std::size_t pendingClipboardReads() const { return tasks_.clipboardReads.pending(); }
    qint64 lastObservedChangeCount() const { return capture_.lastObservedChangeCount; }
    const std::optional<ClipboardPayload>& lastKnownPayload() const { return capture_.lastKnownPayload; }
    bool isClipboardMonitorRunning() const { return tasks_.clipboardTask.isPending(); }
    // Every write of ours goes through here: the count it leaves behind is remembered, so the write is
    // not captured as a copy of the user's. A clip's files are looked up on this computer's disk only
    // when it was copied here: the history says where a clip it holds came from.
    void writeToPasteboard(const ClipboardPayload& payload);
    void writeToPasteboard(const ClipboardPayload& payload, ClipboardPayloadWriter::ClipOrigin origin);
    // digest: the payload's, when already worked out (it costs a pass over the whole clip);
    // notSentReason: why it will not go to the other computers, when that is known already.
    ClipboardHistoryItem recordHistory(const ClipboardPayload& payload, const QString& source,
                                       const QString& senderName, Timestamp date, bool deliveredRemotely,
                                       const std::optional<ClipDigest>& digest = std::nullopt,
                                       std::optional<QString> notSentReason = std::nullopt);
    std::optional<ClipboardHistoryItem> latestClipboardItem() const;
    bool isHistoryWriteScheduled() const { return tasks_.historyPersistTask.isPending(); }
    bool isThumbnailPending(const QString& fingerprint) const {
        return tasks_.thumbnailTasksByFingerprint.contains(fingerprint);
    }
    // Privacy.
    std::optional<QString> outgoingSuppressionMessage(const ClipboardPayload& payload,
                                                      bool markedSecret = false) const;
    std::optional<QString> incomingSuppressionMessage(const ClipboardPayload& payload,
                                                      const QString& senderName) const;
    bool guardSensitivePayload(const ClipboardPayload& payload, SensitiveAction action);
    // With the payload's decision made elsewhere (and its fingerprint, when known).
    bool guardSensitivePayload(const ClipboardPayload& payload, SensitiveAction action,
                               const SensitiveContentPolicy::Decision& decision,
                               const QString& fingerprint) override;
    const std::optional<SensitiveContentApproval>& sensitiveContentApproval() const {
        return sensitiveContentApproval_;
    }
    bool isRunningOnBattery();
    // Received clips and receipts.
    void updateReceipt(const QUuid& historyItemID, const QString& deviceID, const QString& deviceName,
                       DeliveryState state, Timestamp date) override;
    void applyIncomingClipboardMessage(const ClipboardMessage& message, const QString& statusPrefix,
                                       const std::optional<ClipDigest>& digest = std::nullopt);

    // The steps of the activities, for the coordinator's own source files.
    void updateEffectiveColorScheme();
    void playSelectionSound();
    // markedSecret: the clipboard marked the content as a password manager's secret.
    bool shouldSuppressSync(const ClipboardPayload& payload, bool markedSecret = false);
    // Staged files stay while their clip is in the history or on the clipboard.
    void releaseStagedFiles();
    const QSet<QString>& historyFingerprints();
    const FileStaging& fileStaging() const { return *staging_; }
    // History.
    void loadPersistedHistory();
    void writeHistory(const QList<ClipboardHistoryItem>& items);
    void deletePersistedHistory();
    void sortAndTrimHistory();
    // The list as given, ordered and trimmed, published once, and written soon.
    void commitHistory(QList<ClipboardHistoryItem> items);
    void scheduleHistoryPersist();
    void pruneThumbnailStateToCurrentHistory();
    void scheduleThumbnailGenerationIfNeeded(const ClipboardHistoryItem& item);
    void answerThumbnailWaiters(const QString& fingerprint, const QByteArray& thumbnail);
    void markHistoryItemCopied(const QUuid& id);
    void persistExcludedApplications();
    // Sync window and power.
    void scheduleSyncExpirationTask();
    void updatePowerMonitoring();
    void stopPowerMonitoring();
    void recomputeBatteryPause();
    // Screenshots.
    void updateScreenshotWatcher();
    void stopScreenshotWatcher();
    // Reads and decodes the file on the executor; screenshots are taken in the order they came.
    void ingestScreenshotFile(const QString& path);
    // Received items on disk.
    SaveReceivedPayloadResult saveReceivedPayloadToDiskIfNeeded(const ClipboardPayload& payload,
                                                                Timestamp date);
    void setupHotkeys();
    void unregisterHotkeys();
    void pasteLatestClip();
    // Ctrl+V into the window in front; says to press it where it cannot be typed here.
    void typePaste();
    void markReceiptsPending(const QUuid& historyItemID,
                             const QList<QPair<QString, QString>>& targets) override;
    void noteNotSent(const QUuid& historyItemID, const QString& reason, bool likelySecret) override;

    void sendCurrentClipboardTo(const QList<QString>& deviceIDs, std::function<void(SendResult)> settled);
    // What peer sync asks of the rest of the program.
    bool mayRunServices() const override;
    bool awaitsReceiptFrom(const QUuid& itemID, const QString& deviceID) const override;
    std::optional<QPair<ClipboardPayload, std::optional<QUuid>>> clipForNewConnection() const override;
    bool refusesIncoming(const ClipboardMessage& message) override;
    void applyReceivedClip(const ClipboardMessage& message, const std::optional<ClipDigest>& digest,
                           bool toClipboard) override;
    std::optional<Timestamp> currentClipCopiedAt() const override;
    void peerTableChanged() override { Q_EMIT peerDevicesChanged(); }
    void pairingRequestsDidChange() override;
    void pairingDidSettle(const QString& deviceID, const QString& text, bool paired) override;
    // A pairing request's notification was answered.
    void takeNotificationAction(const QString& key, const QString& action);
    // Their buttons would answer nothing once this is gone.
    void withdrawPairingNotifications();

    std::function<void()> hotkeyAction(const QString& id);
    void setStatusText(const QString& text);
    // The status line says what an action came to; the outcome goes back to its caller.
    Outcome report(Outcome outcome) {
        setStatusText(outcome.message);
        return outcome;
    }
    void setFrontmostApplicationName(const QString& name);
    void noteFrontmostApplication(const FrontmostApplicationInfo& app);
    static QString applicationName(const FrontmostApplicationInfo& app) {
        return app.name.value_or(QStringLiteral("Unknown App"));
    }
    // A new list, published; the store is handed the whole of it with the next write.
    void setClipboardHistory(QList<ClipboardHistoryItem> items);
    // The list published as it is, its change already told to the store.
    void publishHistory(QList<ClipboardHistoryItem> items);
    // Not done when the item is gone or its bytes could not be read (said in the status).
    void restoreHistoryItem(const QUuid& id, bool plainText, std::function<void(const Outcome&)> done);
    Outcome restoreLoadedItem(const QUuid& id, const std::optional<ClipboardPayload>& payload);
    // The clips an import read, merged into the history as it is now; its status line, or nothing
    // when the document was not a history.
    std::optional<QString> mergeImport(HistoryImportJob& job);
    // Storage: the outcome of each write, and trying again after a failure.
    void persistHistoryNow();
    void takeHistoryWriteResult(quint64 sequence, const HistoryWriteResult& result);
    void noteStorageOutcome(StoredData what, const std::optional<StorageFailure>& failure);
    void watchSettingsWrites();
    static double storageRetryDelay(int failures);
    void reportLoadDamage();
    // Lets go of a large clip on a worker: freeing hundreds of megabytes keeps the kernel busy for
    // tens of milliseconds, too long for this thread. A small one goes here and now.
    void releaseElsewhere(std::optional<ClipboardPayload> payload);
    void loadSettings();
    // The stored settings of SettingsTable.h with their fields and setters (CoordinatorSettings.cpp).
    static auto settingBindings();
    void loadStoredSettings();
    void turnOffExpiredSyncWindow();
    using ClipboardRead = coordinator_state::ClipboardRead;
    // Reads the clipboard on the executor; take gets the result here, in the order reads were asked for.
    // inspect: also decides whether it looks like a secret.
    void readClipboard(const FrontmostApplicationInfo& frontmost, bool inspect,
                       std::function<void(const ClipboardRead&)> take);
    void takeCopiedClip(const ClipboardRead& read, const QString& localSource,
                        const QString& imagePausedStatus, const QString& syncOffStatus);
    void takeCurrentClip(const ClipboardRead& read);
    // A read that is current, not replaced by a write of ours since it began, becomes the known clip.
    bool takeAsCurrent(const ClipboardRead& read);
    // A callback that does nothing once the coordinator is gone.
    std::function<void()> weakly(std::function<void()> work);

    using Settings = coordinator_state::Settings;
    using Identity = coordinator_state::Identity;
    using HistoryState = coordinator_state::HistoryState;
    using CaptureState = coordinator_state::CaptureState;
    using ExclusionState = coordinator_state::ExclusionState;
    using Tasks = coordinator_state::Tasks;
    using StorageState = coordinator_state::StorageState;

    CoordinatorServices services_;
    Settings settings_;
    StorageState storage_;
    Identity identity_;
    HistoryState history_;
    CaptureState capture_;
    std::unique_ptr<PeerSync> peers_;
    bool mainWindowShown_ = false;
    QHash<QString, QString> pairingNotifications_;  // device id -> the request its notification shows
    ExclusionState exclusions_;
    Tasks tasks_{services_.executor};
    QString statusText_ = tr("Starting...");
    quint64 statusReports_ = 0;
    QString frontmostApplicationName_;
    FrontmostApplicationInfo lastOtherFrontmost_;  // the last application in front that is not us
    std::optional<ColorScheme> effectiveColorScheme_;
    bool isPausedForBattery_ = false;
    bool isMonitoringPower_ = false;
    QMap<QString, HotkeyBinding> hotkeyBindings_;
    QSet<QString> takenHotkeys_;
    // Registers id's binding and notes whether the chord could be had.
    void registerHotkeyNoting(const QString& id, const HotkeyBinding& binding);
    void tellDesktopShortcutsOnce(const QString& place);
    bool hotkeysBoundByDesktop_ = false;
    std::unique_ptr<GlobalHotkeyManager> hotkeyManager_;
    bool hotkeysPaused_ = false;
    std::unique_ptr<ScreenshotSource> screenshotWatcher_;
    std::unique_ptr<FileStaging> staging_;
    struct LoadedScreenshot;
    void takeScreenshot(const LoadedScreenshot& loaded);
    std::optional<SensitiveContentApproval> sensitiveContentApproval_;
    std::shared_ptr<HistoryStore> historyStore_;
    bool isPreparingForTermination_ = false;
};

}  // namespace pastiq
