// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <optional>

namespace pastiq {

// The X keysym of a stored key code (layout-independent key positions, 9 = V); none for codes
// without a key of ours.
std::optional<quint32> keysymForKeyCode(quint32 keyCode);
// The X modifier mask of a stored modifier mask: command -> Super (Mod4), option -> Alt (Mod1),
// control -> Control, shift -> Shift.
quint16 x11ModifierMask(quint32 modifiers);

}  // namespace pastiq
