// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SyncGlyph.h"

#include <QPainter>

namespace pastiq {

// Draws two filled dots joined by an S-shaped stroke, placed by fractions of the box so that the
// picture scales with the size passed in. The item's paint only forwards its own size and white to
// the static draw.
SyncGlyph::SyncGlyph(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void SyncGlyph::paint(QPainter* painter) {
    draw(*painter, size(), Qt::white);
}

void SyncGlyph::draw(QPainter& painter, QSizeF size, const QColor& color) {
    const double w = size.width();
    const double h = size.height();
    const QPointF start(0.28125 * w, 0.6875 * h);
    const QPointF end(0.71875 * w, 0.3125 * h);
    QPainterPath curve(start);
    curve.cubicTo(QPointF(0.28125 * w, 0.453125 * h), QPointF(0.71875 * w, 0.53125 * h), end);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 0.075 * w, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(curve);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Radius and stroke follow the width alone, so the dots stay round in an oblong box: w = 32
    // gives radius 3.4.
    const double radius = 0.2125 * w / 2;
    painter.drawEllipse(start, radius, radius);
    painter.drawEllipse(end, radius, radius);
    painter.restore();
}

}  // namespace pastiq
