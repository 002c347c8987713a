// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace pastiq {

// The application icon: the first candidate file that exists and decodes, in this order: our icon
// in the resource folder (share/pastiq beside the installed program), its 512 and 256 pixel PNGs,
// the same three under Resources/ in the working folder, then dist/pastiq.svg there.
class AppIconProvider {
public:
    // The folder installed beside the program, if there is one.
    static std::optional<QString> resourceFolder();
    static std::optional<QImage> loadAppIcon(const std::optional<QString>& resourceFolder,
                                             const QString& workingDirectory);
    static std::optional<QImage> loadAppIcon();
};

}  // namespace pastiq
