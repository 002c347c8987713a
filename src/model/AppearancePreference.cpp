// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/AppearancePreference.h"

namespace pastiq {

// Translates the preference to and from its raw text and to the scheme it forces, with automatic
// as the fallback. The returned views point at string literals, so they stay valid.
std::string_view rawValue(AppearancePreference preference) {
    switch (preference) {
        case AppearancePreference::light:
            return "light";
        case AppearancePreference::dark:
            return "dark";
        case AppearancePreference::automatic:
            break;
    }
    return "automatic";
}

// Case matters: "Dark" and empty text both give automatic, so reading a raw value cannot fail.
AppearancePreference appearancePreferenceFromRawValue(std::string_view raw) {
    if (raw == "light") {
        return AppearancePreference::light;
    }
    if (raw == "dark") {
        return AppearancePreference::dark;
    }
    return AppearancePreference::automatic;
}

std::optional<ColorScheme> effectiveColorScheme(AppearancePreference preference) {
    switch (preference) {
        case AppearancePreference::light:
            return ColorScheme::light;
        case AppearancePreference::dark:
            return ColorScheme::dark;
        case AppearancePreference::automatic:
            break;
    }
    return std::nullopt;
}

}  // namespace pastiq
