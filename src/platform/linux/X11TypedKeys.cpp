// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/X11TypedKeys.h"

#include <xkbcommon/xkbcommon-x11.h>

#include <QChar>
#include <array>

namespace pastiq {
namespace {

// Turns the key code and state bits of a core X key event into a Qt key, modifiers and text,
// through an xkbcommon state built from the keyboard's keymap. The constructor sets up XKB, then a
// context, a keymap and a state, each made from the one before; if a step fails, state_ stays null
// and typedKey answers nothing. typedKey loads the event's modifiers and group into that state
// before each lookup, so no earlier key press affects the result.
bool isModifier(xkb_keysym_t sym) {
    return (sym >= XKB_KEY_Shift_L && sym <= XKB_KEY_Hyper_R) ||
           (sym >= XKB_KEY_ISO_Lock && sym <= XKB_KEY_ISO_Last_Group_Lock) || sym == XKB_KEY_Num_Lock ||
           sym == XKB_KEY_Mode_switch;
}

// The keys without a character that the search panel and its field act on.
int functionKey(xkb_keysym_t sym) {
    static constexpr std::array<std::pair<xkb_keysym_t, int>, 17> keys{{
        {XKB_KEY_Return, Qt::Key_Return},
        {XKB_KEY_KP_Enter, Qt::Key_Enter},
        {XKB_KEY_Escape, Qt::Key_Escape},
        {XKB_KEY_BackSpace, Qt::Key_Backspace},
        {XKB_KEY_Tab, Qt::Key_Tab},
        {XKB_KEY_ISO_Left_Tab, Qt::Key_Backtab},
        {XKB_KEY_Delete, Qt::Key_Delete},
        {XKB_KEY_Up, Qt::Key_Up},
        {XKB_KEY_Down, Qt::Key_Down},
        {XKB_KEY_Left, Qt::Key_Left},
        {XKB_KEY_Right, Qt::Key_Right},
        {XKB_KEY_Home, Qt::Key_Home},
        {XKB_KEY_End, Qt::Key_End},
        {XKB_KEY_Page_Up, Qt::Key_PageUp},
        {XKB_KEY_Page_Down, Qt::Key_PageDown},
        {XKB_KEY_KP_Up, Qt::Key_Up},
        {XKB_KEY_KP_Down, Qt::Key_Down},
    }};
    for (const auto& [keysym, key] : keys) {
        if (keysym == sym) {
            return key;
        }
    }
    // 0 can mean "not in the table" because no entry maps to it.
    return 0;
}

// Takes Mod1 for Alt and Mod4 for Meta without asking the keymap. Other bits, such as Caps Lock,
// are dropped.
Qt::KeyboardModifiers modifiers(quint16 state) {
    Qt::KeyboardModifiers result;
    if (state & XCB_MOD_MASK_SHIFT) {
        result |= Qt::ShiftModifier;
    }
    if (state & XCB_MOD_MASK_CONTROL) {
        result |= Qt::ControlModifier;
    }
    if (state & XCB_MOD_MASK_1) {
        result |= Qt::AltModifier;
    }
    if (state & XCB_MOD_MASK_4) {
        result |= Qt::MetaModifier;
    }
    return result;
}

}  // namespace

// Each unref gives back one reference; a keymap holds its own on the context, and a state on the
// keymap.
void X11TypedKeys::Free::operator()(xkb_context* context) const {
    xkb_context_unref(context);
}
void X11TypedKeys::Free::operator()(xkb_keymap* keymap) const {
    xkb_keymap_unref(keymap);
}
void X11TypedKeys::Free::operator()(xkb_state* state) const {
    xkb_state_unref(state);
}

bool X11TypedKeys::useXkb(xcb_connection_t* connection) {
    return connection != nullptr &&
           xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION,
                                       XKB_X11_MIN_MINOR_XKB_VERSION, XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS,
                                       nullptr, nullptr, nullptr, nullptr) != 0;
}

X11TypedKeys::X11TypedKeys(xcb_connection_t* connection) {
    if (!useXkb(connection)) {
        return;
    }
    context_.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    const int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    // The device id is -1 when there is no core keyboard to read.
    if (!context_ || device < 0) {
        return;
    }
    keymap_.reset(
        xkb_x11_keymap_new_from_device(context_.get(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (keymap_) {
        state_.reset(xkb_state_new(keymap_.get()));
    }
}

X11TypedKeys::~X11TypedKeys() = default;

std::optional<TypedKey> X11TypedKeys::typedKey(xcb_keycode_t keycode, quint16 state) const {
    if (!state_) {
        return std::nullopt;
    }
    // A core event carries the effective modifiers in its low byte and the layout group in bits 13-14.
    xkb_state_update_mask(state_.get(), state & 0xff, 0, 0, 0, 0, (state >> 13) & 3);
    // With state 0x2001 the mask above is 0x01 (Shift) and the group (0x2001 >> 13) & 3 = 1, the
    // second layout. A key that gives several symbols at once comes back as NoSymbol.
    const xkb_keysym_t sym = xkb_state_key_get_one_sym(state_.get(), keycode);
    if (sym == XKB_KEY_NoSymbol || isModifier(sym)) {
        return std::nullopt;
    }
    // Zero-filled, so a key without text gives an empty string.
    std::array<char, 64> utf8{};
    xkb_state_key_get_utf8(state_.get(), keycode, utf8.data(), utf8.size());
    TypedKey typed{0, modifiers(state), QString::fromUtf8(utf8.data())};
    // The table goes first: Return, Tab and Escape also convert to control characters and would
    // otherwise be taken for character keys.
    if (const int key = functionKey(sym)) {
        typed.key = key;
    } else if (const char32_t ucs = xkb_keysym_to_utf32(sym); ucs != 0) {
        // Qt names a character key by its upper-case form: Key_Z for "z" and "Z".
        typed.key = static_cast<int>(QChar::toUpper(ucs));
    } else {
        typed.key = Qt::Key_unknown;
    }
    return typed;
}

}  // namespace pastiq
