// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pastiq {

// Which of two computers invites the other: the one whose device id orders first. Runs of digits
// compare by value and letters without case, the same on every computer whatever its language
// (a locale-aware comparison could differ between two computers and make both wait).
int compareDeviceIDs(const QString& a, const QString& b);
inline bool deviceIDOrdersBefore(const QString& a, const QString& b) {
    return compareDeviceIDs(a, b) < 0;
}

}  // namespace pastiq
