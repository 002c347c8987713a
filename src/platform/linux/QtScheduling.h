// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>

#include "platform/Scheduling.h"

namespace pastiq {

class SystemClock final : public Clock {
public:
    SystemClock() { monotonic_.start(); }
    Timestamp now() const override;
    double monotonicSeconds() const override { return static_cast<double>(monotonic_.nsecsElapsed()) / 1e9; }

private:
    QElapsedTimer monotonic_;
};

// Qt timers on the thread that owns context (the main thread). A timer counts in int milliseconds
// (under 25 days), so a longer wait goes in steps of at most longestStep, each measured against the
// deadline on the monotonic clock: a sync window weeks away ends when it should.
class QtScheduler final : public Scheduler {
public:
    static constexpr int kLongestStepMilliseconds = 3600 * 1000;

    explicit QtScheduler(QObject* context);
    // Tests: the monotonic time of clock, and steps of their choosing.
    QtScheduler(QObject* context, const Clock& clock, int longestStepMilliseconds);
    TaskHandle schedule(double delaySeconds, std::function<void()> work) override;

private:
    QObject* context_;
    std::function<double()> monotonicSeconds_;
    int longestStep_ = kLongestStepMilliseconds;
};

// The global thread pool for the work, then a queued call back to context's thread.
class ThreadPoolExecutor final : public Executor {
public:
    explicit ThreadPoolExecutor(QObject* context) : context_(context) {}
    void run(std::function<void()> background, std::function<void()> onMain) override;

private:
    QObject* context_;
};

}  // namespace pastiq
