// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ToastCenter.h"

#include <QPointer>
#include <utility>

#include "platform/Scheduling.h"

namespace pastiq {

// Holds the one toast on show and takes it down after a wait. Each show overwrites the text,
// button and action, takes a new token and schedules a wait that remembers it; when that wait
// ends, it clears the toast only if its token is still the latest. triggerAction takes the toast
// down early and leaves the token alone.
ToastCenter::ToastCenter(Scheduler& scheduler, QObject* parent) : QObject(parent), scheduler_(scheduler) {}

void ToastCenter::show(const QString& message, const QString& accent) {
    show(message, accent, QString(), {});
}

void ToastCenter::show(const QString& message, const QString& accent, const QString& actionText,
                       std::function<void()> action) {
    message_ = message;
    shown_ = true;
    // Tested before the move below takes action away; button text without an action is dropped.
    actionText_ = action ? actionText : QString();
    action_ = std::move(action);
    Q_EMIT messageChanged();
    if (accent_ != accent) {
        accent_ = accent;
        Q_EMIT accentChanged();
    }
    const qint64 mine = ++token_;
    // An older wait is left running: only the newest show may clear the toast.
    scheduler_.schedule(action_ ? actionDisplaySeconds : displaySeconds,
                        [self = QPointer<ToastCenter>(this), mine] {
                            // Null if the object was destroyed during the wait.
                            ToastCenter* center = self.data();
                            if (center != nullptr && center->token_ == mine) {
                                center->shown_ = false;
                                center->actionText_.clear();
                                center->action_ = nullptr;
                                Q_EMIT center->messageChanged();
                            }
                        });
}

void ToastCenter::triggerAction() {
    if (!shown_ || !action_) {
        return;
    }
    // Taken first: the action may show a toast of its own.
    const std::function<void()> action = std::exchange(action_, nullptr);
    actionText_.clear();
    shown_ = false;
    Q_EMIT messageChanged();
    action();
}

}  // namespace pastiq
