// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <memory>

namespace pastiq {

// One DNS-SD service instance as resolved: where it listens and its TXT entries.
struct ServiceRecord {
    QString name;  // the instance name, unique among the services of its type
    QMap<QString, QString> txt;
    QHostAddress address;  // link-local addresses carry their interface as scope id
    quint16 port = 0;
};

// Publishes one service instance and keeps it published (a renamed instance on a name collision,
// published again when the daemon comes back).
class ServicePublisher : public QObject {
    Q_OBJECT
public:
    // serviceType as DNS-SD writes it, for example "_pastiq._tcp".
    virtual void publish(const QString& serviceType, const QString& name, quint16 port,
                         const QMap<QString, QString>& txt) = 0;
    virtual void unpublish() = 0;

Q_SIGNALS:
    void failed(const QString& error);
};

// Finds the instances of one service type. Each resolved address arrives as its own record; an
// instance is gone when removed(name) arrives.
class ServiceBrowser : public QObject {
    Q_OBJECT
public:
    virtual void browse(const QString& serviceType) = 0;
    virtual void stop() = 0;

Q_SIGNALS:
    void resolved(const pastiq::ServiceRecord& record);
    void removed(const QString& name);
    void failed(const QString& error);
};

class ServiceDiscovery {
public:
    virtual ~ServiceDiscovery() = default;
    virtual std::unique_ptr<ServicePublisher> makePublisher() = 0;
    virtual std::unique_ptr<ServiceBrowser> makeBrowser() = 0;
};

}  // namespace pastiq
