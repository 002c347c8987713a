// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <optional>

namespace pastiq {

class DefaultsStore;

// Which computers may connect, which are refused, and which trusted ones are left out of automatic sync;
// and for each trusted computer the fingerprint of the certificate it was paired with. A device id is
// only a claim: the pinned certificate is what makes a connection that computer. The person's own
// names for trusted computers are kept with them.
struct DeviceTrustStore {
    QSet<QString> trustedDeviceIDs;
    QSet<QString> blockedDeviceIDs;
    QSet<QString> autoSyncDisabledDeviceIDs;
    QMap<QString, QString> pinnedFingerprints;
    QMap<QString, QString> labels;

    std::optional<QString> pin(const QString& deviceID) const {
        const auto it = pinnedFingerprints.constFind(deviceID);
        return it == pinnedFingerprints.cend() ? std::nullopt : std::optional(*it);
    }

    static DeviceTrustStore load(const DefaultsStore& defaults);
    // Each set as an array of strings in ascending order, the pins and the labels as dictionaries.
    void save(DefaultsStore& defaults) const;
};

// A set as the sorted array of strings every stored set of ours is.
void saveSortedStringSet(DefaultsStore& defaults, const QSet<QString>& set, const QString& key);
QSet<QString> loadStringSet(const DefaultsStore& defaults, const QString& key);

// A dictionary of strings, stored as the data of its JSON object; unreadable data reads as empty.
QMap<QString, QString> loadStringDictionary(const DefaultsStore& defaults, const QString& key);
void saveStringDictionary(DefaultsStore& defaults, const QMap<QString, QString>& dictionary,
                          const QString& key);

}  // namespace pastiq
