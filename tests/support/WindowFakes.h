#pragma once

#include "coordinator/AppSettingsStore.h"
#include "platform/LoginItemService.h"

namespace pastiq::test {

// The window's settings store without touching the desktop: no login item, no taskbar.
struct NoLoginItem final : LoginItemService {
    bool isEnabled() const override { return false; }
    bool registerItem() override { return true; }
    bool unregisterItem() override { return true; }
};
struct NoTaskbar final : TaskbarPresence {
    void setShownInTaskbar(bool) override {}
};

}  // namespace pastiq::test
