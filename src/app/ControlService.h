#pragma once

#include <QDBusContext>
#include <QObject>

namespace pastiq {

class PastiqCoordinator;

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

public Q_SLOTS:
    QString Status();
    // [{"id","name","trust","discovered","connected","autoSync"}]
    QString Devices();
    // Each answers with the status text the operation left.
    QString Trust(const QString& device);
    QString SetAutoSync(const QString& device, bool enabled);
    // [{"id","kind","title","source","sender","date","pinned","receipts":[{"device","name","state","date"}]}]
    QString History();
    QString Restore(const QString& item);
    QString TogglePin(const QString& item);
    QString Delete(const QString& item);
    // The current clipboard when item is empty, else that history item.
    QString Send(const QString& device, const QString& item);
    void Quit();
    // Brings the main window forward, if this Pastiq has one, as the user's action at the given X
    // server time did (0: now).
    void ShowMainWindow(uint time);

private:
    // A device by id, or by its name when exactly one has it; none after an error reply.
    std::optional<QString> deviceID(const QString& nameOrID);
    std::optional<QUuid> itemID(const QString& text);

    PastiqCoordinator& coordinator_;
};

}  // namespace pastiq
