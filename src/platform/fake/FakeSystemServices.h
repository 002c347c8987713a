#pragma once

#include "platform/SystemServices.h"

namespace pastiq {

class FakeSystemServices final : public SystemServices {
public:
    FrontmostApplicationInfo frontmost;
    std::optional<QString> hostName = QStringLiteral("Test Computer");
    int frontmostQueries = 0;

    FrontmostApplicationInfo frontmostApplicationInfo() override {
        ++frontmostQueries;
        return frontmost;
    }
    std::optional<QString> localizedHostName() override { return hostName; }
};

}  // namespace pastiq
