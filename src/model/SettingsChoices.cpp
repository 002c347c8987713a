// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SettingsChoices.h"

#include <QHash>
#include <cstdlib>

namespace pastiq {
namespace settings_choice {

namespace {
// Translates between settings values and the strings and steps their controls use, and from a Qt
// key press to a stored hotkey. The selection functions go both ways, with a fixed fallback for
// values they do not know. For the stepper, steppedValue finds the current place with stepPosition
// and moves one step from there. recordedHotkey joins the modifier mask with the code that
// storedKeyCode finds in a table built from HotkeyBinding::keyName.
constexpr qint64 kFiveMegabytes = 5 * 1024 * 1024;
constexpr qint64 kTwentyFiveMegabytes = 25 * 1024 * 1024;
}  // namespace

QString appearanceSelection(AppearancePreference preference) {
    switch (preference) {
        case AppearancePreference::light:
            return QStringLiteral("light");
        case AppearancePreference::dark:
            return QStringLiteral("dark");
        case AppearancePreference::automatic:
            break;
    }
    return QStringLiteral("system");
}

AppearancePreference appearanceFromSelection(const QString& selection) {
    if (selection == QStringLiteral("light")) {
        return AppearancePreference::light;
    }
    if (selection == QStringLiteral("dark")) {
        return AppearancePreference::dark;
    }
    return AppearancePreference::automatic;
}

QString newComputersSelection(bool autoSync) {
    return autoSync ? QStringLiteral("auto") : QStringLiteral("ask");
}

bool autoSyncFromSelection(const QString& selection) {
    return selection == QStringLiteral("auto");
}

// Reading and writing back is not lossless: a limit of 10 MB shows as "25", and
// imageBytesFromSelection turns that into 26,214,400 bytes.
QString imageSizeSelection(qint64 maxImageBytes) {
    if (maxImageBytes == 0) {
        return QStringLiteral("any");
    }
    return maxImageBytes == kFiveMegabytes ? QStringLiteral("5") : QStringLiteral("25");
}

qint64 imageBytesFromSelection(const QString& selection) {
    if (selection == QStringLiteral("5")) {
        return kFiveMegabytes;
    }
    return selection == QStringLiteral("any") ? 0 : kTwentyFiveMegabytes;
}

const QList<int>& historyLimitSteps() {
    // Keep the steps ascending: steppedValue moves by index, so the order decides what a step up
    // or down means.
    static const QList<int> steps{50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000};
    return steps;
}

// The strict comparison keeps the earlier of two equally near steps: 150 is 50 away from both 100
// and 200, and gives index 1, the place of 100. The differences are taken in 64 bits, so extreme
// values do not overflow. An empty list gives 0, which is no valid index there, so a caller must
// check for that first.
qsizetype stepPosition(const QList<int>& steps, int value) {
    qsizetype best = 0;
    for (qsizetype i = 1; i < steps.size(); ++i) {
        if (std::abs(qint64(steps[i]) - value) < std::abs(qint64(steps[best]) - value)) {
            best = i;
        }
    }
    return best;
}

// A value between steps is first taken to its nearest step and then moved: 140 counts as 100, so
// up gives 200 and down gives 50. A direction of 0 counts as up.
int steppedValue(const QList<int>& steps, int value, int direction) {
    if (steps.isEmpty()) {
        return value;
    }
    const qsizetype position = stepPosition(steps, value);
    const qsizetype next = direction < 0 ? std::max<qsizetype>(position - 1, 0)
                                         : std::min<qsizetype>(position + 1, steps.size() - 1);
    return steps[next];
}

}  // namespace settings_choice

namespace {

// The stored key code of a key, by its name: letters, digits and punctuation are named by their
// character, the others as the table below.
std::optional<quint32> storedKeyCode(int key) {
    // The table is built on the first call and kept, so keyName is asked for all 128 codes only
    // once.
    static const QHash<int, quint32> named = [] {
        QHash<int, quint32> table{
            {Qt::Key_Return, 36},    {Qt::Key_Enter, 36},     {Qt::Key_Tab, 48},     {Qt::Key_Space, 49},
            {Qt::Key_Backspace, 51}, {Qt::Key_Home, 115},     {Qt::Key_PageUp, 116}, {Qt::Key_Delete, 117},
            {Qt::Key_End, 119},      {Qt::Key_PageDown, 121}, {Qt::Key_Left, 123},   {Qt::Key_Right, 124},
            {Qt::Key_Down, 125},     {Qt::Key_Up, 126},
        };
        for (quint32 code = 0; code < 128; ++code) {
            const QString name = HotkeyBinding::keyName(code);
            // For printable ASCII, Qt's key values are the character codes (Qt::Key_A is 0x41,
            // "A"), so the character itself serves as the table's key. The contains check lets the
            // lowest code win when two share a name.
            if (name.size() == 1 && name.at(0).unicode() < 0x80 && !table.contains(name.at(0).unicode())) {
                table.insert(name.at(0).unicode(), code);
            }
            if (name.size() > 1 && name.startsWith(QLatin1Char('F'))) {
                // "F5" gives 5, and Qt::Key_F1 + 4 is Qt::Key_F5, as Qt numbers these keys in a
                // row. A longer name that merely starts with F converts to 0 and is dropped by the
                // range check.
                const int number = name.mid(1).toInt();
                if (number >= 1 && number <= 12) {
                    table.insert(Qt::Key_F1 + number - 1, code);
                }
            }
        }
        return table;
    }();
    // With Shift, Qt names the symbol typed (Key_Exclam for Shift+1); the key under it on the common
    // layout is the one stored.
    static const QHash<int, int> unshifted{
        {Qt::Key_Exclam, Qt::Key_1},
        {Qt::Key_At, Qt::Key_2},
        {Qt::Key_NumberSign, Qt::Key_3},
        {Qt::Key_Dollar, Qt::Key_4},
        {Qt::Key_Percent, Qt::Key_5},
        {Qt::Key_AsciiCircum, Qt::Key_6},
        {Qt::Key_Ampersand, Qt::Key_7},
        {Qt::Key_Asterisk, Qt::Key_8},
        {Qt::Key_ParenLeft, Qt::Key_9},
        {Qt::Key_ParenRight, Qt::Key_0},
        {Qt::Key_Underscore, Qt::Key_Minus},
        {Qt::Key_Plus, Qt::Key_Equal},
        {Qt::Key_BraceLeft, Qt::Key_BracketLeft},
        {Qt::Key_BraceRight, Qt::Key_BracketRight},
        {Qt::Key_Bar, Qt::Key_Backslash},
        {Qt::Key_Colon, Qt::Key_Semicolon},
        {Qt::Key_QuoteDbl, Qt::Key_Apostrophe},
        {Qt::Key_Less, Qt::Key_Comma},
        {Qt::Key_Greater, Qt::Key_Period},
        {Qt::Key_Question, Qt::Key_Slash},
        {Qt::Key_AsciiTilde, Qt::Key_QuoteLeft},
        {Qt::Key_Backtab, Qt::Key_Tab},
    };
    // A key that is not in the map stands for itself.
    const int base = unshifted.value(key, key);
    const auto it = named.constFind(base);
    return it != named.cend() ? std::optional<quint32>(*it) : std::nullopt;
}

}  // namespace

std::optional<HotkeyBinding> recordedHotkey(int key, int modifiers) {
    // The flags are given by position (Meta, Shift, Alt, Control), so this order must stay that of
    // ModifierFlags.
    const HotkeyBinding::ModifierFlags flags{
        (modifiers & Qt::MetaModifier) != 0, (modifiers & Qt::ShiftModifier) != 0,
        (modifiers & Qt::AltModifier) != 0, (modifiers & Qt::ControlModifier) != 0};
    const quint32 mask = HotkeyBinding::carbonModifiers(flags);
    const auto code = storedKeyCode(key);
    // Both halves are needed: "A" alone has a code but no mask, while Shift alone is not in the
    // key table and so has no code.
    if (mask == 0 || !code) {
        return std::nullopt;
    }
    return HotkeyBinding{*code, mask, HotkeyBinding::makeDisplayString(*code, mask)};
}

}  // namespace pastiq
