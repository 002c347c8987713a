// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <optional>

#include "model/PeerAddress.h"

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
    // Where each paired computer was last reached, the newest first, space-separated: what is tried
    // when DNS-SD does not show it. An address only says where to ask; the pin decides who answers.
    QMap<QString, QString> addresses;
    static constexpr qsizetype kMaxAddresses = 4;

    QList<PeerAddress> addressesOf(const QString& deviceID) const;
    // Puts address first for a computer trusted with a pinned certificate; false, keeping nothing,
    // for any other (a stranger, one blocked, one whose pairing is not done).
    bool rememberAddress(const QString& deviceID, const PeerAddress& address);

    std::optional<QString> pin(const QString& deviceID) const {
        const auto it = pinnedFingerprints.constFind(deviceID);
        return it == pinnedFingerprints.cend() ? std::nullopt : std::optional(*it);
    }

    static DeviceTrustStore load(const DefaultsStore& defaults);
    // Each set as an array of strings in ascending order, the pins, labels and addresses as
    // dictionaries.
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
