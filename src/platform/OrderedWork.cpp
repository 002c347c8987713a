// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/OrderedWork.h"

namespace pastiq {

void OrderedWork::run(std::function<void()> background, std::function<void()> take) {
    auto slot = std::make_shared<Slot>();
    slot->take = std::move(take);
    state_->queue.push_back(slot);
    executor_.run(std::move(background), [weak = std::weak_ptr<State>(state_), slot] {
        slot->done = true;
        if (const auto state = weak.lock()) {
            takeReady(state);
        }
    });
}

void OrderedWork::takeReady(const std::shared_ptr<State>& state) {
    // A take that asks for more work (run inline by a test's executor) must not take out of turn.
    if (state->taking) {
        return;
    }
    state->taking = true;
    while (!state->queue.empty() && state->queue.front()->done) {
        const std::shared_ptr<Slot> next = state->queue.front();
        state->queue.pop_front();
        next->take();
    }
    state->taking = false;
}

void OrderedWork::clear() {
    state_->queue.clear();  // also for a taking loop that is under way
    state_ = std::make_shared<State>();
}

}  // namespace pastiq
