// SPDX-License-Identifier: GPL-3.0-or-later
#include "privacy/AppSourcePrivacyPolicy.h"

#include <QCollator>
#include <QCoreApplication>
#include <algorithm>

namespace pastiq::AppSourcePrivacyPolicy {

// Tells whether a clipboard payload came from a password manager, and puts a map of excluded apps
// in order. The rules here are descriptive text; protectedSourceName decides from the set of
// bundle IDs and a few name matches instead. A new app therefore has to be added to both.
const QList<ProtectedAppRule>& protectedPasswordManagerApplications() {
    // Built on the first call, so the translated texts keep the language in force at that moment.
    static const QList<ProtectedAppRule> rules{
        {QStringLiteral("1password"), QStringLiteral("1Password"),
         QCoreApplication::translate(
             "AppSourcePrivacyPolicy",
             "com.1password.1password, com.agilebits.onepassword7, plus 1Password name matches")},
        {QStringLiteral("bitwarden"), QStringLiteral("Bitwarden"),
         QCoreApplication::translate("AppSourcePrivacyPolicy",
                                     "com.bitwarden.desktop, plus Bitwarden name matches")},
        {QStringLiteral("lastpass"), QStringLiteral("LastPass"), QStringLiteral("com.lastpass.LastPass")},
        {QStringLiteral("roboform"), QStringLiteral("RoboForm"), QStringLiteral("com.roboform.RoboForm")},
        {QStringLiteral("dashlane"), QStringLiteral("Dashlane"),
         QStringLiteral("com.dashlane.dashlanephonefinal")},
        {QStringLiteral("keepassxc"), QStringLiteral("KeePassXC"), QStringLiteral("org.keepassxc.keepassxc")},
    };
    return rules;
}

// Entries must be lower case, because the lookup lowers the payload's ID first:
// com.lastpass.LastPass is found as com.lastpass.lastpass.
const QSet<QString>& protectedPasswordManagerBundleIDs() {
    static const QSet<QString> ids{
        QStringLiteral("com.1password.1password"), QStringLiteral("com.agilebits.onepassword7"),
        QStringLiteral("com.bitwarden.desktop"),   QStringLiteral("com.lastpass.lastpass"),
        QStringLiteral("com.roboform.roboform"),   QStringLiteral("com.dashlane.dashlanephonefinal"),
        QStringLiteral("org.keepassxc.keepassxc"),
    };
    return ids;
}

std::optional<QString> protectedSourceName(const ClipboardPayload& p) {
    // Without a bundle ID nothing matches, whatever the app's name says.
    if (!p.sourceAppBundleID) {
        return std::nullopt;
    }
    const QString id = p.sourceAppBundleID->toLower();
    const QString name = p.sourceAppName.value_or(QString()).toLower();
    // 1Password and Bitwarden also match by part of the ID or name, so
    // com.bitwarden.desktop.helper counts though it is not in the set. The others need their exact
    // ID, in either case.
    const bool isPasswordManager =
        protectedPasswordManagerBundleIDs().contains(id) || id.contains(QLatin1String("1password")) ||
        id.contains(QLatin1String("bitwarden")) || name.contains(QLatin1String("1password")) ||
        name.contains(QLatin1String("bitwarden"));
    if (!isPasswordManager) {
        return std::nullopt;
    }
    // Returned in its original spelling, not the lowered copy; the bundle ID stands in when there
    // is no name.
    return p.sourceAppName ? *p.sourceAppName : *p.sourceAppBundleID;
}

QList<AppExclusion> sortedExclusions(const QMap<QString, QString>& excludedAppMap) {
    QList<AppExclusion> list;
    for (auto it = excludedAppMap.cbegin(); it != excludedAppMap.cend(); ++it) {
        list.append({it.key(), it.key(), it.value()});
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // QMap iterates by key, and the stable sort keeps that order for names that compare equal, so
    // the same map gives the same list. Ignoring case puts "apple" before "Zed", which a plain
    // comparison would reverse.
    std::stable_sort(list.begin(), list.end(), [&collator](const AppExclusion& a, const AppExclusion& b) {
        return collator.compare(a.appName, b.appName) < 0;
    });
    return list;
}

}  // namespace pastiq::AppSourcePrivacyPolicy
