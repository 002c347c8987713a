// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <optional>

#include "model/AppearancePreference.h"

namespace pastiq {

// The desktop's light or dark preference from the XDG desktop portal (org.freedesktop.appearance
// color-scheme), kept current through the portal's SettingChanged signal. None when no portal
// answers or it states no preference.
class PortalColorScheme final : public QObject {
    Q_OBJECT
public:
    explicit PortalColorScheme(QDBusConnection bus = QDBusConnection::sessionBus(),
                               QObject* parent = nullptr);

    std::optional<ColorScheme> preference() const { return preference_; }

Q_SIGNALS:
    void preferenceChanged();

private Q_SLOTS:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void take(const QVariant& value);

    QDBusConnection bus_;
    std::optional<ColorScheme> preference_;
};

}  // namespace pastiq
