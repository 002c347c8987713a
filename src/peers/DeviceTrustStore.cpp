#include "peers/DeviceTrustStore.h"

#include <QStringList>
#include <algorithm>

#include "platform/DefaultsStore.h"

namespace pastiq {
namespace {
const QString kTrusted = QStringLiteral("trusted-device-ids");
const QString kBlocked = QStringLiteral("blocked-device-ids");
const QString kAutoSyncDisabled = QStringLiteral("auto-sync-disabled-device-ids");
}  // namespace

void saveSortedStringSet(DefaultsStore& defaults, const QSet<QString>& set, const QString& key) {
    QStringList sorted(set.cbegin(), set.cend());
    std::sort(sorted.begin(), sorted.end());
    defaults.setStringArray(key, sorted);
}

QSet<QString> loadStringSet(const DefaultsStore& defaults, const QString& key) {
    const QStringList list = defaults.stringArray(key).value_or(QStringList());
    return QSet<QString>(list.cbegin(), list.cend());
}

DeviceTrustStore DeviceTrustStore::load(const DefaultsStore& defaults) {
    return {loadStringSet(defaults, kTrusted), loadStringSet(defaults, kBlocked),
            loadStringSet(defaults, kAutoSyncDisabled)};
}

void DeviceTrustStore::save(DefaultsStore& defaults) const {
    saveSortedStringSet(defaults, trustedDeviceIDs, kTrusted);
    saveSortedStringSet(defaults, blockedDeviceIDs, kBlocked);
    saveSortedStringSet(defaults, autoSyncDisabledDeviceIDs, kAutoSyncDisabled);
}

}  // namespace pastiq
