// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QQuickImageProvider>
#include <QString>

namespace pastiq {

// The system symbol names the design uses, mapped to freedesktop icon names; empty for a symbol
// without one.
QString freedesktopIconName(const QString& symbolName);
// The symbol from the icon theme (falling back to the bundled theme), or one of our own pictures.
QIcon symbolIcon(const QString& symbolName);

// "image://symbol/NAME?color=#rrggbb": a symbol drawn in one colour (symbolic icons take the colour
// of the text beside them), at the size the view asks for.
class SymbolImageProvider final : public QQuickImageProvider {
public:
    SymbolImageProvider();
    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace pastiq
