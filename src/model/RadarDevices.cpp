// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/RadarDevices.h"

namespace pastiq {

// Picks the peers to show in one pass, keeping their order and stopping once the places are
// filled. With places at 0 or below the result is empty.
QList<PeerDeviceState> radarDevices(const QList<PeerDeviceState>& peers, qsizetype places) {
    QList<PeerDeviceState> shown;
    for (const PeerDeviceState& peer : peers) {
        if (shown.size() >= places) {
            break;
        }
        if (peer.trustState != PeerTrustState::blocked &&
            (peer.isDiscovered || peer.trustState == PeerTrustState::trusted)) {
            shown.append(peer);
        }
    }
    return shown;
}

}  // namespace pastiq
