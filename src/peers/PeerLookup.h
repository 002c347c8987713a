// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "model/PeerModels.h"

namespace pastiq {

// The ids of the computers a person's text names: by exact id, or by display name in any case. Ids are
// whatever a computer says it is, so a stranger may take another computer's name as its id; callers
// act only when exactly one computer answers.
QStringList peersAnsweringTo(const QList<PeerDeviceState>& peers, const QString& nameOrID);

}  // namespace pastiq
