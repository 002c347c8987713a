// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "model/ClipListQueries.h"
#include "model/DeviceSidebar.h"
#include "model/Timestamp.h"
#include "platform/Scheduling.h"
#include "ui/ClipActions.h"
#include "ui/PairingPrompt.h"

namespace pastiq {

class HistoryPort;
class ComputersPort;
class ShellPort;
class ToastCenter;
struct DeletedClip;

// What the main window binds to: its view state (search, filters, sort, selection, the open popover
// and sheet), the values derived from the coordinator (sidebar rows, sync summaries, count label,
// pinned count, empty state, send targets) and the actions of its buttons with their toasts. The rules
// themselves are in DeviceSidebar and ClipListQueries. Main thread only.
class MainWindowModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the program")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY viewChanged)
    Q_PROPERTY(QString typeFilter READ typeFilter WRITE setTypeFilter NOTIFY viewChanged)
    Q_PROPERTY(QString deviceFilter READ deviceFilter NOTIFY viewChanged)
    Q_PROPERTY(bool pinnedOnly READ pinnedOnly WRITE setPinnedOnly NOTIFY viewChanged)
    Q_PROPERTY(QString sort READ sort WRITE setSort NOTIFY viewChanged)
    Q_PROPERTY(QString sortLabel READ sortLabel NOTIFY viewChanged)
    Q_PROPERTY(QString selectedID READ selectedID WRITE setSelectedID NOTIFY viewChanged)
    Q_PROPERTY(bool sortOpen READ sortOpen WRITE setSortOpen NOTIFY viewChanged)
    Q_PROPERTY(
        bool addComputerPresented READ addComputerPresented WRITE setAddComputerPresented NOTIFY viewChanged)
    Q_PROPERTY(bool settingsPresented READ settingsPresented WRITE setSettingsPresented NOTIFY
                   settingsPresentedChanged)
    Q_PROPERTY(bool excludedAppsPresented READ excludedAppsPresented WRITE setExcludedAppsPresented NOTIFY
                   viewChanged)
    Q_PROPERTY(QVariantList foundComputers READ foundComputers NOTIFY derivedChanged)
    Q_PROPERTY(QStringList foundComputerIDs READ foundComputerIDs NOTIFY foundComputerIDsChanged)
    Q_PROPERTY(QVariantMap foundComputerTiles READ foundComputerTiles NOTIFY derivedChanged)
    Q_PROPERTY(QString copiedID READ copiedID NOTIFY copiedIDChanged)
    Q_PROPERTY(QVariantList sidebarDevices READ sidebarDevices NOTIFY derivedChanged)
    Q_PROPERTY(QString syncSummary READ syncSummary NOTIFY derivedChanged)
    Q_PROPERTY(QString syncShort READ syncShort NOTIFY derivedChanged)
    Q_PROPERTY(QString countLabel READ countLabel NOTIFY itemsChanged)
    Q_PROPERTY(int pinnedCount READ pinnedCount NOTIFY derivedChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY derivedChanged)
    Q_PROPERTY(QString emptySymbol READ emptySymbol NOTIFY derivedChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY derivedChanged)
    Q_PROPERTY(QVariantList sendTargets READ sendTargets NOTIFY selectionChanged)
    Q_PROPERTY(QVariantMap selectedItem READ selectedItem NOTIFY selectionChanged)
    Q_PROPERTY(bool windowShown READ windowShown WRITE setWindowShown NOTIFY windowShownChanged)
    Q_PROPERTY(int timeTick READ timeTick NOTIFY timeTickChanged)
    Q_PROPERTY(pastiq::ClipActions* clipActions READ clipActions CONSTANT)
    Q_PROPERTY(pastiq::PairingPrompt* pairing READ pairing CONSTANT)
    Q_PROPERTY(QVariantMap renaming READ renaming NOTIFY viewChanged)

public:
    static constexpr double copiedMarkSeconds = 1.5;
    static constexpr double relativeTimeRefreshSeconds = 30;
    // While a shown time counts seconds (a clip under a minute old), the tick comes every second.
    static constexpr double secondsRefreshSeconds = 1;

    // What of the program the window reads and does.
    struct Ports {
        HistoryPort& history;
        ComputersPort& computers;
        ShellPort& shell;  // the settings sheet's showing
    };
    MainWindowModel(const Ports& ports, ToastCenter& toasts, Scheduler& scheduler, QObject* parent = nullptr);
    ~MainWindowModel() override;

    const ClipListViewState& viewState() const { return view_; }
    QString query() const { return view_.query; }
    void setQuery(const QString& query);
    QString typeFilter() const;
    void setTypeFilter(const QString& filter);
    QString deviceFilter() const { return view_.deviceFilter.value_or(QString()); }
    bool pinnedOnly() const { return view_.pinnedOnly; }
    void setPinnedOnly(bool pinnedOnly);
    QString sort() const;
    QString sortLabel() const;
    void setSort(const QString& sort);
    QString selectedID() const;
    void setSelectedID(const QString& id);
    bool sortOpen() const { return sortOpen_; }
    void setSortOpen(bool open);
    bool addComputerPresented() const { return addComputerPresented_; }
    void setAddComputerPresented(bool presented);
    // The settings sheet over the window.
    bool settingsPresented() const;
    void setSettingsPresented(bool presented);
    // Over the settings sheet; closes with it.
    bool excludedAppsPresented() const { return excludedAppsPresented_; }
    void setExcludedAppsPresented(bool presented);
    // The add-a-computer radar's tiles: id, name, symbol, trusted, connected, requested (this computer
    // asked it and waits), asking (it asked this one), newCertificate (paired, and speaking with
    // another certificate now), code (the verification code to compare with the
    // other screen, when its certificate is known).
    QVariantList foundComputers() const;
    // The same tiles by id, and their ids, told only when a tile comes or goes: the radar keeps its
    // tiles (their entrance played once) while what they show changes.
    QStringList foundComputerIDs() const { return foundIDs_; }
    QVariantMap foundComputerTiles() const;
    // A tile: asks that computer to pair, or says it already syncs or is asked already.
    Q_INVOKABLE void tapComputer(const QString& id);
    // "Add by address": pairs with the computer that answers at the address typed; a toast says what
    // the asking came to.
    Q_INVOKABLE void addComputerAt(const QString& address);
    QString copiedID() const;
    // Relative times age while the window shows: timeTick changes every half minute then (every second
    // while the newest clip is under a minute old, and at once when it is shown again), and never while
    // it is hidden. Every view reads the time of the last tick, so a card and the panel agree.
    bool windowShown() const { return windowShown_; }
    void setWindowShown(bool shown);
    int timeTick() const { return timeTick_; }

    QVariantList sidebarDevices() const;
    QString syncSummary() const { return DeviceSidebar::syncSummary(devices_); }
    QString syncShort() const { return DeviceSidebar::syncShort(devices_); }
    QString countLabel() const;
    int pinnedCount() const;
    QString emptyTitle() const;
    // The empty list's picture: the clipboard before the first copy, a magnifying glass after.
    QString emptySymbol() const;
    QString emptyText() const;
    // Of the selected clip; empty without one.
    QVariantList sendTargets() const;
    // What the detail panel shows of the selected clip; empty without one.
    QVariantMap selectedItem() const;
    // "5m ago" for a clip's date, now.
    Q_INVOKABLE QString relativeTime(double date) const;
    // The items the grid shows, in order; worked out once per change. They point into shownHistory(),
    // a copy of the coordinator's history shared with it (no item is copied) and kept unchanged until
    // the next change, so they stay valid while a holder of that copy keeps it.
    const QList<const ClipboardHistoryItem*>& filteredItems() const { return filtered_; }
    const QList<ClipboardHistoryItem>& shownHistory() const { return shown_; }

    // A sidebar row: limits the grid to that computer, or lifts the limit when it was already set.
    Q_INVOKABLE void selectDevice(const QString& id);
    Q_INVOKABLE void toggleDeviceSync(const QString& id);
    // A sidebar row's menu, {action, text} as a card's: pause or resume its sync, send it the
    // clipboard, unpair it, block it. Nothing for this computer's row.
    Q_INVOKABLE QVariantList computerMenu(const QString& id) const;
    Q_INVOKABLE void computerAction(const QString& id, const QString& action);
    // The computer being renamed from its row's menu, {id, name}; empty when none.
    QVariantMap renaming() const;
    // Gives it that name here (an empty one: its own again), or leaves it as it was.
    Q_INVOKABLE void finishRename(const QString& label);
    Q_INVOKABLE void cancelRename();
    Q_INVOKABLE void copy(const QString& itemID);
    // Only its plain text, without the formatting it was copied with.
    Q_INVOKABLE void copyAsPlainText(const QString& itemID);
    // Deletes at once; the toast offers Undo, which brings the clip back with its pin.
    Q_INVOKABLE void deleteClip(const QString& itemID);
    Q_INVOKABLE void togglePin(const QString& itemID);
    Q_INVOKABLE void send(const QString& itemID, const QString& deviceID);
    // The file manager shows a file clip's file (by its place in the clip) selected in its folder.
    Q_INVOKABLE void showInFolder(const QString& itemID, int file);
    // How files are shown; true when the path could be shown.
    void setFolderRevealer(std::function<bool(const QString& path)> reveal) {
        revealInFolder_ = std::move(reveal);
    }
    // A card's menu and its entries beyond copy, pin and delete.
    ClipActions* clipActions() { return &clipActions_; }
    // The request of another computer to pair, while one waits for the person here.
    PairingPrompt* pairing() { return &pairing_; }
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void openAddComputer();
    // Escape: closes the rename sheet, else the add-a-computer sheet, else the excluded-apps sheet, else the
    // settings sheet (the sheets are over the rest), else the sort popover, else the detail panel. False when
    // there was nothing to close.
    Q_INVOKABLE bool escape();

Q_SIGNALS:
    void viewChanged();
    void copiedIDChanged();
    // The history, the computers or sync changed (not a filter: a keystroke leaves the sidebar alone).
    void derivedChanged();
    // The selected clip, or what is known of it, changed.
    void selectionChanged();
    // The filtered items may be others (after derivedChanged's values are current).
    void itemsChanged();
    void windowShownChanged();
    void timeTickChanged();
    void foundComputerIDsChanged();
    void settingsPresentedChanged();

private:
    void refresh();
    void copy(const QString& itemID, bool plainText);
    void refilter();
    void undelete(const DeletedClip& clip, bool reopen);
    std::optional<ClipboardHistoryItem> item(const QString& id) const;
    DeviceSidebar sidebar() const;
    void setView(const std::function<void(ClipListViewState&)>& change);
    void tickTime();
    void scheduleTick();
    double tickInterval() const;

    HistoryPort& history_;
    ComputersPort& computers_;
    ShellPort& shell_;
    ToastCenter& toasts_;
    Scheduler& scheduler_;
    ClipListViewState view_;
    bool sortOpen_ = false;
    bool addComputerPresented_ = false;
    bool excludedAppsPresented_ = false;
    QString renamingID_;
    QStringList foundIDs_;
    std::optional<QUuid> copiedID_;
    TaskHandle clearCopied_;
    bool windowShown_ = false;
    int timeTick_ = 0;
    Timestamp tickedAt_ = 0;
    Timestamp nextTickAt_ = 0;
    TaskHandle nextTick_;
    std::function<bool(const QString&)> revealInFolder_;
    ClipActions clipActions_;
    PairingPrompt pairing_;
    QList<SidebarDevice> devices_;
    QList<ClipboardHistoryItem> shown_;
    QList<const ClipboardHistoryItem*> filtered_;
    SearchIndex index_;
};

}  // namespace pastiq
