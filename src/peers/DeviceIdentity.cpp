// SPDX-License-Identifier: GPL-3.0-or-later
#include "peers/DeviceIdentity.h"

#include <QTextBoundaryFinder>
#include <QUuid>

#include "platform/DefaultsStore.h"

namespace pastiq {

// Gives this computer a lasting id and a presentable name. The id is stored as soon as it is made,
// so later calls return the same one; an empty stored value counts as none.
QString loadOrCreateDeviceID(DefaultsStore& defaults) {
    const auto stored = defaults.string(QStringLiteral("device-id"));
    if (stored && !stored->isEmpty()) {
        return *stored;
    }
    const QString created = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    defaults.setString(QStringLiteral("device-id"), created);
    return created;
}

QString sanitizedPeerName(const QString& localDeviceName) {
    QString name = localDeviceName;
    name.replace(QLatin1Char(':'), QLatin1Char('-'));
    name = name.trimmed();
    if (name.isEmpty()) {
        return QStringLiteral("Pastiq computer");
    }
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    int count = 0;
    while (graphemes.toNextBoundary() != -1) {
        // Counting graphemes keeps the cut from splitting a surrogate pair or a combined
        // character. After the 63rd boundary, position() is the length to keep.
        if (++count == 63) {
            return name.left(graphemes.position());
        }
    }
    return name;
}

}  // namespace pastiq
