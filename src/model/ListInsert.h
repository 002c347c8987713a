// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <algorithm>

namespace pastiq {

// Inserts value at position at, cheaply when that is near the front: a Qt list keeps room before
// its first item, so the value goes in there and only the items before its place move, not every
// item behind it. New clips go in near the front of the history (behind the pinned ones).
template <typename T>
void insertNearFront(QList<T>& list, qsizetype at, T value) {
    if (at > 0 && at < list.size() / 2) {
        list.prepend(std::move(value));
        std::rotate(list.begin(), list.begin() + 1, list.begin() + at + 1);
    } else {
        list.insert(at, std::move(value));
    }
}

}  // namespace pastiq
