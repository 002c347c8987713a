// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/HotkeyBinding.h"

#include <QHash>
#include <QStringList>

#include "model/JsonReader.h"
#include "model/JsonWriter.h"

namespace pastiq {

// Turns a shortcut's stored numbers into labels, supplies the default shortcuts with their
// commands, and carries a binding to and from JSON. Both label builders end in the key name looked
// up here, one joining symbols into a string, the other listing words. A default binding gets its
// display string once, when it is built; from then on the string travels with the numbers through
// encoding and decoding and is not worked out again.
QString HotkeyBinding::keyName(quint32 keyCode) {
    // Built on the first call and shared afterwards. The codes do not run in the order of the
    // labels, even among the digits: 22 is "6" and 23 is "5", so a new entry cannot be inferred
    // from its neighbours.
    static const QHash<quint32, QString> names = {
        {0, QStringLiteral("A")},     {1, QStringLiteral("S")},      {2, QStringLiteral("D")},
        {3, QStringLiteral("F")},     {4, QStringLiteral("H")},      {5, QStringLiteral("G")},
        {6, QStringLiteral("Z")},     {7, QStringLiteral("X")},      {8, QStringLiteral("C")},
        {9, QStringLiteral("V")},     {11, QStringLiteral("B")},     {12, QStringLiteral("Q")},
        {13, QStringLiteral("W")},    {14, QStringLiteral("E")},     {15, QStringLiteral("R")},
        {16, QStringLiteral("Y")},    {17, QStringLiteral("T")},     {31, QStringLiteral("O")},
        {32, QStringLiteral("U")},    {34, QStringLiteral("I")},     {35, QStringLiteral("P")},
        {37, QStringLiteral("L")},    {38, QStringLiteral("J")},     {40, QStringLiteral("K")},
        {45, QStringLiteral("N")},    {46, QStringLiteral("M")},     {18, QStringLiteral("1")},
        {19, QStringLiteral("2")},    {20, QStringLiteral("3")},     {21, QStringLiteral("4")},
        {22, QStringLiteral("6")},    {23, QStringLiteral("5")},     {25, QStringLiteral("9")},
        {26, QStringLiteral("7")},    {28, QStringLiteral("8")},     {29, QStringLiteral("0")},
        {24, QStringLiteral("=")},    {27, QStringLiteral("-")},     {30, QStringLiteral("]")},
        {33, QStringLiteral("[")},    {39, QStringLiteral("'")},     {41, QStringLiteral(";")},
        {42, QStringLiteral("\\")},   {43, QStringLiteral(",")},     {44, QStringLiteral("/")},
        {47, QStringLiteral(".")},    {50, QStringLiteral("`")},     {36, QStringLiteral("↩")},
        {48, QStringLiteral("⇥")},    {49, QStringLiteral("Space")}, {51, QStringLiteral("⌫")},
        {53, QStringLiteral("⎋")},    {115, QStringLiteral("↖")},    {116, QStringLiteral("⇞")},
        {117, QStringLiteral("⌦")},   {119, QStringLiteral("↘")},    {121, QStringLiteral("⇟")},
        {123, QStringLiteral("←")},   {124, QStringLiteral("→")},    {125, QStringLiteral("↓")},
        {126, QStringLiteral("↑")},   {122, QStringLiteral("F1")},   {120, QStringLiteral("F2")},
        {99, QStringLiteral("F3")},   {118, QStringLiteral("F4")},   {96, QStringLiteral("F5")},
        {97, QStringLiteral("F6")},   {98, QStringLiteral("F7")},    {100, QStringLiteral("F8")},
        {101, QStringLiteral("F9")},  {109, QStringLiteral("F10")},  {103, QStringLiteral("F11")},
        {111, QStringLiteral("F12")},
    };
    // A code outside the table still gets a visible name: 10 becomes "Key10". The result is
    // therefore never empty.
    const auto it = names.constFind(keyCode);
    return it != names.cend() ? *it : QStringLiteral("Key%1").arg(keyCode);
}

// Tests the mask bit by bit in a fixed order, so equal masks give equal strings. Code 9 with mask
// 2304 (2048 + 256) gives "⌥ ⌘ V"; bits other than the four named ones leave no trace in the
// string.
QString HotkeyBinding::makeDisplayString(quint32 keyCode, quint32 carbonModifiers) {
    QStringList parts;
    if (carbonModifiers & control) {
        parts.append(QStringLiteral("⌃"));
    }
    if (carbonModifiers & option) {
        parts.append(QStringLiteral("⌥"));
    }
    if (carbonModifiers & shift) {
        parts.append(QStringLiteral("⇧"));
    }
    if (carbonModifiers & command) {
        parts.append(QStringLiteral("⌘"));
    }
    parts.append(keyName(keyCode));
    return parts.join(QLatin1Char(' '));
}

// Works from the numbers alone and ignores displayString. Code 9 with mask 2304 gives "Alt",
// "Super", "V".
QStringList HotkeyBinding::keyCaps() const {
    QStringList caps;
    // Keep this order the same as in makeDisplayString, or the two forms of one shortcut would
    // list their modifiers differently. Each pair stores its name as a const char*, so names of
    // different lengths still share the one type the list needs.
    for (const auto& [flag, name] : {std::pair(control, "Ctrl"), std::pair(option, "Alt"),
                                     std::pair(shift, "Shift"), std::pair(command, "Super")}) {
        if (modifiers & flag) {
            caps.append(QString::fromLatin1(name));
        }
    }
    caps.append(keyName(keyCode));
    return caps;
}

// Each flag has a bit of its own, so OR adds them up: shift and command give 512 + 256 = 768. No
// flags give 0.
quint32 HotkeyBinding::carbonModifiers(ModifierFlags flags) {
    return (flags.command ? command : 0) | (flags.shift ? shift : 0) | (flags.option ? option : 0) |
           (flags.control ? control : 0);
}

// The IDs must stay the same as the keys of defaultBindings, since nothing else ties a shortcut to
// its command. An ID that is not in the table gives an empty string.
QString HotkeyBinding::commandFor(const QString& shortcutID) {
    static const QMap<QString, QString> commands = {
        {QStringLiteral("spotlight"), QStringLiteral("pastiq quick-search")},
        {QStringLiteral("open"), QStringLiteral("pastiq open")},
        {QStringLiteral("copySync"), QStringLiteral("pastiq send-clipboard")},
        {QStringLiteral("pasteLast"), QStringLiteral("pastiq paste-last")},
    };
    return commands.value(shortcutID);
}

QMap<QString, HotkeyBinding> HotkeyBinding::defaultBindings() {
    // Derives the display string from the same two numbers it stores, so a default's label cannot
    // disagree with its keys.
    const auto binding = [](quint32 code, quint32 mask) {
        return HotkeyBinding{code, mask, makeDisplayString(code, mask)};
    };
    // Chords no common desktop binds by default (GNOME, KDE Plasma, XFCE, Cinnamon, MATE, openbox,
    // LXQt; the README has the table): Alt+Space is every window manager's window menu, Super+V
    // GNOME's and Plasma's, Super+Shift+C Cinnamon's.
    return {
        {QStringLiteral("spotlight"), binding(9, option | command)},
        {QStringLiteral("open"), binding(9, shift | command)},
        {QStringLiteral("copySync"), binding(11, shift | command)},
        {QStringLiteral("pasteLast"), binding(9, control | command)},
    };
}

QByteArray encodeHotkeyBinding(const HotkeyBinding& binding) {
    QByteArray out;
    json::JsonWriter writer(out);
    writer.beginObject();
    // Widened to a signed 64-bit number, which holds every quint32 value unchanged; the decoder
    // reads the same type back.
    writer.field("keyCode", qint64{binding.keyCode});
    writer.field("modifiers", qint64{binding.modifiers});
    writer.field("displayString", binding.displayString);
    writer.endObject();
    return out;
}

std::optional<HotkeyBinding> decodeHotkeyBinding(const QByteArray& json) {
    // Filled only once every check below has passed, so input refused on the way leaves it empty.
    std::optional<HotkeyBinding> result;
    json::parse(json, [&result](json::Element root) {
        if (!root.is_object()) {
            return false;
        }
        json::ObjectReader reader(root);
        const qint64 keyCode = reader.int64("keyCode");
        const qint64 modifiers = reader.int64("modifiers");
        const QString displayString = reader.string("displayString");
        // Checked before the casts because they would wrap silently: 4294967305 would turn into 9,
        // a valid key code, and -1 into 4294967295.
        const auto fitsUInt32 = [](qint64 v) { return v >= 0 && v <= 0xFFFFFFFFLL; };
        // One check after the three reads covers them all, so none of the values may be used
        // before it.
        if (reader.failed() || !fitsUInt32(keyCode) || !fitsUInt32(modifiers)) {
            return false;
        }
        // The display string is kept as read. Equality compares it too, so two bindings with the
        // same keys but different strings are not equal.
        result = HotkeyBinding{static_cast<quint32>(keyCode), static_cast<quint32>(modifiers), displayString};
        return true;
    });
    return result;
}

}  // namespace pastiq
