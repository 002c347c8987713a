// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace pastiq {

// Whether the computer runs on battery, and news of power-source changes.
class PowerSource {
public:
    virtual ~PowerSource() = default;
    // Any battery discharging means running on battery; no battery, or no answer, means external power.
    virtual bool isRunningOnBattery() = 0;
    // onChange runs on the main thread after each change; false when changes cannot be followed.
    virtual bool startMonitoring(std::function<void()> onChange) = 0;
    virtual void stopMonitoring() = 0;
};

}  // namespace pastiq
