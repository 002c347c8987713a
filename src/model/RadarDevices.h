// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include "model/PeerModels.h"

namespace pastiq {

// The computers the add-a-computer radar shows, in the peers' order: discovered or trusted ones,
// never a blocked one, and no more than it has places for.
QList<PeerDeviceState> radarDevices(const QList<PeerDeviceState>& peers, qsizetype places = 5);

}  // namespace pastiq
