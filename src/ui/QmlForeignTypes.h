// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtQml/qqml.h>
#include <QObject>

#include "coordinator/AppSettingsStore.h"

namespace pastiq {

// The objects of the layers below as the views name them (typed properties, checked by qmllint). The
// layers below the views know nothing of QML, so their types are registered from here. The program
// makes them: QML never does.

struct AppSettingsStoreForeign {
    Q_GADGET
    QML_FOREIGN(pastiq::AppSettingsStore)
    QML_NAMED_ELEMENT(AppSettingsStore)
    QML_UNCREATABLE("made by the program")
};

}  // namespace pastiq
