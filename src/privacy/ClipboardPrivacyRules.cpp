// SPDX-License-Identifier: GPL-3.0-or-later
#include "privacy/ClipboardPrivacyRules.h"

#include "privacy/AppSourcePrivacyPolicy.h"

namespace pastiq::ClipboardPrivacyRules {
namespace {

std::optional<QString> excludedAppName(const ClipboardPayload& p,
                                       const QMap<QString, QString>& excludedAppMap) {
    if (!p.sourceAppBundleID) {
        return std::nullopt;
    }
    const auto it = excludedAppMap.constFind(*p.sourceAppBundleID);
    return it == excludedAppMap.cend() ? std::nullopt : std::optional(*it);
}

}  // namespace

std::optional<QString> outgoingSuppressionMessage(const ClipboardPayload& p, bool blockPasswordManagerClips,
                                                  const QMap<QString, QString>& excludedAppMap,
                                                  bool markedSecret) {
    if (blockPasswordManagerClips) {
        std::optional<QString> name = AppSourcePrivacyPolicy::protectedSourceName(p);
        if (!name && markedSecret) {
            name = p.sourceAppName ? p.sourceAppName : p.sourceAppBundleID;
            if (!name) {
                name = QStringLiteral("a password manager");
            }
        }
        if (name) {
            return QStringLiteral("Skipped clipboard from ") + *name + QLatin1Char('.');
        }
    }
    if (const auto excluded = excludedAppName(p, excludedAppMap)) {
        return QStringLiteral("Skipped clipboard from excluded app ") + *excluded + QLatin1Char('.');
    }
    return std::nullopt;
}

std::optional<QString> incomingSuppressionMessage(const ClipboardPayload& p, const QString& senderName,
                                                  bool blockPasswordManagerClips,
                                                  bool applyAppPoliciesToIncomingItems,
                                                  const QMap<QString, QString>& excludedAppMap) {
    if (blockPasswordManagerClips) {
        if (const auto name = AppSourcePrivacyPolicy::protectedSourceName(p)) {
            return QStringLiteral("Skipped ") + senderName + QStringLiteral("'s clip from ") + *name +
                   QLatin1Char('.');
        }
    }
    if (applyAppPoliciesToIncomingItems) {
        if (const auto excluded = excludedAppName(p, excludedAppMap)) {
            return QStringLiteral("Skipped ") + senderName + QStringLiteral("'s clip from excluded app ") +
                   *excluded + QLatin1Char('.');
        }
    }
    return std::nullopt;
}

}  // namespace pastiq::ClipboardPrivacyRules
