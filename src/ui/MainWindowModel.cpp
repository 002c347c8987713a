// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainWindowModel.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QVariantMap>
#include <algorithm>

#include "coordinator/ComputersPort.h"
#include "coordinator/HistoryPort.h"
#include "coordinator/ShellPort.h"
#include "model/ClipPresentation.h"
#include "model/ClipboardPayloadDisplay.h"
#include "model/DeviceSymbol.h"
#include "model/RadarDevices.h"
#include "ui/ClipDetails.h"
#include "ui/ToastCenter.h"

namespace pastiq {

namespace {

// Holds the main window's view state and turns clips, computers and settings into the values its
// QML reads. Changes reported by the core run refresh(), which rebuilds the sidebar rows; changes
// of the view go through setView(). Both end in refilter(), which pairs a shared copy of the
// history with pointers into it before announcing the new list. Commands on a clip first look its
// id up in the current history and may answer with a toast, sometimes after the port calls back.
// While the window is shown, a tick that renews itself keeps the relative times current.
template <typename Enum, std::size_t N>
std::optional<Enum> fromRaw(const QString& raw, const Enum (&cases)[N]) {
    for (const Enum value : cases) {
        // The size is passed explicitly because a string_view need not end in a null byte. The
        // match is exact and case-sensitive; a name that fits no case gives nullopt, and the
        // setters then leave the view as it was.
        if (QLatin1String(rawValue(value).data(), static_cast<qsizetype>(rawValue(value).size())) == raw) {
            return value;
        }
    }
    return std::nullopt;
}

QString rawString(std::string_view raw) {
    return QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
}

}  // namespace

// The lookup given to clipActions_ goes through item(), so an id is resolved against the history
// as it is when the lookup runs, not as it was at construction.
MainWindowModel::MainWindowModel(const Ports& ports, ToastCenter& toasts, Scheduler& scheduler,
                                 QObject* parent)
    : QObject(parent),
      history_(ports.history),
      computers_(ports.computers),
      shell_(ports.shell),
      toasts_(toasts),
      scheduler_(scheduler),
      clipActions_(ports.history, toasts, [this](const QString& id) { return item(id); }),
      pairing_(ports.computers, toasts) {
    // One handler serves all three changes, because the sidebar rows are built from the clips,
    // this computer's sync switch and the list of peers together.
    for (const CoreChange change : {CoreChange::history, CoreChange::syncEnabled, CoreChange::computers}) {
        history_.whenChanged(change, this, [this] { refresh(); });
    }
    shell_.whenChanged(CoreChange::settingsPresented, this, [this] {
        Q_EMIT settingsPresentedChanged();
        // The excluded apps sheet does not outlive the settings: when the shell reports them
        // closed, it is closed too, whoever closed them.
        if (!shell_.settingsPresented() && excludedAppsPresented_) {
            setExcludedAppsPresented(false);
        } else if (shell_.settingsPresented() && sortOpen_) {
            setSortOpen(false);  // under the sheet, out of reach
        }
    });
    // Fills the rows and the list at once, so a reader that comes before the first reported change
    // finds them ready.
    refresh();
}

MainWindowModel::~MainWindowModel() {
    // The scheduled callbacks hold a plain pointer to this model, so none may stay pending once it
    // is gone.
    clearCopied_.cancel();
    nextTick_.cancel();
}

void MainWindowModel::setWindowShown(bool shown) {
    // A repeated call must not announce anything or restart the tick.
    if (shown == windowShown_) {
        return;
    }
    windowShown_ = shown;
    Q_EMIT windowShownChanged();
    // Hiding leaves no tick pending. Showing ticks at once instead of waiting an interval, since
    // the times on screen may be as old as the last time the window was shown.
    nextTick_.cancel();
    if (shown) {
        tickTime();
    }
}

// Takes the time once, so the texts computed until the next tick are measured from the same
// moment, and then schedules its own successor. The chain ends only when nextTick_ is cancelled.
void MainWindowModel::tickTime() {
    tickedAt_ = history_.currentTime();
    ++timeTick_;
    Q_EMIT timeTickChanged();
    scheduleTick();
}

double MainWindowModel::tickInterval() const {
    const QList<ClipboardHistoryItem>& history = history_.clipboardHistory();
    // The newest clip is searched for by date, so the result does not depend on the order of the
    // history. A newest clip 59 seconds old still gives the short interval, one 60 seconds old the
    // long one, and an empty history the long one too.
    const auto newest = std::max_element(history.begin(), history.end(),
                                         [](const auto& a, const auto& b) { return a.date < b.date; });
    const bool countingSeconds = newest != history.end() && history_.currentTime() - newest->date < 60;
    return countingSeconds ? secondsRefreshSeconds : relativeTimeRefreshSeconds;
}

void MainWindowModel::scheduleTick() {
    const double interval = tickInterval();
    // The due time is kept so that refresh() can tell whether the pending tick is too far off for
    // a clip that has just arrived.
    nextTickAt_ = history_.currentTime() + interval;
    // Cancelled with the model or when the window hides, so it never outlives either.
    nextTick_ = scheduler_.schedule(interval, [this] { tickTime(); });
}

DeviceSidebar MainWindowModel::sidebar() const {
    return DeviceSidebar(computers_.localDeviceName(), computers_.syncEnabled(), computers_.peerDevices());
}

// The order matters: the device rows come first because the device filter is checked against them,
// and the filter is settled before refilter() applies it. Listeners to the list thus never see it
// narrowed to a computer that has no row.
void MainWindowModel::refresh() {
    devices_ = sidebar().devices(history_.clipboardHistory());
    // A computer unpaired or blocked (here or from the command line) takes its row, and with it the
    // only way to lift a grid limited to it.
    if (view_.deviceFilter &&
        std::none_of(devices_.cbegin(), devices_.cend(),
                     [this](const SidebarDevice& d) { return d.id == *view_.deviceFilter; })) {
        view_.deviceFilter.reset();
        Q_EMIT viewChanged();
    }
    QStringList found;
    for (const PeerDeviceState& peer : radarDevices(computers_.peerDevices())) {
        found.append(peer.id);
    }
    // The comparison includes the order, so the signal also goes out when the same computers come
    // in another order, and stays silent when only their details change.
    if (found != foundIDs_) {
        foundIDs_ = found;
        Q_EMIT foundComputerIDsChanged();
    }
    Q_EMIT derivedChanged();
    Q_EMIT selectionChanged();
    refilter();
    // A new clip counts seconds from now on: no waiting out a half-minute tick for it.
    if (windowShown_ && nextTickAt_ - history_.currentTime() > secondsRefreshSeconds &&
        tickInterval() == secondsRefreshSeconds) {
        nextTick_.cancel();
        scheduleTick();
    }
}

// Rebuilds the filtered list from the current history and view. The pointers in filtered_ point
// into shown_, so the two are replaced together, and itemsChanged goes out only when they match
// again. A listener that keeps the pointers has to hold its own shared copy of shown_, as
// ClipListModel does.
void MainWindowModel::refilter() {
    const DeviceSidebar rows = sidebar();
    // This shares the list's storage instead of copying the clips. When the history has not
    // changed, the storage stays the same one, which is how ClipListModel recognises a mere change
    // of filter.
    shown_ = history_.clipboardHistory();
    const QList<qsizetype> positions = filteredPositions(
        shown_, view_, [&rows](const ClipboardHistoryItem& item) { return rows.deviceKey(item); }, index_,
        history_.historyRevision());
    filtered_.clear();
    filtered_.reserve(positions.size());
    for (const qsizetype at : positions) {
        // at() gives const access; a non-const operator[] could detach shown_ from the shared
        // storage and leave the earlier pointers aimed at another copy.
        filtered_.append(&shown_.at(at));
    }
    Q_EMIT itemsChanged();
}

// Applies a change to the view state, announces it and filters again. The selection is compared
// before and after, so typing in the search does not make the details reload. viewChanged comes
// before itemsChanged: a listener to the first may still read the old list.
void MainWindowModel::setView(const std::function<void(ClipListViewState&)>& change) {
    const std::optional<QUuid> selected = view_.selectedID;
    change(view_);
    Q_EMIT viewChanged();
    if (view_.selectedID != selected) {
        Q_EMIT selectionChanged();
    }
    refilter();
}

void MainWindowModel::setQuery(const QString& query) {
    // Writing back the text already held must not filter the whole history again.
    if (query != view_.query) {
        setView([&](ClipListViewState& v) { v.query = query; });
    }
}

QString MainWindowModel::typeFilter() const {
    return rawString(rawValue(view_.typeFilter));
}

void MainWindowModel::setTypeFilter(const QString& filter) {
    if (const auto value = fromRaw(filter, kClipTypeFilters)) {
        // No signal of its own is needed: setView() emits viewChanged afterwards, which covers the
        // closed sort menu as well.
        sortOpen_ = false;
        setView([&](ClipListViewState& v) { v.typeFilter = *value; });
    }
}

void MainWindowModel::setPinnedOnly(bool pinnedOnly) {
    setView([&](ClipListViewState& v) { v.pinnedOnly = pinnedOnly; });
}

QString MainWindowModel::sort() const {
    return rawString(rawValue(view_.sort));
}

QString MainWindowModel::sortLabel() const {
    return label(view_.sort);
}

void MainWindowModel::setSort(const QString& sort) {
    if (const auto value = fromRaw(sort, kClipSorts)) {
        sortOpen_ = false;
        setView([&](ClipListViewState& v) { v.sort = *value; });
    }
}

QString MainWindowModel::selectedID() const {
    return view_.selectedID ? view_.selectedID->toString(QUuid::WithoutBraces) : QString();
}

void MainWindowModel::setSelectedID(const QString& id) {
    const QUuid uuid(id);
    // Text that is not a UUID, the empty string included, parses to a null QUuid and clears the
    // selection.
    setView([&](ClipListViewState& v) { v.selectedID = uuid.isNull() ? std::nullopt : std::optional(uuid); });
}

void MainWindowModel::setSortOpen(bool open) {
    // Set directly and not through setView(), because an open menu does not alter which clips pass
    // the filter.
    sortOpen_ = open;
    Q_EMIT viewChanged();
}

void MainWindowModel::setAddComputerPresented(bool presented) {
    addComputerPresented_ = presented;
    Q_EMIT viewChanged();
}

bool MainWindowModel::settingsPresented() const {
    return shell_.settingsPresented();
}

void MainWindowModel::setSettingsPresented(bool presented) {
    // Nothing is emitted here: settingsPresentedChanged follows from the shell's own notification,
    // so a change made elsewhere takes the same path.
    shell_.setSettingsPresented(presented);
}

void MainWindowModel::setExcludedAppsPresented(bool presented) {
    excludedAppsPresented_ = presented;
    Q_EMIT viewChanged();
}

// Builds one tile per computer on the radar, combining the peer's state with what the directory
// and the certificate say about it. A computer set up again appears under its new id; the tile
// counts as a new certificate when the pin differs or when it has a predecessor.
QVariantList MainWindowModel::foundComputers() const {
    const PeerDirectory& directory = computers_.peerDirectory();
    QVariantList tiles;
    for (const PeerDeviceState& peer : radarDevices(computers_.peerDevices())) {
        // A computer set up again is one tile: the new one's.
        if (directory.successorOf(peer.id)) {
            continue;
        }
        const PeerCertificateView certificate = computers_.certificateView(peer.id);
        tiles.append(QVariantMap{{QStringLiteral("id"), peer.id},
                                 {QStringLiteral("name"), peer.displayName},
                                 {QStringLiteral("symbol"), deviceSFSymbolName(peer.displayName)},
                                 {QStringLiteral("trusted"), peer.trustState == PeerTrustState::trusted},
                                 {QStringLiteral("connected"), peer.isConnected},
                                 {QStringLiteral("requested"), computers_.awaitsPairingAnswer(peer.id)},
                                 {QStringLiteral("newCertificate"),
                                  certificate.differsFromPin || directory.predecessorOf(peer.id).has_value()},
                                 {QStringLiteral("asking"), computers_.asksToPair(peer.id)},
                                 {QStringLiteral("code"), certificate.verificationCode.value_or(QString())}});
    }
    return tiles;
}

// The same tiles keyed by computer id, so a view can follow one computer without depending on its
// place in the list.
QVariantMap MainWindowModel::foundComputerTiles() const {
    QVariantMap tiles;
    for (const QVariant& tile : foundComputers()) {
        tiles.insert(tile.toMap().value(QStringLiteral("id")).toString(), tile);
    }
    return tiles;
}

void MainWindowModel::addComputerAt(const QString& address) {
    // The callback needs only the toasts, so it guards that object and not this model; an answer
    // that comes after the toasts are gone is dropped.
    computers_.addComputerAt(address, [toasts = QPointer<ToastCenter>(&toasts_)](const Outcome& outcome) {
        if (ToastCenter* shown = toasts.data()) {
            shown->show(outcome.message, outcome.done ? QStringLiteral("accent") : QStringLiteral("warning"));
        }
    });
}

// Asks a found computer to pair, unless it is already synced or a request is still open. An id no
// longer listed does nothing.
void MainWindowModel::tapComputer(const QString& id) {
    for (const PeerDeviceState& listed : computers_.peerDevices()) {
        if (listed.id != id) {
            continue;
        }
        const PeerDeviceState peer = listed;  // asking changes the list
        // Read before the request goes out, so the code shown is the one this computer presented
        // when it was tapped.
        const PeerCertificateView certificate = computers_.certificateView(peer.id);
        const QString waiting = tr("Waiting for %1 to accept…").arg(peer.displayName);
        if (peer.trustState == PeerTrustState::trusted && peer.isConnected) {
            toasts_.show(tr("%1 is already synced").arg(peer.displayName), QStringLiteral("success"));
        } else if (computers_.awaitsPairingAnswer(peer.id)) {
            toasts_.show(waiting, QStringLiteral("accent"));
        } else {
            // Whether the request took is read from awaitsPairingAnswer() afterwards: if it is now
            // waiting, the toast says so, with the code if there is one; otherwise it shows the
            // message that came back.
            const Outcome asked = computers_.requestPairing(peer.id);
            // The code names the computer asked: the person compares it with the other screen.
            toasts_.show(computers_.awaitsPairingAnswer(peer.id)
                             ? (certificate.verificationCode
                                    ? tr("Waiting for %1 to accept… Code %2")
                                          .arg(peer.displayName, *certificate.verificationCode)
                                    : waiting)
                             : asked.message,
                         QStringLiteral("accent"));
        }
        // Leaves the loop at once, since the request may have changed the list being walked.
        return;
    }
}

QString MainWindowModel::copiedID() const {
    return copiedID_ ? copiedID_->toString(QUuid::WithoutBraces) : QString();
}

namespace {

// "Syncing · 3 clips" only while it is connected: a computer trusted here but not connected (away, or
// not yet trusting this one back) reads "Paired · away since 10:42".
// A computer asked again waits for its answer; one that speaks with another certificate than the
// paired one (set up again, or someone claiming to be it) syncs nothing until it is paired again.
QString sidebarStatus(const SidebarDevice& d, const PeerCertificateView& certificate, bool awaitingAnswer) {
    // The tests run from the most pressing state down, and the first that fits wins: a paused
    // computer with a changed certificate reads as new certificate, not as paused.
    if (awaitingAnswer) {
        return QCoreApplication::translate("pastiq::MainWindowModel", "Waiting for %1 to accept…")
            .arg(d.name);
    }
    if (certificate.differsFromPin) {
        return QCoreApplication::translate("pastiq::MainWindowModel", "New certificate — compare codes") +
               (certificate.verificationCode ? QStringLiteral("\n") + *certificate.verificationCode
                                             : QString());
    }
    if (!d.syncOn) {
        return QCoreApplication::translate("pastiq::MainWindowModel", "Paused");
    }
    if (!d.connected) {
        return d.lastSeenAt
                   ? QCoreApplication::translate("pastiq::MainWindowModel", "Paired · away since %1")
                         .arg(QLocale().toString(dateTimeFromTimestamp(*d.lastSeenAt).toLocalTime().time(),
                                                 QLocale::ShortFormat))
                   : QCoreApplication::translate("pastiq::MainWindowModel", "Paired · away");
    }
    const int clips = static_cast<int>(d.clipCount);
    // One clip has its own text; other counts go through %n, so 0 or 3 clips take the plural form
    // the translation provides.
    return clips == 1
               ? QCoreApplication::translate("pastiq::MainWindowModel", "Syncing · 1 clip")
               : QCoreApplication::translate("pastiq::MainWindowModel", "Syncing · %n clips", nullptr, clips);
}

}  // namespace

// This computer has no peer certificate and cannot owe itself an answer, so its row gets an empty
// certificate and skips the pairing query.
QVariantList MainWindowModel::sidebarDevices() const {
    QVariantList rows;
    for (const SidebarDevice& d : devices_) {
        const PeerCertificateView certificate =
            d.isThis ? PeerCertificateView{} : computers_.certificateView(d.id);
        rows.append(
            QVariantMap{{QStringLiteral("id"), d.id},
                        {QStringLiteral("name"), d.name},
                        {QStringLiteral("isThis"), d.isThis},
                        {QStringLiteral("symbol"), d.symbol},
                        {QStringLiteral("syncOn"), d.syncOn},
                        {QStringLiteral("clipCount"), d.clipCount},
                        {QStringLiteral("connected"), d.connected},
                        {QStringLiteral("newCertificate"), certificate.differsFromPin},
                        {QStringLiteral("status"),
                         sidebarStatus(d, certificate, !d.isThis && computers_.awaitsPairingAnswer(d.id))}});
    }
    return rows;
}

QString MainWindowModel::countLabel() const {
    // The qualifier reaches the free function; the unqualified name would find this method
    // instead.
    return pastiq::countLabel(filtered_.size(), history_.clipboardHistory().size());
}

int MainWindowModel::pinnedCount() const {
    return static_cast<int>(pastiq::pinnedCount(history_.clipboardHistory()));
}

QString MainWindowModel::emptyTitle() const {
    if (history_.clipboardHistory().isEmpty()) {
        return tr("No clips yet");
    }
    // With clips in the history, an empty grid has two explanations: at least one device syncs and
    // the filters exclude everything, or none does. emptyText() makes the same choice, so title
    // and advice agree.
    return DeviceSidebar::syncingCount(devices_) > 0 ? tr("No clips match") : tr("No devices syncing");
}

QString MainWindowModel::emptySymbol() const {
    return history_.clipboardHistory().isEmpty() ? QStringLiteral("doc.on.clipboard")
                                                 : QStringLiteral("magnifyingglass");
}

QString MainWindowModel::emptyText() const {
    // Someone who has copied nothing yet is told how clips get here, not to change a filter.
    if (history_.clipboardHistory().isEmpty()) {
        return tr("Copy something in any application and it appears here.");
    }
    return DeviceSidebar::syncingCount(devices_) > 0 ? tr("Try a different search or filter.")
                                                     : tr("Turn on sync for a device in the sidebar.");
}

QVariantList MainWindowModel::sendTargets() const {
    // The selected clip is looked up in the whole history, not in the filtered list, so an open
    // clip stays open when a search hides its card.
    const auto selected = pastiq::selectedItem(history_.clipboardHistory(), view_.selectedID);
    return selected ? sendTargetRows(sidebar().sendTargets(*selected)) : QVariantList();
}

QVariantMap MainWindowModel::selectedItem() const {
    const auto item = pastiq::selectedItem(history_.clipboardHistory(), view_.selectedID);
    return item ? clipDetails(*item) : QVariantMap();
}

QString MainWindowModel::relativeTime(double date) const {
    // While the window is shown, times count from the last tick, so cards created between two
    // ticks agree with their neighbours. Hidden, no tick runs and tickedAt_ grows old, so the
    // clock is read instead.
    return relativeTimeText(date, windowShown_ ? tickedAt_ : history_.currentTime());
}

// Returns a copy, so a caller can go on using the clip after a command has changed the history. An
// id that is not in the history gives nullopt.
std::optional<ClipboardHistoryItem> MainWindowModel::item(const QString& id) const {
    return pastiq::selectedItem(history_.clipboardHistory(), QUuid(id));
}

void MainWindowModel::showInFolder(const QString& itemID, int file) {
    const auto clip = item(itemID);
    // The index comes from the view and is checked against the clip as it is now; an index equal
    // to the number of attachments is already out of range.
    if (!clip || file < 0 || file >= clip->payload.attachments.size()) {
        return;
    }
    // Only a path the clip names (the view hands over a place in the clip, never a path), and only
    // of a clip copied here: a received clip's paths are the sender's.
    const QString& path = clip->payload.attachments.at(file).originalPath;
    // The tests stop at the first that holds: for a received clip, or with no handler set, nothing
    // is opened. The handler's false answer leads to the same toast.
    if (clip->wasDeliveredRemotely || !revealInFolder_ || !revealInFolder_(path)) {
        toasts_.show(tr("Not on this computer"));
    }
}

void MainWindowModel::selectDevice(const QString& id) {
    setView([&](ClipListViewState& v) {
        // Choosing the device that already filters the grid lifts the filter; choosing another
        // replaces it.
        v.deviceFilter = v.deviceFilter == id ? std::nullopt : std::optional(id);
    });
}

void MainWindowModel::toggleDeviceSync(const QString& id) {
    if (id == DeviceSidebar::localKey) {
        computers_.setSyncEnabled(!computers_.syncEnabled());
        // The switch is read back after it is set, so the toast reports the state that holds and
        // not the one asked for.
        if (computers_.syncEnabled()) {
            toasts_.show(tr("This computer syncing"), QStringLiteral("success"));
        } else {
            toasts_.show(tr("This computer paused"), QStringLiteral("textTertiary"));
        }
        return;
    }
    const DeviceSidebar rows = sidebar();
    const PeerDeviceState* peer = rows.peer(id);
    if (peer == nullptr) {
        return;  // no longer trusted
    }
    // The old state and the name are copied before the call, which may change the peer they come
    // from.
    const bool wasOn = peer->isAutoSyncEnabled;
    const QString name = peer->displayName;
    const Outcome changed = computers_.setAutoSyncEnabled(!wasOn, id);
    if (!changed.done) {
        toasts_.show(changed.message, QStringLiteral("danger"));
        return;
    }
    toasts_.show(wasOn ? tr("%1 paused").arg(name) : tr("%1 syncing").arg(name), QStringLiteral("success"));
}

// Offers the actions for one peer; the ids are the strings computerAction() compares with, so both
// have to change together. This computer and an id without a peer get an empty menu.
QVariantList MainWindowModel::computerMenu(const QString& id) const {
    const DeviceSidebar rows = sidebar();
    const PeerDeviceState* peer = id == DeviceSidebar::localKey ? nullptr : rows.peer(id);
    if (peer == nullptr) {
        return {};
    }
    QVariantList entries;
    if (computers_.certificateView(id).differsFromPin) {
        entries.append(menuEntry(QStringLiteral("pairAgain"), tr("Pair again…")));
    }
    entries.append(menuEntry(QStringLiteral("sync"),
                             peer->isAutoSyncEnabled ? tr("Stop syncing") : tr("Start syncing")));
    if (peer->isConnected) {
        entries.append(menuEntry(QStringLiteral("sendClipboard"), tr("Send clipboard")));
    }
    entries.append(menuEntry(QStringLiteral("rename"), tr("Rename…")));
    entries.append(menuEntry(QString(), QString()));
    entries.append(menuEntry(QStringLiteral("unpair"), tr("Unpair")));
    entries.append(menuEntry(QStringLiteral("block"), tr("Block")));
    return entries;
}

void MainWindowModel::computerAction(const QString& id, const QString& action) {
    const DeviceSidebar rows = sidebar();
    const PeerDeviceState* peer = id == DeviceSidebar::localKey ? nullptr : rows.peer(id);
    if (peer == nullptr) {
        return;
    }
    // Copied first, because unpairing or blocking may remove the peer the toast still has to name.
    const QString name = peer->displayName;
    if (action == QLatin1String("sync")) {
        toggleDeviceSync(id);
    } else if (action == QLatin1String("rename")) {
        sortOpen_ = false;
        // The id alone opens the rename sheet: renaming() looks the computer up from it, and
        // viewChanged makes the views ask again.
        renamingID_ = id;
        Q_EMIT viewChanged();
    } else if (action == QLatin1String("pairAgain")) {
        tapComputer(id);
    } else if (action == QLatin1String("sendClipboard")) {
        computers_.sendCurrentClipboard(id);
    } else if (action == QLatin1String("unpair")) {
        computers_.unpairPeer(id);
        toasts_.show(tr("Unpaired %1").arg(name), QStringLiteral("textTertiary"));
    } else if (action == QLatin1String("block")) {
        computers_.blockPeer(id);
        toasts_.show(tr("Blocked %1").arg(name), QStringLiteral("danger"));
    }
}

void MainWindowModel::copy(const QString& itemID) {
    copy(itemID, false);
}

void MainWindowModel::copyAsPlainText(const QString& itemID) {
    copy(itemID, true);
}

void MainWindowModel::copy(const QString& itemID, bool plainText) {
    const auto clip = item(itemID);
    if (!clip) {
        return;
    }
    const QUuid id = clip->id;
    // Said once it is known: its bytes may be gone from the disk, and then nothing was copied.
    auto said = [self = QPointer(this)](const Outcome& restored) {
        MainWindowModel* model = self.data();
        if (model == nullptr) {
            return;
        }
        if (restored.done) {
            model->toasts_.show(tr("Copied to clipboard"), QStringLiteral("success"));
        } else {
            model->toasts_.show(restored.message, QStringLiteral("danger"));
        }
    };
    if (plainText) {
        history_.restoreHistoryItemAsPlainText(id, std::move(said));
    } else {
        history_.restoreHistoryItem(id, std::move(said));
    }
    copiedID_ = id;
    Q_EMIT copiedIDChanged();
    // The earlier timer has to go: when the same clip is copied twice, its id would still match
    // and the first timer would take the mark away too soon.
    clearCopied_.cancel();
    // Cancelled with the model, so it never outlives it.
    clearCopied_ = scheduler_.schedule(copiedMarkSeconds, [this, id] {
        // Only the mark this timer was started for is cleared.
        if (copiedID_ == id) {
            copiedID_.reset();
            Q_EMIT copiedIDChanged();
        }
    });
}

void MainWindowModel::deleteClip(const QString& itemID) {
    const auto clip = item(itemID);
    if (!clip) {
        return;
    }
    Deletion deleted = history_.deleteHistoryItem(clip->id);
    // Read before the next step clears the selection, so that undo knows whether to open the clip
    // again.
    const bool wasOpen = view_.selectedID == clip->id;
    setView([](ClipListViewState& v) { v.selectedID.reset(); });
    // Undo is offered only when the deletion handed back the clip together with what it held;
    // otherwise the toast merely reports the deletion.
    if (!deleted.clip || !deleted.clip->held) {
        toasts_.show(tr("Clip deleted"), QStringLiteral("danger"));
        return;
    }
    // The toast keeps the clip (and its bytes) for as long as it offers to bring it back.
    auto kept = std::make_shared<const DeletedClip>(std::move(*deleted.clip));
    toasts_.show(tr("Clip deleted"), QStringLiteral("danger"), tr("Undo"),
                 [self = QPointer(this), kept, wasOpen] {
                     if (self) {
                         self->undelete(*kept, wasOpen);
                     }
                 });
}

void MainWindowModel::undelete(const DeletedClip& clip, bool reopen) {
    history_.undeleteHistoryItem(clip);
    const auto& items = history_.clipboardHistory();
    // The clip is found by its fingerprint and its id is then taken from the history, so reopening
    // does not rely on the old id. Finding nothing is how a failed restore shows.
    const auto back = std::find_if(items.cbegin(), items.cend(), [&](const ClipboardHistoryItem& i) {
        return i.fingerprint == clip.item.fingerprint;
    });
    if (back == items.cend()) {
        toasts_.show(tr("The clip cannot be restored"), QStringLiteral("danger"));
        return;
    }
    if (reopen) {
        setView([id = back->id](ClipListViewState& v) { v.selectedID = id; });
    }
    toasts_.show(tr("Clip restored"), QStringLiteral("success"));
}

void MainWindowModel::togglePin(const QString& itemID) {
    if (const auto clip = item(itemID)) {
        history_.togglePin(*clip);
    }
}

void MainWindowModel::send(const QString& itemID, const QString& deviceID) {
    const auto clip = item(itemID);
    if (!clip) {
        return;
    }
    const DeviceSidebar rows = sidebar();
    const PeerDeviceState* peer = rows.peer(deviceID);
    // A device that is no longer a peer still gets a readable name; the send itself goes by
    // deviceID.
    const QString name = peer != nullptr ? peer->displayName : tr("device");
    // Only a clip that went says so: the guard may hold a likely secret back until the button is
    // pressed again, and an image over the limit stays here.
    history_.sendHistoryItem(clip->id, deviceID, [self = QPointer(this), name](SendResult result) {
        if (self && result == SendResult::sent) {
            self->toasts_.show(tr("Sent to %1").arg(name), QStringLiteral("success"));
        }
    });
}

void MainWindowModel::openSettings() {
    shell_.setSettingsPresented(true);
}

void MainWindowModel::openAddComputer() {
    sortOpen_ = false;
    addComputerPresented_ = true;
    Q_EMIT viewChanged();
}

QVariantMap MainWindowModel::renaming() const {
    // The computer may be unpaired while its name is being edited; the map is then empty, as it is
    // when no rename is open.
    const auto peer = renamingID_.isEmpty() ? std::nullopt : computers_.peerState(renamingID_);
    if (!peer) {
        return {};
    }
    return {{QStringLiteral("id"), peer->id}, {QStringLiteral("name"), peer->displayName}};
}

void MainWindowModel::finishRename(const QString& label) {
    // The id is taken and cleared in one step before anything is announced, so the sheet closes
    // whatever the outcome, and a second call finds an empty id and renames nothing.
    const QString id = std::exchange(renamingID_, QString());
    Q_EMIT viewChanged();
    if (!id.isEmpty()) {
        // A refusal is no success: a computer unpaired meanwhile cannot be renamed.
        const Outcome renamed = computers_.renamePeer(id, label);
        toasts_.show(renamed.message, renamed.done ? QStringLiteral("success") : QStringLiteral("danger"));
    }
}

void MainWindowModel::cancelRename() {
    renamingID_.clear();
    Q_EMIT viewChanged();
}

// Undoes one layer per key press, the topmost first. With a clip open and a search typed, the
// first press closes the clip, the second clears the search, and the third returns false because
// nothing is left to close.
bool MainWindowModel::escape() {
    // A sheet is over everything else: it closes before what is under it.
    if (!renamingID_.isEmpty()) {
        cancelRename();
    } else if (addComputerPresented_) {
        setAddComputerPresented(false);
    } else if (excludedAppsPresented_) {
        setExcludedAppsPresented(false);
    } else if (shell_.settingsPresented()) {
        shell_.setSettingsPresented(false);
    } else if (sortOpen_) {
        setSortOpen(false);
    } else if (view_.selectedID) {
        setView([](ClipListViewState& v) { v.selectedID.reset(); });
    } else if (!view_.query.isEmpty()) {
        setQuery(QString());
    } else {
        return false;
    }
    return true;
}

}  // namespace pastiq
