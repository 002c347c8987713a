// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QSizeF>

namespace pastiq {

// The logo's drawing: two linked nodes, lower left and upper right, in white.
class SyncGlyph : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PQSyncGlyph)
public:
    explicit SyncGlyph(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    // The same drawing anywhere (the logo tile, the application icon): in a w × h box at the origin.
    static void draw(QPainter& painter, QSizeF size, const QColor& color);
};

}  // namespace pastiq
