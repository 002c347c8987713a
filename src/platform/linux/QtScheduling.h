#pragma once

#include <QElapsedTimer>
#include <QObject>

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

// Qt timers on the thread that owns context (the main thread).
class QtScheduler final : public Scheduler {
public:
    explicit QtScheduler(QObject* context) : context_(context) {}
    TaskHandle schedule(double delaySeconds, std::function<void()> work) override;

private:
    QObject* context_;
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
