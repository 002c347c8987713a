// SPDX-License-Identifier: GPL-3.0-or-later
#include "peers/PeerLookup.h"

namespace pastiq {

// Collects every match in list order, so callers can tell one answer from none or several.
QStringList peersAnsweringTo(const QList<PeerDeviceState>& peers, const QString& nameOrID) {
    QStringList matches;
    for (const PeerDeviceState& peer : peers) {
        // A peer matching both ways is still added once.
        if (peer.id == nameOrID || peer.displayName.compare(nameOrID, Qt::CaseInsensitive) == 0) {
            matches.append(peer.id);
        }
    }
    return matches;
}

}  // namespace pastiq
