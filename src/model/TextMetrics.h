// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pastiq {

// User-perceived characters (grapheme clusters), the unit of every character count people see.
qsizetype characterCount(const QString& text);
// The first count user-perceived characters of text.
QString leftCharacters(const QString& text, qsizetype count);

// A byte count as a file manager writes it, in decimal units: "1 byte", "999 bytes", "2.4 MB".
QString formattedByteCount(qint64 bytes);

}  // namespace pastiq
