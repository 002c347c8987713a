// SPDX-License-Identifier: GPL-3.0-or-later
// A rounded outline laid over its parent (pqBorder): set radius, border.color and border.width; the
// line is drawn inside the parent's edge.
import QtQuick

Rectangle {
    anchors.fill: parent
    color: "transparent"
    antialiasing: true
}
