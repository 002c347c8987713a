// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/X11Keys.h"

#include <X11/keysym.h>
#include <xcb/xproto.h>

#include <QHash>

#include "model/HotkeyBinding.h"

namespace pastiq {

// Translates the app's stored key codes and modifier masks into the keysyms and modifier bits that
// X uses. A key code is looked up first in a fixed table of named keys, and otherwise through the
// one-character name HotkeyBinding gives it. Neither function asks the X server anything, so
// finding the physical keycode for a keysym is left to the caller.
std::optional<quint32> keysymForKeyCode(quint32 keyCode) {
    static const QHash<quint32, quint32> special = {
        {36, XK_Return}, {48, XK_Tab},    {49, XK_space},   {51, XK_BackSpace}, {53, XK_Escape},
        {115, XK_Home},  {116, XK_Prior}, {117, XK_Delete}, {119, XK_End},      {121, XK_Next},
        {123, XK_Left},  {124, XK_Right}, {125, XK_Down},   {126, XK_Up},       {122, XK_F1},
        {120, XK_F2},    {99, XK_F3},     {118, XK_F4},     {96, XK_F5},        {97, XK_F6},
        {98, XK_F7},     {100, XK_F8},    {101, XK_F9},     {109, XK_F10},      {103, XK_F11},
        {111, XK_F12},
    };
    if (const auto it = special.constFind(keyCode); it != special.cend()) {
        return *it;
    }
    // Letters, digits and punctuation: the key's name is its character, and Latin-1 keysyms are
    // the characters themselves (lower case for letters).
    const QString name = HotkeyBinding::keyName(keyCode);
    // One ASCII character only: "V" becomes 0x76, the value of XK_v. Longer or non-ASCII names end
    // as nullopt.
    if (name.size() == 1 && name.at(0).unicode() < 0x80) {
        return name.at(0).toLower().unicode();
    }
    return std::nullopt;
}

// Bits outside the four tested are dropped. Command with shift gives 0x40 | 0x01 = 0x41.
quint16 x11ModifierMask(quint32 modifiers) {
    quint16 mask = 0;
    if (modifiers & HotkeyBinding::shift) {
        mask |= XCB_MOD_MASK_SHIFT;
    }
    if (modifiers & HotkeyBinding::control) {
        mask |= XCB_MOD_MASK_CONTROL;
    }
    if (modifiers & HotkeyBinding::option) {
        mask |= XCB_MOD_MASK_1;
    }
    if (modifiers & HotkeyBinding::command) {
        mask |= XCB_MOD_MASK_4;
    }
    return mask;
}

}  // namespace pastiq
