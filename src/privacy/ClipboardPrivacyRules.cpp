// SPDX-License-Identifier: GPL-3.0-or-later
#include "privacy/ClipboardPrivacyRules.h"

#include <QCoreApplication>

#include "privacy/AppSourcePrivacyPolicy.h"
#include "privacy/SensitiveContentPolicy.h"

namespace pastiq::ClipboardPrivacyRules {
namespace {

// The bundle id must equal a map key exactly, letter case included. A clip without one is never
// treated as excluded.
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
                //: Stands for the program's name in "Skipped clipboard from %1.".
                name = QCoreApplication::translate("ClipboardPrivacyRules", "a password manager");
            }
        }
        if (name) {
            return QCoreApplication::translate("ClipboardPrivacyRules", "Skipped clipboard from %1.")
                .arg(*name);
        }
    }
    if (const auto excluded = excludedAppName(p, excludedAppMap)) {
        return QCoreApplication::translate("ClipboardPrivacyRules", "Skipped clipboard from excluded app %1.")
            .arg(*excluded);
    }
    return std::nullopt;
}

std::optional<QString> incomingSuppressionMessage(const ClipboardPayload& p, const QString& senderName,
                                                  bool blockPasswordManagerClips,
                                                  bool applyAppPoliciesToIncomingItems,
                                                  const QMap<QString, QString>& excludedAppMap) {
    if (blockPasswordManagerClips) {
        if (const auto name = AppSourcePrivacyPolicy::protectedSourceName(p)) {
            //: The sending computer, then the program the clip was copied from.
            return QCoreApplication::translate("ClipboardPrivacyRules", "Skipped %1's clip from %2.")
                .arg(senderName, *name);
        }
    }
    if (applyAppPoliciesToIncomingItems) {
        if (const auto excluded = excludedAppName(p, excludedAppMap)) {
            //: The sending computer, then the program the clip was copied from.
            return QCoreApplication::translate("ClipboardPrivacyRules",
                                               "Skipped %1's clip from excluded app %2.")
                .arg(senderName, *excluded);
        }
    }
    return std::nullopt;
}

void dropConcealedFormatting(ClipboardPayload& p, bool markedSecret) {
    if (p.formattedText.isEmpty()) {
        return;
    }
    if (markedSecret || AppSourcePrivacyPolicy::protectedSourceName(p) ||
        SensitiveContentPolicy::decision(p).finding != SensitiveContentPolicy::Finding::none) {
        p.formattedText.clear();
    }
}

}  // namespace pastiq::ClipboardPrivacyRules
