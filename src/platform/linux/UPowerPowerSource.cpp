// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/UPowerPowerSource.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>

namespace pastiq {
namespace {
// Answers whether the machine runs on battery and calls back when that may have changed. Each
// question goes to UPower over D-Bus first and falls back to the sysfs batteries if it is absent
// or its reply is unusable. Monitoring uses one route at a time: a D-Bus subscription, or else a
// timer that compares successive sysfs readings. The callback carries no value, so its receiver
// has to call isRunningOnBattery again.
const QString kService = QStringLiteral("org.freedesktop.UPower");
const QString kPath = QStringLiteral("/org/freedesktop/UPower");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr int kSysfsPollMs = 30000;

QByteArray readValue(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}
}  // namespace

UPowerPowerSource::UPowerPowerSource(QDBusConnection bus, QString sysfsFolder)
    : bus_(std::move(bus)), sysfsFolder_(std::move(sysfsFolder)) {
    poll_.setInterval(kSysfsPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] {
        // Batteries that vanish while polled count as external power, so their removal is reported
        // only if the last reading was true.
        const bool now = sysfsOnBattery(sysfsFolder_).value_or(false);
        if (now != lastPolled_) {
            lastPolled_ = now;
            if (onChange_) {
                onChange_();
            }
        }
    });
}

bool UPowerPowerSource::hasUPower() const {
    // Asks only whether the name has an owner now; a service that is installed but not started
    // counts as absent.
    return bus_.isConnected() && bus_.interface() != nullptr &&
           bus_.interface()->isServiceRegistered(kService);
}

std::optional<bool> UPowerPowerSource::sysfsOnBattery(const QString& folder) {
    const QDir dir(folder);
    if (!dir.exists()) {
        return std::nullopt;
    }
    std::optional<bool> answer;
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString supply = folder + QLatin1Char('/') + name;
        if (readValue(supply + QStringLiteral("/type")) != "Battery") {
            continue;
        }
        // One discharging battery settles it: Charging then Discharging gives true, and a later
        // Full keeps it. A battery that is not discharging turns nullopt into false, which
        // startMonitoring relies on.
        answer = answer.value_or(false) || readValue(supply + QStringLiteral("/status")) == "Discharging";
    }
    return answer;
}

bool UPowerPowerSource::isRunningOnBattery() {
    if (hasUPower()) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("Get"));
        call.setArguments({kService, QStringLiteral("OnBattery")});
        // Blocks the calling thread for up to two seconds; an error or timeout falls through to
        // sysfs.
        const QDBusMessage reply = bus_.call(call, QDBus::Block, 2000);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toBool();
        }
    }
    return sysfsOnBattery(sysfsFolder_).value_or(false);
}

bool UPowerPowerSource::startMonitoring(std::function<void()> onChange) {
    // Drops any earlier subscription or timer first, so a second call replaces the callback
    // instead of doubling it.
    stopMonitoring();
    onChange_ = std::move(onChange);
    if (hasUPower()) {
        subscribed_ = bus_.connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                                   SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        if (subscribed_) {
            return true;
        }
    }
    // Tests whether a battery exists, not whether it is discharging: false still starts the timer.
    if (sysfsOnBattery(sysfsFolder_)) {
        lastPolled_ = *sysfsOnBattery(sysfsFolder_);
        poll_.start();
        return true;
    }
    onChange_ = nullptr;
    return false;  // no battery anywhere: nothing to follow
}

void UPowerPowerSource::stopMonitoring() {
    if (subscribed_) {
        bus_.disconnect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                        SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        subscribed_ = false;
    }
    poll_.stop();
    onChange_ = nullptr;
}

void UPowerPowerSource::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                          const QStringList& invalidated) {
    // The signal also names properties whose new value is not sent, so both lists are checked.
    if (interface == kService &&
        (changed.contains(QStringLiteral("OnBattery")) ||
         invalidated.contains(QStringLiteral("OnBattery"))) &&
        onChange_) {
        onChange_();
    }
}

}  // namespace pastiq
