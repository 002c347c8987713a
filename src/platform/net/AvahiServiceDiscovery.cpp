// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/net/AvahiServiceDiscovery.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>
#include <algorithm>

#include "model/Logging.h"

namespace pastiq {
namespace {

// Publishes and finds network services through the Avahi daemon on D-Bus. The publisher asks the
// daemon for an entry group, adds its service and commits it, and takes another name on a
// collision. The browser starts one resolver for each instance the daemon lists, emits resolved
// for each answer and asks again after a failure. Both remember the daemon's objects by path;
// DaemonWatch makes them forget those paths when the daemon leaves and start over when it returns.
// Calls block the calling thread, and signals are matched to their object by path.
const QString kService = QStringLiteral("org.freedesktop.Avahi");
const QString kServerInterface = QStringLiteral("org.freedesktop.Avahi.Server");
const QString kEntryGroupInterface = QStringLiteral("org.freedesktop.Avahi.EntryGroup");
const QString kBrowserInterface = QStringLiteral("org.freedesktop.Avahi.ServiceBrowser");
const QString kResolverInterface = QStringLiteral("org.freedesktop.Avahi.ServiceResolver");

// Values of avahi-common/defs.h.
constexpr int kAnyInterface = -1;
constexpr int kAnyProtocol = -1;
constexpr int kServerRunning = 2;
constexpr int kGroupCollision = 3;
constexpr int kGroupFailure = 4;
// Calls block, so this is the longest that one of them can hold up the thread.
constexpr int kCallTimeoutMs = 2000;

// Tells a missing system bus, where the connection's own error helps, from a bus on which the
// daemon is absent.
QString daemonMissing(const QDBusConnection& bus) {
    if (!bus.isConnected()) {
        return QCoreApplication::translate("AvahiServiceDiscovery", "No D-Bus system bus (%1).")
            .arg(bus.lastError().message());
    }
    return QCoreApplication::translate("AvahiServiceDiscovery", "The Avahi daemon is not running.");
}

QDBusMessage call(const QDBusConnection& bus, const QString& path, const QString& interface,
                  const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    message.setAutoStartService(false);  // a missing daemon is reported, not started by the bus
    return bus.call(message, QDBus::Block, kCallTimeoutMs);
}

// A timeout also comes back as an error message, so whatever is not a proper reply counts as
// failed.
bool failedCall(const QDBusMessage& reply) {
    return reply.type() != QDBusMessage::ReplyMessage;
}

// The error of a failed call, in words; a daemon that is not on the bus is said so.
QString callError(const QDBusConnection& bus, const QDBusMessage& reply) {
    // The bus or the connection itself reports these when nobody answers to the daemon's name;
    // other errors come with words of their own.
    static const QStringList missing = {QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
                                        QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
                                        QStringLiteral("org.freedesktop.DBus.Error.Disconnected")};
    if (!bus.isConnected() || reply.type() != QDBusMessage::ErrorMessage ||
        missing.contains(reply.errorName())) {
        return daemonMissing(bus);
    }
    return reply.errorMessage().trimmed();
}

// One "key=value" entry for each pair, in key order: id and 7 become "id=7".
QList<QByteArray> txtRecord(const QMap<QString, QString>& txt) {
    QList<QByteArray> entries;
    for (auto it = txt.cbegin(); it != txt.cend(); ++it) {
        entries.append(it.key().toUtf8() + '=' + it.value().toUtf8());
    }
    return entries;
}

QMap<QString, QString> txtMap(const QList<QByteArray>& entries) {
    QMap<QString, QString> txt;
    for (const QByteArray& entry : entries) {
        // The first '=' divides, so "k=a=b" gives k the value "a=b". Entries without '=' or with
        // an empty key are skipped.
        const qsizetype equals = entry.indexOf('=');
        if (equals > 0) {
            txt.insert(QString::fromUtf8(entry.left(equals)), QString::fromUtf8(entry.mid(equals + 1)));
        }
    }
    return txt;
}

// Watches the daemon: "back" when it (re)appears on the bus, "gone" when it leaves.
class DaemonWatch : public QObject {
public:
    // The watch is a child of parent and goes with it, so the callbacks may hold a pointer to
    // parent.
    DaemonWatch(const QDBusConnection& bus, QObject* parent, std::function<void()> back,
                std::function<void()> gone)
        : QObject(parent), watcher_(kService, bus, QDBusServiceWatcher::WatchForOwnerChange, this) {
        connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [back = std::move(back), gone = std::move(gone)](const QString&, const QString&,
                                                                 const QString& newOwner) {
                    // If the name passes straight from one owner to another, only back is called;
                    // back therefore has to drop old object paths itself.
                    if (newOwner.isEmpty()) {
                        gone();
                    } else {
                        back();
                    }
                });
    }

private:
    QDBusServiceWatcher watcher_;
};

class AvahiPublisher final : public ServicePublisher {
    Q_OBJECT
public:
    explicit AvahiPublisher(QDBusConnection bus) : bus_(std::move(bus)) {
        new DaemonWatch(
            bus_, this,
            [this] {
                // The old group ended with the old daemon. Its path must go before registerService
                // stores a new one.
                group_.clear();
                if (wanted_) {
                    registerService();
                }
            },
            [this] {
                group_.clear();
                if (wanted_) {
                    Q_EMIT failed(
                        QCoreApplication::translate("AvahiServiceDiscovery", "The Avahi daemon stopped."));
                }
            });
        // A daemon that has just appeared may not be running yet; this signal then brings the
        // registration that registerService put off.
        bus_.connect(kService, QStringLiteral("/"), kServerInterface, QStringLiteral("StateChanged"), this,
                     SLOT(serverStateChanged(int, QString)));
    }
    ~AvahiPublisher() override { unpublish(); }

    void publish(const QString& serviceType, const QString& name, quint16 port,
                 const QMap<QString, QString>& txt) override {
        // Frees the group of an earlier publish. It also clears wanted_, so it has to come before
        // the new values are set.
        unpublish();
        wanted_ = true;
        type_ = serviceType;
        name_ = name;
        port_ = port;
        txt_ = txt;
        registerService();
    }

    void unpublish() override {
        // Cleared first, so that a pending re-add or a returning daemon does not publish again.
        wanted_ = false;
        if (!group_.isEmpty()) {
            // Unsubscribed before the group is freed, while its path is still known.
            bus_.disconnect(kService, group_, kEntryGroupInterface, QStringLiteral("StateChanged"), this,
                            SLOT(groupStateChanged(int, QString)));
            call(bus_, group_, kEntryGroupInterface, QStringLiteral("Free"));
            group_.clear();
        }
    }

public Q_SLOTS:
    // Connected by name to D-Bus signals.
    void serverStateChanged(int state, const QString&) {
        // DaemonWatch may already have registered the service; a group that exists keeps it from
        // being added twice.
        if (state == kServerRunning && wanted_ && group_.isEmpty()) {
            registerService();
        }
    }

    void groupStateChanged(int state, const QString& error) {
        if (state == kGroupCollision) {
            const QDBusMessage reply = call(bus_, QStringLiteral("/"), kServerInterface,
                                            QStringLiteral("GetAlternativeServiceName"), {name_});
            if (!failedCall(reply)) {
                // The new name stays in name_, so a registration after a daemon restart uses it
                // too. Only publish sets it back to the name asked for.
                name_ = reply.arguments().value(0).toString();
                // Reset empties the group but keeps it, so its path and the signal subscription
                // remain valid for the next try.
                call(bus_, group_, kEntryGroupInterface, QStringLiteral("Reset"));
                // Two computers that asked for one name at the same moment both lose it, and would
                // probe each alternative in step for ever ("Twin #2", "#3", …); a random pause lets
                // one of them take the next name before the other asks for it.
                const int generation = ++generation_;
                // The pause is 0 to 1999 ms. If generation 3 is waiting and another collision or a
                // new group raises the count to 4, the timer of 3 does nothing.
                QTimer::singleShot(QRandomGenerator::global()->bounded(kMaxCollisionPauseMs), this,
                                   [this, generation] {
                                       if (wanted_ && !group_.isEmpty() && generation_ == generation) {
                                           addAndCommit();
                                       }
                                   });
            }
        } else if (state == kGroupFailure) {
            Q_EMIT failed(error);
        }
    }

private:
    static constexpr int kMaxCollisionPauseMs = 2000;

    // Callers make sure that group_ is empty, since the path of a new group overwrites it here.
    void registerService() {
        const QDBusMessage state =
            call(bus_, QStringLiteral("/"), kServerInterface, QStringLiteral("GetState"));
        if (failedCall(state)) {
            Q_EMIT failed(callError(bus_, state));
            return;
        }
        if (state.arguments().value(0).toInt() != kServerRunning) {
            return;  // published once the server reports it runs
        }
        const QDBusMessage reply =
            call(bus_, QStringLiteral("/"), kServerInterface, QStringLiteral("EntryGroupNew"));
        if (failedCall(reply)) {
            Q_EMIT failed(callError(bus_, reply));
            return;
        }
        group_ = qvariant_cast<QDBusObjectPath>(reply.arguments().value(0)).path();
        ++generation_;
        // Subscribed before the commit, so that a collision or failure it causes is heard.
        bus_.connect(kService, group_, kEntryGroupInterface, QStringLiteral("StateChanged"), this,
                     SLOT(groupStateChanged(int, QString)));
        addAndCommit();
    }

    // Adds the service under the current name_ and commits the group, which makes the daemon
    // announce it. Used for a new group and for one just reset after a collision.
    void addAndCommit() {
        // The daemon checks argument types: 0u goes out as a 32-bit unsigned number, port_ as a
        // 16-bit one and the TXT record as a list of byte arrays.
        const QDBusMessage added = call(bus_, group_, kEntryGroupInterface, QStringLiteral("AddService"),
                                        {kAnyInterface, kAnyProtocol, 0u, name_, type_, QString(), QString(),
                                         QVariant::fromValue(port_), QVariant::fromValue(txtRecord(txt_))});
        if (failedCall(added)) {
            Q_EMIT failed(callError(bus_, added));
            return;
        }
        const QDBusMessage committed = call(bus_, group_, kEntryGroupInterface, QStringLiteral("Commit"));
        if (failedCall(committed)) {
            Q_EMIT failed(callError(bus_, committed));
        }
    }

    QDBusConnection bus_;
    // True from publish to unpublish, also while the daemon is away; it decides whether a
    // returning daemon gets the service again.
    bool wanted_ = false;
    QString type_;
    // The name in use, which after a collision differs from the one given to publish.
    QString name_;
    quint16 port_ = 0;
    QMap<QString, QString> txt_;
    // The daemon's path of our entry group, empty while there is none.
    QString group_;
    int generation_ = 0;  // a re-add pending after a collision is for this generation of the group only
};

class AvahiBrowser final : public ServiceBrowser {
    Q_OBJECT
public:
    explicit AvahiBrowser(QDBusConnection bus) : bus_(std::move(bus)) {
        new DaemonWatch(
            bus_, this,
            [this] {
                resolvers_.clear();  // the daemon's objects did not outlive it
                if (browsing_) {
                    startBrowser();
                }
            },
            [this] {
                // Without a path, late signals of the old browser no longer match and are ignored.
                browser_.clear();
                // Listeners hear that each known service is gone; a returning daemon lists them
                // anew.
                dropAll();
                if (browsing_) {
                    Q_EMIT failed(
                        QCoreApplication::translate("AvahiServiceDiscovery", "The Avahi daemon stopped."));
                }
            });
    }
    ~AvahiBrowser() override { stop(); }

    void browse(const QString& serviceType) override {
        // Ends an earlier browse, so only one browser and one set of items exist at a time.
        stop();
        type_ = serviceType;
        browsing_ = true;
        startBrowser();
    }

    void stop() override {
        // Set before the blocking calls below, so a daemon that returns later does not start a
        // browser again.
        browsing_ = false;
        freeResolvers();
        if (!browser_.isEmpty()) {
            call(bus_, browser_, kBrowserInterface, QStringLiteral("Free"));
            browser_.clear();
        }
        disconnectSignals();
        // Emptied without emitting removed, unlike in dropAll.
        items_.clear();
    }

public Q_SLOTS:
    // Signals of every service browser arrive here: the subscription has to exist before the
    // browser does, or its first items are lost. The message's path says whose they are.
    void itemNew(int interface, int protocol, const QString& name, const QString& type, const QString& domain,
                 uint, const QDBusMessage& message) {
        if (message.path() != browser_) {
            return;
        }
        qCDebug(log::net, "service %s listed on interface %d", qUtf8Printable(name), interface);
        // One name can be listed several times, once for each interface and protocol; the set
        // keeps them apart.
        items_[name].insert({interface, protocol});
        watch({interface, protocol, name, type, domain, browser_});
    }

    void itemRemove(int interface, int protocol, const QString& name, const QString&, const QString&, uint,
                    const QDBusMessage& message) {
        if (message.path() != browser_) {
            return;
        }
        qCDebug(log::net, "service %s gone from interface %d", qUtf8Printable(name), interface);
        for (auto r = resolvers_.begin(); r != resolvers_.end();) {
            if (r->instance.is(name, interface, protocol)) {
                call(bus_, r.key(), kResolverInterface, QStringLiteral("Free"));
                // erase returns the next entry, so only the other branch steps on.
                r = resolvers_.erase(r);
            } else {
                ++r;
            }
        }
        auto it = items_.find(name);
        if (it == items_.end()) {
            return;
        }
        // With (2, 0) and (3, 0) listed, losing the first leaves the service known; removed goes
        // out only after the second is lost as well.
        it->remove({interface, protocol});
        if (it->isEmpty()) {
            items_.erase(it);
            Q_EMIT removed(name);
        }
    }

    void failure(const QString& error, const QDBusMessage& message) {
        if (message.path() == browser_) {
            Q_EMIT failed(error);
        }
    }

    // A resolver answers when the instance is resolved and again whenever its records change (a
    // computer started again on another port is announced under the same name).
    void resolverFound(const QDBusMessage& message) {
        // Answers of resolvers that are not ours, or that were freed meanwhile, are not found here
        // and are dropped.
        const auto it = resolvers_.find(message.path());
        if (it == resolvers_.end()) {
            return;
        }
        // An answer gives the instance its full number of retries back, should the resolver fail
        // later.
        it->attempt = 0;
        const QVariantList out = message.arguments();
        // The fields read below go up to index 9.
        if (out.size() < 10) {
            return;
        }
        ServiceRecord record;
        record.name = it->instance.name;
        record.address = QHostAddress(out.at(7).toString());
        // A link-local address is only unique on its own link, so it needs the interface's name to
        // be reachable.
        if (record.address.isLinkLocal()) {
            record.address.setScopeId(QNetworkInterface::interfaceNameFromIndex(out.at(0).toInt()));
        }
        record.port = static_cast<quint16>(out.at(8).toUInt());
        record.txt = txtMap(qdbus_cast<QList<QByteArray>>(out.at(9)));
        qCDebug(log::net, "service %s at [%s]:%u", qUtf8Printable(record.name),
                qUtf8Printable(record.address.toString()), record.port);
        Q_EMIT resolved(record);
    }

    void resolverFailure(const QDBusMessage& message) {
        const auto it = resolvers_.find(message.path());
        if (it == resolvers_.end()) {
            return;
        }
        // Copied because erasing the entry makes the iterator invalid, while the instance is still
        // needed for the retry.
        const Resolver gone = *it;
        qCDebug(log::net, "service %s not resolved (attempt %d)", qUtf8Printable(gone.instance.name),
                gone.attempt);
        resolvers_.erase(it);
        // A failed resolver still exists in the daemon and counts as one of ours until it is
        // freed.
        call(bus_, message.path(), kResolverInterface, QStringLiteral("Free"));
        askAgainLater(gone.instance, gone.attempt);
    }

private:
    // One listed instance of the service, as the browser named it.
    struct Instance {
        int interface = kAnyInterface;
        int protocol = kAnyProtocol;
        QString name;
        QString type;
        QString domain;
        QString browser;  // the browser that listed it
        bool is(const QString& n, int i, int p) const { return name == n && interface == i && protocol == p; }
    };
    struct Resolver {
        Instance instance;
        // How many retries came before this resolver; 0 for the first try or after an answer.
        int attempt = 0;
    };

    // A service that has only just announced itself, or a daemon under load, can let a resolve time
    // out; the instance is still listed, so it is asked again after 1, 2, 4, 8 and 16 s instead of
    // staying unknown until it announces itself again.
    static constexpr int kResolveRetries = 5;
    // Resolvers this browser keeps at once: a flood of announcements does not exhaust what the
    // daemon lets one client have (the transport keeps no more records than this either).
    static constexpr qsizetype kMaxResolvers = 256;

    // Comparing the browser's path makes retries from before a stop or a daemon restart lapse,
    // even if the new browser lists the same instance.
    bool listed(const Instance& instance) const {
        return instance.browser == browser_ &&
               items_.value(instance.name).contains({instance.interface, instance.protocol});
    }

    void watch(const Instance& instance, int attempt = 0) {
        // One resolver an instance: a retry that comes after the instance was listed again finds
        // the new one there.
        const bool watched =
            std::any_of(resolvers_.cbegin(), resolvers_.cend(), [&instance](const Resolver& r) {
                return r.instance.is(instance.name, instance.interface, instance.protocol);
            });
        // At the limit the instance stays in items_ without a resolver, and its removal is still
        // reported.
        if (watched || resolvers_.size() >= kMaxResolvers) {
            return;
        }
        // Blocking, like the browser's own creation: its answers cannot overtake its path.
        const QDBusMessage reply =
            call(bus_, QStringLiteral("/"), kServerInterface, QStringLiteral("ServiceResolverNew"),
                 {instance.interface, instance.protocol, instance.name, instance.type, instance.domain,
                  instance.protocol, 0u});
        // A resolver that cannot be created uses up an attempt just like one that fails.
        if (failedCall(reply)) {
            askAgainLater(instance, attempt);
            return;
        }
        // Found and Failure signals carry this path, which is how they lead back to the instance.
        resolvers_.insert(qvariant_cast<QDBusObjectPath>(reply.arguments().value(0)).path(),
                          {instance, attempt});
    }

    void askAgainLater(const Instance& instance, int attempt) {
        if (attempt >= kResolveRetries) {
            return;
        }
        // Attempt 0 waits 1000 ms and attempt 4 waits 1000 << 4 = 16000 ms; attempt 5 returned
        // above. Whether the instance is still listed is checked when the timer fires, since it
        // may have gone by then.
        QTimer::singleShot(1000 << attempt, this, [this, instance, attempt] {
            if (listed(instance)) {
                watch(instance, attempt + 1);
            }
        });
    }

    // For a daemon that is still there: its objects are freed one by one. When the daemon itself
    // has gone, dropAll only forgets them.
    void freeResolvers() {
        for (auto r = resolvers_.cbegin(); r != resolvers_.cend(); ++r) {
            call(bus_, r.key(), kResolverInterface, QStringLiteral("Free"));
        }
        resolvers_.clear();
    }

    void connectSignals() {
        // startBrowser runs again after a daemon restart while the subscriptions still stand, so
        // they are made only once.
        if (subscribed_) {
            return;
        }
        subscribed_ = true;
        // No object path is given, so signals of any browser or resolver match; the slots sort
        // them by the message's path.
        bus_.connect(kService, QString(), kBrowserInterface, QStringLiteral("ItemNew"), this,
                     SLOT(itemNew(int, int, QString, QString, QString, uint, QDBusMessage)));
        bus_.connect(kService, QString(), kBrowserInterface, QStringLiteral("ItemRemove"), this,
                     SLOT(itemRemove(int, int, QString, QString, QString, uint, QDBusMessage)));
        bus_.connect(kService, QString(), kBrowserInterface, QStringLiteral("Failure"), this,
                     SLOT(failure(QString, QDBusMessage)));
        bus_.connect(kService, QString(), kResolverInterface, QStringLiteral("Found"), this,
                     SLOT(resolverFound(QDBusMessage)));
        bus_.connect(kService, QString(), kResolverInterface, QStringLiteral("Failure"), this,
                     SLOT(resolverFailure(QDBusMessage)));
    }

    void disconnectSignals() {
        if (!subscribed_) {
            return;
        }
        subscribed_ = false;
        // A subscription ends only if the same service, path, interface, signal and slot are given
        // as in connectSignals.
        bus_.disconnect(kService, QString(), kBrowserInterface, QStringLiteral("ItemNew"), this,
                        SLOT(itemNew(int, int, QString, QString, QString, uint, QDBusMessage)));
        bus_.disconnect(kService, QString(), kBrowserInterface, QStringLiteral("ItemRemove"), this,
                        SLOT(itemRemove(int, int, QString, QString, QString, uint, QDBusMessage)));
        bus_.disconnect(kService, QString(), kBrowserInterface, QStringLiteral("Failure"), this,
                        SLOT(failure(QString, QDBusMessage)));
        bus_.disconnect(kService, QString(), kResolverInterface, QStringLiteral("Found"), this,
                        SLOT(resolverFound(QDBusMessage)));
        bus_.disconnect(kService, QString(), kResolverInterface, QStringLiteral("Failure"), this,
                        SLOT(resolverFailure(QDBusMessage)));
    }

    // Reached from browse and from the daemon's return. The subscriptions come first, then the
    // browser whose items they deliver.
    void startBrowser() {
        connectSignals();
        const QDBusMessage reply =
            call(bus_, QStringLiteral("/"), kServerInterface, QStringLiteral("ServiceBrowserNew"),
                 {kAnyInterface, kAnyProtocol, type_, QString(), 0u});
        // browsing_ stays true after a failure, so a daemon that appears later starts the browser
        // after all.
        if (failedCall(reply)) {
            Q_EMIT failed(callError(bus_, reply));
            return;
        }
        browser_ = qvariant_cast<QDBusObjectPath>(reply.arguments().value(0)).path();
    }

    // The daemon is gone, and its resolvers with it.
    void dropAll() {
        resolvers_.clear();
        // The names are copied and both tables emptied before the first signal, so a slot that
        // calls back into the browser finds nothing stale.
        const QList<QString> names = items_.keys();
        items_.clear();
        for (const QString& name : names) {
            Q_EMIT removed(name);
        }
    }

    QDBusConnection bus_;
    // True from browse to stop, also while the daemon is away.
    bool browsing_ = false;
    bool subscribed_ = false;
    QString type_;
    // Empty while no browser exists; signals whose path differs from it are ignored.
    QString browser_;
    QHash<QString, QSet<QPair<int, int>>> items_;  // instance name -> (interface, protocol) seen
    QHash<QString, Resolver> resolvers_;           // by the daemon's object path
};

}  // namespace

AvahiServiceDiscovery::AvahiServiceDiscovery(QDBusConnection bus) : bus_(std::move(bus)) {
    // Qt D-Bus has to know this list type before a TXT record can be sent as an argument, so it is
    // registered before a publisher can be made.
    qDBusRegisterMetaType<QList<QByteArray>>();
}

std::unique_ptr<ServicePublisher> AvahiServiceDiscovery::makePublisher() {
    // The copy of bus_ refers to the same D-Bus connection, so publishers and browsers share it.
    return std::make_unique<AvahiPublisher>(bus_);
}

std::unique_ptr<ServiceBrowser> AvahiServiceDiscovery::makeBrowser() {
    return std::make_unique<AvahiBrowser>(bus_);
}

}  // namespace pastiq

#include "AvahiServiceDiscovery.moc"
