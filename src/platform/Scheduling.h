// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include "model/Timestamp.h"

namespace pastiq {

// Wall time for timestamps, monotonic time for waits.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Timestamp now() const = 0;
    // Seconds on a clock that never jumps; only differences mean anything.
    virtual double monotonicSeconds() const = 0;
};

// A scheduled callback. Copies share one task; cancelling any of them stops it. Dropping a handle
// does not cancel: owners cancel explicitly, as a field's replacement or at termination.
class TaskHandle {
public:
    struct State {
        bool cancelled = false;
        bool finished = false;
    };

    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

    void cancel() {
        if (state_) {
            state_->cancelled = true;
        }
    }
    // Scheduled, not yet run and not cancelled.
    bool isPending() const { return state_ && !state_->cancelled && !state_->finished; }
    bool isCancelled() const { return state_ && state_->cancelled; }
    explicit operator bool() const { return state_ != nullptr; }

private:
    std::shared_ptr<State> state_;
};

// Runs callbacks on the main thread after a delay. Tests drive a manual scheduler on virtual time.
class Scheduler {
public:
    virtual ~Scheduler() = default;
    // Must be called on the main thread.
    virtual TaskHandle schedule(double delaySeconds, std::function<void()> work) = 0;
};

// Work off the main thread: background runs elsewhere, then onMain runs on the main thread.
// Tests run both inline.
class Executor {
public:
    virtual ~Executor() = default;
    virtual void run(std::function<void()> background, std::function<void()> onMain) = 0;
};

}  // namespace pastiq
