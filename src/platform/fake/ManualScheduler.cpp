// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fake/ManualScheduler.h"

#include <algorithm>

namespace pastiq {

// Keeps work in a map ordered by due time and then by a running number, and runs it on the stack
// of whoever calls advance. The clock is moved to an item's due time before the item runs, so the
// work sees the moment it was due.
TaskHandle ManualScheduler::schedule(double delaySeconds, std::function<void()> work) {
    auto state = std::make_shared<TaskHandle::State>();
    const double due = elapsed_ + std::max(0.0, delaySeconds);
    queue_.emplace(std::make_pair(due, sequence_++), Entry{std::move(work), state});
    return TaskHandle(state);
}

void ManualScheduler::advance(double seconds) {
    const double target = elapsed_ + std::max(0.0, seconds);
    while (!queue_.empty() && queue_.begin()->first.first <= target) {
        // Taken out before it runs, so the work may schedule more. With advance(5) from 0, work
        // due at 2 that schedules a delay of 3 gets that run in the same call, at 5.
        auto node = queue_.extract(queue_.begin());
        const double due = node.key().first;
        if (due > elapsed_) {
            clock_.advance(due - elapsed_);
            elapsed_ = due;
        }
        Entry& entry = node.mapped();
        if (entry.state->cancelled) {
            continue;
        }
        entry.state->finished = true;
        entry.work();
    }
    if (target > elapsed_) {
        clock_.advance(target - elapsed_);
        elapsed_ = target;
    }
}

std::size_t ManualScheduler::pendingCount() const {
    return static_cast<std::size_t>(std::count_if(queue_.begin(), queue_.end(),
                                                  [](const auto& e) { return !e.second.state->cancelled; }));
}

}  // namespace pastiq
