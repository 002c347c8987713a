// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>

#include "platform/ServiceDiscovery.h"

namespace pastiq {

// DNS-SD through the Avahi daemon's D-Bus API on the system bus. The daemon missing, stopping or
// failing is reported through failed(); publishers and browsers start again by themselves when it
// comes back.
class AvahiServiceDiscovery final : public ServiceDiscovery {
public:
    explicit AvahiServiceDiscovery(QDBusConnection bus = QDBusConnection::systemBus());

    std::unique_ptr<ServicePublisher> makePublisher() override;
    std::unique_ptr<ServiceBrowser> makeBrowser() override;

private:
    QDBusConnection bus_;
};

}  // namespace pastiq
