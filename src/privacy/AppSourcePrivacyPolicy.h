// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <optional>

#include "model/ClipboardPayloadModels.h"

namespace pastiq {

// A built-in password manager, as the privacy settings list it.
struct ProtectedAppRule {
    QString id;
    QString appName;
    QString matchSummary;
    bool operator==(const ProtectedAppRule&) const = default;
};

// An application the user excluded from sync.
struct AppExclusion {
    QString id;  // the bundle id
    QString bundleID;
    QString appName;
    bool operator==(const AppExclusion&) const = default;
};

namespace AppSourcePrivacyPolicy {

const QList<ProtectedAppRule>& protectedPasswordManagerApplications();
// Lower case.
const QSet<QString>& protectedPasswordManagerBundleIDs();

// The name to show when the clip's source is a password manager; nothing otherwise (and always nothing
// without a source bundle id).
std::optional<QString> protectedSourceName(const ClipboardPayload& payload);

// The exclusions as listed: sorted by name, case-insensitively for the user's language, stable.
QList<AppExclusion> sortedExclusions(const QMap<QString, QString>& excludedAppMap);

}  // namespace AppSourcePrivacyPolicy
}  // namespace pastiq
