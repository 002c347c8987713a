// SPDX-License-Identifier: GPL-3.0-or-later
// The logo: the sync glyph on a dark rounded tile.
import QtQuick
import Pastiq

Item {
    property real size: 24
    property real corner: 7
    property real glyph: 14

    width: size
    height: size
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: parent.corner
        color: PQColor.darkTile
    }
    PQSyncGlyph {
        anchors.centerIn: parent
        width: parent.glyph
        height: parent.glyph
    }
}
