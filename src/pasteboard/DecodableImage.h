// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace pastiq {

// Whether the bytes are a whole image Qt decodes: a truncated or damaged file is not, whatever its
// header says. PNG, the format of every image clip read from the clipboard or made from a screenshot,
// is checked without decoding its pixels (every chunk present with a matching checksum, up to IEND),
// so the check stays cheap on the main thread; other formats are decoded.
bool isDecodableImage(const QByteArray& bytes);

}  // namespace pastiq
