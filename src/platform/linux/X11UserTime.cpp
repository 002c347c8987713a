// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/X11UserTime.h"

namespace pastiq {
namespace {
// One value for the whole process: each Scope saves and restores it, so nested scopes must end
// innermost first.
quint32 currentTime = 0;
}  // namespace

quint32 X11UserTime::current() {
    return currentTime;
}

X11UserTime::Scope::Scope(quint32 time) : previous_(currentTime) {
    currentTime = time;
}

X11UserTime::Scope::~Scope() {
    currentTime = previous_;
}

}  // namespace pastiq
