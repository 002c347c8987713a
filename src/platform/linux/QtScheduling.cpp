// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/QtScheduling.h"

#include <QDateTime>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <cmath>

namespace pastiq {

Timestamp SystemClock::now() const {
    return timestampFromUnixMilliseconds(QDateTime::currentMSecsSinceEpoch());
}

QtScheduler::QtScheduler(QObject* context) : context_(context) {
    QElapsedTimer monotonic;
    monotonic.start();
    monotonicSeconds_ = [monotonic] { return static_cast<double>(monotonic.nsecsElapsed()) / 1e9; };
}

QtScheduler::QtScheduler(QObject* context, const Clock& clock, int longestStepMilliseconds)
    : context_(context),
      monotonicSeconds_([&clock] { return clock.monotonicSeconds(); }),
      longestStep_(std::max(1, longestStepMilliseconds)) {}

TaskHandle QtScheduler::schedule(double delaySeconds, std::function<void()> work) {
    auto state = std::make_shared<TaskHandle::State>();
    const double deadline = monotonicSeconds_() + std::max(0.0, delaySeconds);
    // The next wait: what is left, rounded to the millisecond, and never more than one step.
    auto nextWait = [now = monotonicSeconds_, deadline, longestStep = longestStep_]() -> int {
        const double left = std::round((deadline - now()) * 1000.0);
        return left <= 0 ? 0 : static_cast<int>(std::min(left, static_cast<double>(longestStep)));
    };
    auto* timer = new QTimer(context_);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);  // waits are measured exactly, without coalescing
    QObject::connect(timer, &QTimer::timeout, context_, [timer, state, nextWait, work = std::move(work)] {
        if (state->cancelled) {
            timer->deleteLater();
            return;
        }
        if (const int wait = nextWait(); wait > 0) {
            timer->start(wait);  // a long wait goes on in another step
            return;
        }
        timer->deleteLater();
        state->finished = true;
        work();
    });
    // The first wait is the delay itself: measuring what is left would already lose the time spent
    // making the timer.
    const double firstWait = std::round(std::max(0.0, delaySeconds) * 1000.0);
    timer->start(static_cast<int>(std::min(firstWait, static_cast<double>(longestStep_))));
    return TaskHandle(state);
}

namespace {

// Qt hands the work to a pool thread, and the result back, under locks of its own, which
// ThreadSanitizer cannot see unless Qt was built with it. Releasing this before each hand-over and
// acquiring it first thing after makes the order Qt guarantees visible; it costs one atomic each way.
std::atomic<quint64> handOvers{0};

void beforeHandOver() {
    handOvers.fetch_add(1, std::memory_order_release);
}

void afterHandOver() {
    [[maybe_unused]] const quint64 seen = handOvers.load(std::memory_order_acquire);
}

}  // namespace

void ThreadPoolExecutor::run(std::function<void()> background, std::function<void()> onMain) {
    std::function<void()> task = [context = QPointer<QObject>(context_), background = std::move(background),
                                  onMain = std::move(onMain)]() mutable {
        afterHandOver();
        background();
        if (context) {
            beforeHandOver();
            QMetaObject::invokeMethod(
                context,
                [onMain = std::move(onMain)] {
                    afterHandOver();
                    onMain();
                },
                Qt::QueuedConnection);
        }
    };
    beforeHandOver();  // the task is made: now Qt may hand it over
    QThreadPool::globalInstance()->start(std::move(task));
}

}  // namespace pastiq
