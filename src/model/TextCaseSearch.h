// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace pastiq {

enum class TextCase { asIs, lower, upper };

// For each ASCII needle, whether the text contains it once converted to that case, exactly as
// QString::toLower and toUpper convert it. The converted copy is never made: the text is projected,
// a few kilobytes at a time, onto the ASCII characters its conversion yields, so a large clip is
// searched in small memory and at memory speed.
QList<bool> containsInCase(QStringView text, TextCase textCase, const QList<QLatin1String>& needles);

// Whether the text, converted to that case, begins with the ASCII needle.
bool startsWithInCase(QStringView text, TextCase textCase, QLatin1String needle);

}  // namespace pastiq
