// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtQml/qqml.h>
#include <QObject>

#include "coordinator/AppSettingsStore.h"
#include "coordinator/PastiqCoordinator.h"

namespace pastiq {

// The coordinator's objects as the views name them (typed properties, checked by qmllint). The
// layers below the views know nothing of QML, so their types are registered from here. The program
// makes them: QML never does.

struct PastiqCoordinatorForeign {
    Q_GADGET
    QML_FOREIGN(pastiq::PastiqCoordinator)
    QML_NAMED_ELEMENT(PastiqCoordinator)
    QML_UNCREATABLE("made by the program")
};

struct AppSettingsStoreForeign {
    Q_GADGET
    QML_FOREIGN(pastiq::AppSettingsStore)
    QML_NAMED_ELEMENT(AppSettingsStore)
    QML_UNCREATABLE("made by the program")
};

}  // namespace pastiq
