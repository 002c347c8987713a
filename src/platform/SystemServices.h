#pragma once

#include <QString>
#include <optional>

namespace pastiq {

struct FrontmostApplicationInfo {
    std::optional<QString> bundleID;
    std::optional<QString> name;
};

class SystemServices {
public:
    virtual ~SystemServices() = default;
    // The application the user is working in; both parts absent when it is unknown.
    virtual FrontmostApplicationInfo frontmostApplicationInfo() = 0;
    // The computer's name as people know it, untrimmed; none when the system has none.
    virtual std::optional<QString> localizedHostName() = 0;
};

}  // namespace pastiq
