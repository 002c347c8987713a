// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusContext>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QStringList>
#include <functional>

#include "model/Outcome.h"

namespace pastiq {

class AppSettingsStore;
class PastiqCoordinator;
enum class SendResult;

inline constexpr char kControlServiceName[] = "org.pastiq.Pastiq";
inline constexpr char kControlObjectPath[] = "/org/pastiq/Pastiq";
inline constexpr char kControlInterface[] = "org.pastiq.Pastiq1";

// The running Pastiq on the session bus, for `pastiq <command>` and scripts. Every method goes
// through the coordinator operations the windows use. Lists come as JSON text; a request that cannot
// be carried out (an unknown device or item) is answered with a D-Bus error saying why.
class ControlService final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.pastiq.Pastiq1")
public:
    explicit ControlService(PastiqCoordinator& coordinator, QObject* parent = nullptr);
    // The window application's own settings, reset with the rest; none without a window.
    void setAppSettings(AppSettingsStore* settings) { appSettings_ = settings; }
    // Lines the status adds below the status line, for what the coordinator does not see (the
    // connections the transport turned away).
    void setStatusNotes(std::function<QStringList()> notes) { statusNotes_ = std::move(notes); }

public Q_SLOTS:
    QString Status();
    // [{"id","name","trust","state","discovered","connected","autoSync","code","claimants",
    //   "certificateChanged","address"}] (address: where it is reached, while connected); state is what the
    //   window says of it: synced, away, waiting (asked to
    // pair, no answer yet), asking (it asked this one), new-certificate, blocked or not-paired.
    QString Devices();
    // Each answers with what the operation came to, as a D-Bus error when it was refused (a rename of
    // a computer that is not paired, say). Trust accepts a request the device sent.
    QString Trust(const QString& device);
    QString Pair(const QString& device);
    // Pairs with the computer that answers at address (HOST[:PORT]), for one DNS-SD does not show;
    // answers once one did (the request sent) or none could.
    QString AddComputer(const QString& address);
    QString Reject(const QString& device);
    QString Unpair(const QString& device);
    QString Block(const QString& device);
    QString Unblock(const QString& device);
    // A paired computer's name here; an empty label gives it back its own.
    QString Rename(const QString& device, const QString& label);
    QString SetAutoSync(const QString& device, bool enabled);
    // [{"id","kind","title","source","sender","date","pinned","receipts":[{"device","name","state","date"}]}]
    // Answered off the main thread, from the history as it was when asked.
    QString History();
    // The same for one page: at most limit items (0: all) after offset matches, found by search (as
    // the window's search finds) and of kind ("" or all, text, image, link, color).
    QString HistoryPage(uint limit, uint offset, const QString& search, const QString& kind);
    // The same for these: what was done, or an error saying why not.
    QString Restore(const QString& item);
    QString TogglePin(const QString& item);
    QString Delete(const QString& item);
    // The current clipboard when item is empty, else that history item.
    QString Send(const QString& device, const QString& item);
    // The whole history as one JSON document (the history file's form, clips with their bytes),
    // written into the open file given; and such a document merged in (one clip per fingerprint, pins
    // kept). Each answers with the status line it left.
    QString Export(const QDBusUnixFileDescriptor& file);
    QString Import(const QDBusUnixFileDescriptor& file);
    // Every setting back to its default, as the settings sheet's reset does. Refused with the count
    // when it would delete clips (the default keeps fewer than the history holds), unless confirmed.
    QString ResetSettings(bool confirmed);
    void Quit();
    // Brings the main window forward, if this Pastiq has one, as the user's action at the given X
    // server time did (0: now).
    void ShowMainWindow(uint time);
    // [{"id","chord","active"}]: each shortcut, its chord as the window writes it ("Ctrl+Alt+V") and
    // whether it is active (false: another program holds the chord).
    QString Shortcuts();
    // Does what the shortcut ("spotlight", "open", "copySync", "pasteLast") does, as if pressed at
    // the given X server time (0: now); answers with the status line it left.
    QString RunShortcut(const QString& shortcut, uint time);

private:
    // A device by id, or by its name when exactly one has it; none after an error reply.
    std::optional<QString> deviceID(const QString& nameOrID);
    // act on the device named, answered with its outcome; a D-Bus error for an unknown one.
    QString onDevice(const QString& device, const std::function<Outcome(const QString&)>& act);
    // What an action came to: its sentence, or a D-Bus error with it when it was not done.
    QString answer(const Outcome& outcome);
    std::optional<QUuid> itemID(const QString& text);
    // A descriptor of our own for the file a caller passed; none after an error reply.
    std::optional<int> ownDescriptor(const QDBusUnixFileDescriptor& file);
    // Answers later with what the work came to, as an error when it was not carried out.
    std::function<void(const Outcome&)> outcomeLater();
    // The same for a send: done only when the clip went to a computer.
    std::function<void(SendResult)> sendOutcomeLater();

    std::function<QStringList()> statusNotes_;
    AppSettingsStore* appSettings_ = nullptr;
    PastiqCoordinator& coordinator_;
};

}  // namespace pastiq
