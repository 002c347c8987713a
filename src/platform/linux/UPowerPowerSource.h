// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QTimer>

#include "platform/PowerSource.h"

namespace pastiq {

// Power from UPower on the system bus (its OnBattery property and its change signal). Without
// UPower, the batteries of sysfs: any Battery whose status is Discharging means on battery, read
// again every half minute while followed. No battery, or nothing readable, means external power.
class UPowerPowerSource final : public QObject, public PowerSource {
    Q_OBJECT
public:
    explicit UPowerPowerSource(QDBusConnection bus = QDBusConnection::systemBus(),
                               QString sysfsFolder = QStringLiteral("/sys/class/power_supply"));

    bool isRunningOnBattery() override;
    bool startMonitoring(std::function<void()> onChange) override;
    void stopMonitoring() override;

    // The sysfs rule alone, on a folder laid out as /sys/class/power_supply.
    static std::optional<bool> sysfsOnBattery(const QString& folder);

private Q_SLOTS:
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated);

private:
    bool hasUPower() const;

    QDBusConnection bus_;
    QString sysfsFolder_;
    std::function<void()> onChange_;
    bool subscribed_ = false;
    QTimer poll_;
    bool lastPolled_ = false;
};

}  // namespace pastiq
