#include "platform/linux/QtScheduling.h"

#include <QDateTime>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <cmath>

namespace pastiq {

Timestamp SystemClock::now() const {
    return timestampFromUnixMilliseconds(QDateTime::currentMSecsSinceEpoch());
}

TaskHandle QtScheduler::schedule(double delaySeconds, std::function<void()> work) {
    auto state = std::make_shared<TaskHandle::State>();
    const auto ms = static_cast<int>(std::lround(std::max(0.0, delaySeconds) * 1000.0));
    auto* timer = new QTimer(context_);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);  // waits are measured exactly, without coalescing
    QObject::connect(timer, &QTimer::timeout, context_, [timer, state, work = std::move(work)] {
        timer->deleteLater();
        if (state->cancelled) {
            return;
        }
        state->finished = true;
        work();
    });
    timer->start(ms);
    return TaskHandle(state);
}

void ThreadPoolExecutor::run(std::function<void()> background, std::function<void()> onMain) {
    QPointer<QObject> context = context_;
    QThreadPool::globalInstance()->start(
        [context, background = std::move(background), onMain = std::move(onMain)] {
            background();
            if (context) {
                QMetaObject::invokeMethod(context, onMain, Qt::QueuedConnection);
            }
        });
}

}  // namespace pastiq
