// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace pastiq {

enum class AppearancePreference { automatic, light, dark };
enum class ColorScheme { light, dark };

std::string_view rawValue(AppearancePreference preference);
// Exact raw values only; anything else is automatic.
AppearancePreference appearancePreferenceFromRawValue(std::string_view raw);
// The scheme forced by a preference; none follows the system.
std::optional<ColorScheme> effectiveColorScheme(AppearancePreference preference);

}  // namespace pastiq
