// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace pastiq {

// The raw string of every value of an enumeration, as stored and sent.
template <typename Enum, std::size_t N>
using EnumNames = std::array<std::pair<Enum, std::string_view>, N>;

template <typename Enum, std::size_t N>
std::string_view nameOf(const EnumNames<Enum, N>& names, Enum value) {
    for (const auto& [v, name] : names) {
        if (v == value) {
            return name;
        }
    }
    return names.front().second;
}

template <typename Enum, std::size_t N>
std::optional<Enum> valueOf(const EnumNames<Enum, N>& names, std::string_view raw) {
    for (const auto& [v, name] : names) {
        if (name == raw) {
            return v;
        }
    }
    return std::nullopt;
}

}  // namespace pastiq
