// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace pastiq {

// The one URL parser of the program: the whole text must be a valid URL, strictly (no spaces or
// other characters that need escaping).
std::optional<QUrl> parseURL(const QString& text);

}  // namespace pastiq
