// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/WebURL.h"

namespace pastiq {

// Turns text into a QUrl, with nullopt standing for both invalid and empty input.
std::optional<QUrl> parseURL(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty()) {
        return std::nullopt;
    }
    return url;
}

}  // namespace pastiq
