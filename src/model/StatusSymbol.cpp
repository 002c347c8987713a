// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/StatusSymbol.h"

namespace pastiq {

// Builds the symbol's name from two independent choices: the newest clip's kind gives the base,
// and a connection adds ".fill". Without a newest kind the comparison with image is false, which
// gives the clipboard.
QString menuBarSymbolName(std::optional<ClipboardPayloadKind> newestKind, bool anyConnected) {
    QString name = newestKind == ClipboardPayloadKind::image ? QStringLiteral("photo.on.rectangle.angled")
                                                             : QStringLiteral("doc.on.clipboard");
    if (anyConnected) {
        name += QStringLiteral(".fill");
    }
    return name;
}

}  // namespace pastiq
