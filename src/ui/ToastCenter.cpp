// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ToastCenter.h"

#include <QPointer>

#include "platform/Scheduling.h"

namespace pastiq {

ToastCenter::ToastCenter(Scheduler& scheduler, QObject* parent) : QObject(parent), scheduler_(scheduler) {}

void ToastCenter::show(const QString& message, const QString& accent) {
    message_ = message;
    shown_ = true;
    Q_EMIT messageChanged();
    if (accent_ != accent) {
        accent_ = accent;
        Q_EMIT accentChanged();
    }
    const qint64 mine = ++token_;
    // An older wait is left running: only the newest show may clear the toast.
    scheduler_.schedule(displaySeconds, [self = QPointer<ToastCenter>(this), mine] {
        ToastCenter* center = self.data();
        if (center != nullptr && center->token_ == mine) {
            center->shown_ = false;
            Q_EMIT center->messageChanged();
        }
    });
}

}  // namespace pastiq
