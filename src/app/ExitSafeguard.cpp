// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ExitSafeguard.h"

#include <pthread.h>
#include <cstdlib>

namespace pastiq {
namespace {

// Made before main, so it outlives the exit handler registered from main.
std::function<void()> armedAction;
pthread_t armedThread;

void runArmedAction() {
    // Another thread calling exit() must not touch what the main thread owns.
    if (!armedAction || pthread_equal(pthread_self(), armedThread) == 0) {
        return;
    }
    const std::function<void()> action = std::move(armedAction);
    armedAction = nullptr;
    action();
}

}  // namespace

ExitSafeguard::ExitSafeguard(std::function<void()> action) {
    static const bool registered = std::atexit(runArmedAction) == 0;
    if (registered) {
        armedThread = pthread_self();
        armedAction = std::move(action);
    }
}

ExitSafeguard::~ExitSafeguard() {
    armedAction = nullptr;
}

}  // namespace pastiq
