// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AppUpdater.h"

#include "platform/DefaultsStore.h"

namespace pastiq {

namespace {
// Keeps one on/off flag, read from the defaults store on construction and written back whenever it
// is set.
const QString kAutomaticKey = QStringLiteral("pq.updates.automaticChecks");
}

AppUpdater::AppUpdater(DefaultsStore* defaults, QObject* parent) : QObject(parent), defaults_(defaults) {
    if (defaults_ != nullptr) {
        automatic_ = defaults_->boolPlain(kAutomaticKey);
    }
}

void AppUpdater::setAutomaticallyChecksForUpdates(bool value) {
    if (defaults_ != nullptr) {
        defaults_->setBool(kAutomaticKey, value);
    }
    // The signal goes out only on a real change, after the member holds the new value its
    // listeners will read.
    if (automatic_ != value) {
        automatic_ = value;
        Q_EMIT automaticallyChecksForUpdatesChanged();
    }
}

}  // namespace pastiq
