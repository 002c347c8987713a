// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "platform/Scheduling.h"

namespace pastiq {

// Work done on the executor whose results are taken on the main thread in the order the work was
// asked for, whatever order it finishes in: a large clip read late is never taken after a later one.
// Nothing is taken once this is gone or cleared.
class OrderedWork {
public:
    explicit OrderedWork(Executor& executor) : executor_(executor) {}

    // background runs elsewhere; take runs here once every earlier piece of work has been taken.
    void run(std::function<void()> background, std::function<void()> take);
    // Pieces of work not taken yet.
    std::size_t pending() const { return state_->queue.size(); }
    void clear();

private:
    struct Slot {
        bool done = false;
        std::function<void()> take;
    };
    struct State {
        std::deque<std::shared_ptr<Slot>> queue;
        bool taking = false;
    };
    static void takeReady(const std::shared_ptr<State>& state);

    Executor& executor_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace pastiq
