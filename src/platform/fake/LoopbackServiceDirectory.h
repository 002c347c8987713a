// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointer>
#include <memory>

#include "platform/ServiceDiscovery.h"

namespace pastiq {

// DNS-SD inside one process, for tests of the real TLS transport on 127.0.0.1: a published service
// is "resolved" by every browser of its type (on the loopback address), with events delivered from
// the event loop as a daemon's would be. Tests may also announce records nobody publishes.
class LoopbackServiceDirectory final : public ServiceDiscovery {
public:
    LoopbackServiceDirectory();
    ~LoopbackServiceDirectory() override;

    std::unique_ptr<ServicePublisher> makePublisher() override;
    std::unique_ptr<ServiceBrowser> makeBrowser() override;

    // A record of type serviceType, resolved by the browsers of that type as if published.
    void announce(const QString& serviceType, const ServiceRecord& record);
    void withdraw(const QString& serviceType, const QString& name);
    // The next publish fails with error.
    void failNextPublish(const QString& error);
    // The published records of a type.
    QList<ServiceRecord> published(const QString& serviceType) const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace pastiq
