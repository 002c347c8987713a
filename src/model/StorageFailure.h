// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pastiq {

// What could not be saved, why (an errno value) and where.
struct StorageFailure {
    int error = 0;
    QString path;
    bool operator==(const StorageFailure&) const = default;
};

enum class StoredData { history, settings };

// Why, in words a person reads after "cannot save …:" ("the disk is full").
QString storageFailureReason(int error);

// The status line: "Pastiq cannot save the history: the disk is full (/home/u/.local/share/Pastiq/History)."
QString storageFailureText(StoredData what, const StorageFailure& failure);

// A desktop notification's title and text for the same failure.
QString storageFailureTitle(StoredData what);
QString storageFailureDetail(const StorageFailure& failure);

// Once writes succeed again.
QString storageRecoveredText(StoredData what);

}  // namespace pastiq
