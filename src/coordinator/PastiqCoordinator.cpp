// SPDX-License-Identifier: GPL-3.0-or-later
#include "coordinator/PastiqCoordinator.h"

#include "coordinator/GlobalHotkeyManager.h"
#include "platform/ScreenshotSource.h"

#include <simdjson.h>
#include <QDir>
#include <QPointer>

#include "coordinator/SettingsTable.h"
#include "model/JsonReader.h"
#include "pasteboard/ClipboardPayloadReader.h"
#include "pasteboard/FileStaging.h"
#include "peers/DeviceIdentity.h"
#include "platform/DefaultsStore.h"
#include "platform/Pasteboard.h"
#include "platform/SystemServices.h"
#include "storage/HistoryStore.h"

namespace pastiq {
namespace {

// A missing host name becomes an empty string, so a name that is absent, empty or all whitespace
// ends in the same fallback. The result is never blank unless a translation of the fallback is.
QString computeLocalDeviceName(SystemServices& system) {
    const QString trimmed = system.localizedHostName().value_or(QString()).trimmed();
    return trimmed.isEmpty() ? PastiqCoordinator::tr("This computer") : trimmed;
}

}  // namespace

// Builds everything in dependency order but starts no peer services and no clipboard monitor;
// start() does that. services_ is declared before staging_ and historyStore_, so both initialisers
// can read it after the move. peers_ stays null until well into the body, so nothing that reaches
// the peer directory, such as connectedDeviceIDs(), may be called earlier.
PastiqCoordinator::PastiqCoordinator(CoordinatorServices services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      staging_(std::make_unique<FileStaging>(services_.temporaryFolder + QStringLiteral("/pastiq-staging"))),
      historyStore_(services_.historyStore) {
    watchSettingsWrites();
    // Files staged by an earlier run are on nobody's clipboard now.
    staging_->removeAll();
    // From here on each published history list also triggers a pass over the staged files, so this
    // must stay after the clean-up of the earlier run's files.
    connect(this, &PastiqCoordinator::clipboardHistoryChanged, this, &PastiqCoordinator::releaseStagedFiles);
    DefaultsStore& defaults = services_.defaults;
    // 1-3: defaults first, then the stored values of the settings.
    settings_.savedItemsBaseDirectoryPath = services_.homeFolder + QStringLiteral("/Pastiq");
    loadStoredSettings();

    // 4-7: identity and the frontmost application.
    identity_.localDeviceName = computeLocalDeviceName(services_.system);
    const auto appearance = defaults.string(QString::fromLatin1(settings::appearancePreference));
    settings_.appearancePreference =
        appearancePreferenceFromRawValue(appearance ? appearance->toStdString() : std::string());
    // Asked for once and used twice: for the application names below and as the origin of the
    // startup clipboard read, so both speak of the same application.
    const FrontmostApplicationInfo frontmost = services_.system.frontmostApplicationInfo();
    identity_.deviceID = loadOrCreateDeviceID(defaults);
    identity_.peerID = services_.transport.makeLocalPeer(sanitizedPeerName(identity_.localDeviceName));

    // 8: the remaining stored settings and sets.
    loadSettings();

    // 9-13.
    if (!frontmost.ownWindow) {
        // Without a bundle identifier there is nothing to exclude by, so only the shown name is
        // set. The fields are assigned directly, without a change signal.
        if (frontmost.bundleID) {
            lastOtherFrontmost_ = frontmost;
        }
        frontmostApplicationName_ = applicationName(frontmost);
    }
    // The clip already present is handled by the startup read below, so its count is the starting
    // point for noticing later changes.
    capture_.lastObservedChangeCount = services_.pasteboard.changeCount();
    // A sorted list derived from the map, so it has to follow loadSettings().
    exclusions_.excludedApplications = AppSourcePrivacyPolicy::sortedExclusions(exclusions_.excludedAppMap);

    // 14: the other computers, with the one transport session.
    peers_ = std::make_unique<PeerSync>(
        PeerSyncServices{services_.clock, services_.scheduler, services_.executor, services_.transport,
                         services_.defaults},
        PeerIdentity{identity_.deviceID, identity_.localDeviceName, identity_.peerID, identity_.serviceType},
        static_cast<PeerSyncPort&>(*this));
    // Trust and approval rules are in place before start() can bring the peer services up.
    peers_->directory().trustStore = DeviceTrustStore::load(defaults);
    peers_->directory().options = {settings_.requireDeviceApproval, settings_.autoSyncNewDevices};
    peers_->setMaxImageBytes(settings_.maxImageBytes);
    services_.system.setNotificationActionHandler(
        [this](const QString& key, const QString& action) { takeNotificationAction(key, action); });

    // 15-18.
    updateEffectiveColorScheme();
    loadPersistedHistory();
    turnOffExpiredSyncWindow();
    // The clip on the clipboard now is read like any copy, off the main thread, and recorded once read.
    capture_.startupReadPending = true;
    // The false asks for no secret check with this read. start() may run before it finishes; it
    // then sees startupReadPending and leaves recording the clip to takeCurrentClip().
    readClipboard(frontmost, false, [this](const ClipboardRead& read) { takeCurrentClip(read); });

    // 19-21: wake notifications reach us through the app's platform sources; power and shortcuts here.
    updatePowerMonitoring();
    setupHotkeys();
}

// The defaults store is only referenced here and can outlive this object, so its observer has to
// go. It goes last, after the termination steps; those return at once if they already ran.
PastiqCoordinator::~PastiqCoordinator() {
    prepareForTermination();
    services_.defaults.setWriteObserver({});
}

// Fills fields directly, so no setter's change behaviour runs while loading. A missing folder path
// keeps the default the constructor set, whereas a missing sync deadline clears the field.
void PastiqCoordinator::loadSettings() {
    const DefaultsStore& d = services_.defaults;
    if (const auto path = d.string(QString::fromLatin1(settings::savedItemsBaseDirectoryPath))) {
        settings_.savedItemsBaseDirectoryPath = *path;
    }
    settings_.temporarySyncUntil = d.date(QString::fromLatin1(settings::temporarySyncUntil));
    history_.pinnedFingerprints = loadStringSet(d, QStringLiteral("pinned-fingerprints"));
    history_.favoriteFingerprints = loadStringSet(d, QStringLiteral("favorite-fingerprints"));
    exclusions_.excludedAppMap = loadStringDictionary(d, QStringLiteral("excluded-app-map"));
}

// The deadline itself counts as expired: with a deadline of 1000, sync stays on at 999 and goes
// off at 1000. Once the deadline is cleared, a later call does nothing, so sync switched on again
// by hand is not undone. Both the constructor and start() call this, since time may pass between
// them.
void PastiqCoordinator::turnOffExpiredSyncWindow() {
    if (settings_.temporarySyncUntil && *settings_.temporarySyncUntil <= services_.clock.now()) {
        setTemporarySyncUntil(std::nullopt);
        setSyncEnabled(false);
    }
}

void PastiqCoordinator::start() {
    turnOffExpiredSyncWindow();
    if (capture_.lastKnownPayload && !capture_.startupReadPending) {
        // The stored digest is preferred because working one out costs a pass over the whole clip.
        const ClipDigest digest =
            capture_.lastKnownDigest ? *capture_.lastKnownDigest : digestOf(*capture_.lastKnownPayload);
        const QString& fingerprint = digest.fingerprint;
        const bool known =
            std::any_of(history_.items.cbegin(), history_.items.cend(),
                        [&](const ClipboardHistoryItem& i) { return i.fingerprint == fingerprint; });
        // A clip already in the loaded history is not recorded twice. The suppression check runs
        // only for an unknown clip, and a suppressed one stays out of the history.
        if (!known && !shouldSuppressSync(*capture_.lastKnownPayload, capture_.lastReadMarkedSecret)) {
            recordHistory(*capture_.lastKnownPayload, QStringLiteral("Current clipboard on this computer"),
                          identity_.localDeviceName, services_.clock.now(), false, digest);
        }
    }
    // Only the services depend on the sync setting; the connectivity loops below start either way.
    if (settings_.syncEnabled) {
        peers_->startServices();
    }
    startClipboardMonitor();
    peers_->startConnectivityLoops();
    scheduleSyncExpirationTask();
    updateScreenshotWatcher();
    // What went wrong with the stored data outlasts the ready line.
    if (const QStringList problems = storageProblems(); !problems.isEmpty()) {
        // The first matching case wins, and only the first problem is shown even when several are
        // listed.
        setStatusText(problems.front());
    } else if (storage_.loadDamage) {
        setStatusText(*storage_.loadDamage);
    } else if (!settings_.syncEnabled) {
        setStatusText(tr("Sync is off."));
    } else if (!connectedDeviceIDs().isEmpty()) {
        setStatusText(tr("Ready."));
    } else {
        setStatusText(tr("Approve a nearby computer or keep syncing locally."));
    }
}

// Works from the outside in: handlers that could bring new work are detached first, then running
// tasks are dropped, then receipts are settled, the history is saved and the peers are shut down.
// The flag is set before any of it, so the destructor's call after an explicit one returns at
// once.
void PastiqCoordinator::prepareForTermination() {
    if (isPreparingForTermination_) {
        return;
    }
    isPreparingForTermination_ = true;
    services_.pasteboard.setChangeHandler({});
    services_.system.followFrontmostApplication({});
    services_.system.setNotificationActionHandler({});
    withdrawPairingNotifications();
    // Reads and sends under way are dropped: nothing more is taken in or sent.
    tasks_.clipboardReads.clear();
    tasks_.screenshotLoads.clear();
    tasks_.clipboardTask.cancel();
    tasks_.clipboardTask = {};
    ++tasks_.clipboardLoopGeneration;
    stopScreenshotWatcher();
    tasks_.syncExpirationTask.cancel();
    tasks_.syncExpirationTask = {};
    for (TaskHandle& task : tasks_.thumbnailTasksByFingerprint) {
        task.cancel();
    }
    tasks_.thumbnailTasksByFingerprint.clear();
    // keys() returns a separate list, so the loop is unaffected if answering a waiter changes the
    // table. Each waiter gets empty bytes, meaning no thumbnail, instead of being left without an
    // answer.
    for (const QString& fingerprint : tasks_.thumbnailWaitersByFingerprint.keys()) {
        answerThumbnailWaiters(fingerprint, {});
    }
    tasks_.clearCopiedStateTask.cancel();
    tasks_.clearCopiedStateTask = {};
    storage_.settingsRetryTask.cancel();
    stopPowerMonitoring();
    unregisterHotkeys();
    // Receipts of clips that will never go now are failed before the history is written.
    peers_->giveUpAllWaiting();
    saveHistoryForQuit();
    peers_->prepareForTermination();
}

// The delayed write is cancelled first, so it cannot follow the deletion and bring the history
// back, or repeat the write made here.
void PastiqCoordinator::saveHistoryForQuit() {
    tasks_.historyPersistTask.cancel();
    if (settings_.clearHistoryOnQuit) {
        deletePersistedHistory();
    } else {
        writeHistory(history_.items);
    }
}

void PastiqCoordinator::updateEffectiveColorScheme() {
    // The namespace is spelled out because the member function of the same name would otherwise
    // hide the free one.
    const auto scheme = pastiq::effectiveColorScheme(settings_.appearancePreference);
    if (scheme != effectiveColorScheme_) {
        effectiveColorScheme_ = scheme;
        Q_EMIT effectiveColorSchemeChanged();
    }
}

void PastiqCoordinator::playSelectionSound() {
    if (!settings_.soundEnabled) {
        return;
    }
    services_.system.playSelectionSound();
}

void PastiqCoordinator::saveStringSet(const QSet<QString>& set, const QString& key) {
    saveSortedStringSet(services_.defaults, set, key);
}

// Telling "Ready." twice raises the counter by two but emits the signal once, which lets a caller
// detect a repeated report.
void PastiqCoordinator::setStatusText(const QString& text) {
    ++statusReports_;
    if (statusText_ != text) {
        statusText_ = text;
        Q_EMIT statusTextChanged();
    }
}

// Tracks two things that can differ: the name shown now, and the last application that can be
// excluded. Both are told with the same signal, so a switch to an application with another
// identifier and another name emits it twice. Going to our own window and back to the same
// application emits nothing.
void PastiqCoordinator::noteFrontmostApplication(const FrontmostApplicationInfo& app) {
    // Our own window in front is not an application to name or exclude: the one before it still is.
    if (app.ownWindow) {
        return;
    }
    // Nothing in front (between two windows) leaves the last application to exclude as it was.
    if (app.bundleID && lastOtherFrontmost_.bundleID != app.bundleID) {
        lastOtherFrontmost_ = app;
        Q_EMIT frontmostApplicationNameChanged();
    }
    setFrontmostApplicationName(applicationName(app));
}

void PastiqCoordinator::setFrontmostApplicationName(const QString& name) {
    if (frontmostApplicationName_ != name) {
        frontmostApplicationName_ = name;
        Q_EMIT frontmostApplicationNameChanged();
    }
}

void PastiqCoordinator::setClipboardHistory(QList<ClipboardHistoryItem> items) {
    // Set before publishing, because directly connected slots run inside the emit and should find
    // it already up.
    history_.toldWhole = true;
    publishHistory(std::move(items));
}

void PastiqCoordinator::publishHistory(QList<ClipboardHistoryItem> items) {
    history_.items = std::move(items);
    // Raised after the list is replaced and before the signal, so a slot comparing revisions sees
    // the new number together with the new items.
    ++history_.revision;
    Q_EMIT clipboardHistoryChanged();
}

namespace {

// Blocks from here up are mappings of their own (see main), whose return costs by the page.
constexpr qint64 kLargeContentBytes = qint64{4} << 20;

// Adds up text, image, inline attachments and formatted forms; an attachment without inline data
// counts as zero. Text counts two bytes a unit, so 2,097,152 units alone make 4,194,304 bytes and
// reach the limit, while one unit fewer does not.
bool holdsLargeContent(const ClipboardPayload& p) {
    qint64 bytes = (p.text ? p.text->size() * 2 : 0) + (p.imageData ? p.imageData->size() : 0);
    for (const ClipboardAttachment& a : p.attachments) {
        bytes += a.inlineData ? a.inlineData->size() : 0;
    }
    for (const ClipboardFormattedText& form : p.formattedText) {
        bytes += form.data.size();
    }
    return bytes >= kLargeContentBytes;
}

}  // namespace

// The task body is empty on purpose: the closure owns the clip, and destroying the closure frees
// it. Callers should move their copy in, since one they keep still holds the memory. An empty or
// small payload simply ends with the parameter.
void PastiqCoordinator::releaseElsewhere(std::optional<ClipboardPayload> payload) {
    if (payload && holdsLargeContent(*payload)) {
        services_.executor.run([dropped = std::move(payload)] {}, [] {});
    }
}

// QPointer turns null when the coordinator is destroyed, and it is tested when the callback runs,
// not when it is made. The test and the call are two separate steps, so the callback belongs on
// the coordinator's own thread.
std::function<void()> PastiqCoordinator::weakly(std::function<void()> work) {
    return [self = QPointer<PastiqCoordinator>(this), work = std::move(work)] {
        if (self) {
            work();
        }
    };
}

}  // namespace pastiq
