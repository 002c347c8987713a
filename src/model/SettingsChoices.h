// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "model/AppearancePreference.h"
#include "model/HotkeyBinding.h"

namespace pastiq {

// How the settings' segmented controls and stepper read and write the values they stand for.
namespace settings_choice {

// "light", "dark", "system".
QString appearanceSelection(AppearancePreference preference);
// Anything but "light" and "dark" is automatic.
AppearancePreference appearanceFromSelection(const QString& selection);

// "auto" or "ask".
QString newComputersSelection(bool autoSync);
bool autoSyncFromSelection(const QString& selection);

// "5", "25" or "any" for a byte limit (0 is none); anything else reads and writes as 25 MB.
QString imageSizeSelection(qint64 maxImageBytes);
qint64 imageBytesFromSelection(const QString& selection);

// Clips to keep: the stepper's steps (50 … 100,000), and the bounds of a number typed beside it.
const QList<int>& historyLimitSteps();
inline constexpr int kFewestClipsToKeep = 1;
inline constexpr int kMostClipsToKeep = 100000;
// The index of value in steps, or of the nearest step (the earlier of two equally near).
qsizetype stepPosition(const QList<int>& steps, int value);
// The step before (direction < 0) or after the current position, stopping at both ends.
int steppedValue(const QList<int>& steps, int value, int direction);

}  // namespace settings_choice

// A chord pressed for a shortcut, as stored: none for a key without modifiers (a bare key never
// becomes a system-wide shortcut), a modifier key on its own, or a key shortcuts cannot hold.
// key and modifiers are Qt's (Qt::Key, Qt::KeyboardModifiers); a shifted symbol counts as its key.
std::optional<HotkeyBinding> recordedHotkey(int key, int modifiers);

}  // namespace pastiq
