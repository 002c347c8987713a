// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pastiq {

// The symbol that stands for a computer, chosen from its name: laptops by the words their names
// usually carry, a few desktop lines by theirs, any other computer as a desktop.
QString deviceSFSymbolName(const QString& deviceName);

}  // namespace pastiq
