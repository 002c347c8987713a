// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/Scheduling.h"

namespace pastiq {

// Virtual time: wall and monotonic time move only when a test advances them.
class ManualClock final : public Clock {
public:
    explicit ManualClock(Timestamp start = 800000000.0) : start_(start) {}
    // Elapsed time is summed on its own, so many small steps add up to exactly what they should
    // once added to a large wall time.
    Timestamp now() const override { return start_ + elapsed_; }
    double monotonicSeconds() const override { return 1000.0 + elapsed_; }

    void advance(double seconds) { elapsed_ += seconds; }
    // Moves the wall clock only, as a user changing the system time would.
    void setWallTime(Timestamp t) { start_ = t - elapsed_; }

private:
    Timestamp start_;
    double elapsed_ = 0;
};

// Runs scheduled callbacks in due order (first scheduled first among equals) when time is advanced.
class ManualScheduler final : public Scheduler {
public:
    explicit ManualScheduler(ManualClock& clock) : clock_(clock) {}

    TaskHandle schedule(double delaySeconds, std::function<void()> work) override;

    // Moves time forward by seconds, running everything that falls due on the way, including work
    // scheduled by that work.
    void advance(double seconds);
    // Runs what is due now.
    void runPending() { advance(0); }
    std::size_t pendingCount() const;

private:
    struct Entry {
        std::function<void()> work;
        std::shared_ptr<TaskHandle::State> state;
    };
    ManualClock& clock_;
    double elapsed_ = 0;
    std::uint64_t sequence_ = 0;
    std::map<std::pair<double, std::uint64_t>, Entry> queue_;
};

class InlineExecutor final : public Executor {
public:
    void run(std::function<void()> background, std::function<void()> onMain) override {
        background();
        onMain();
    }
};

// Holds the work until the test lets it run, as a busy worker pool would.
class QueuedExecutor final : public Executor {
public:
    void run(std::function<void()> background, std::function<void()> onMain) override {
        jobs_.emplace_back(std::move(background), std::move(onMain));
    }
    std::size_t pending() const { return jobs_.size(); }
    // Runs the work queued last, as a worker that finishes it before the others would.
    void runNewest() {
        auto [background, onMain] = std::move(jobs_.back());
        jobs_.pop_back();
        background();
        onMain();
    }
    // Runs what is queued now, oldest first; work queued meanwhile waits for the next call.
    void runAll() {
        auto jobs = std::move(jobs_);
        jobs_.clear();
        for (auto& [background, onMain] : jobs) {
            background();
            onMain();
        }
    }

private:
    std::vector<std::pair<std::function<void()>, std::function<void()>>> jobs_;
};

}  // namespace pastiq
