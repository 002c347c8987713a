// SPDX-License-Identifier: GPL-3.0-or-later
// Every palette colour as a named swatch on the window's surface, for reviewers.
import QtQuick
import Pastiq

Rectangle {
    id: sheet

    required property var names

    width: 5 * 168 + 24
    height: Math.ceil(names.length / 5) * 64 + 24
    color: PQColor.surface

    Grid {
        x: 12
        y: 12
        columns: 5
        spacing: 8
        Repeater {
            model: sheet.names
            delegate: Item {
                required property string modelData
                width: 160
                height: 56
                Rectangle {
                    id: swatch
                    width: 40
                    height: 40
                    radius: 9
                    anchors.verticalCenter: parent.verticalCenter
                    color: PQColor[modelData]
                    PQBorder { radius: 9; border.color: PQColor.border12; border.width: 1 }
                }
                Column {
                    anchors.left: swatch.right
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    Text { text: modelData; color: PQColor.ink; font.pixelSize: 12; font.weight: Font.Medium }
                    Text {
                        text: PQColor[modelData].toString()
                        color: PQColor.textSecondary
                        font.pixelSize: 11
                        font.family: "monospace"
                    }
                }
            }
        }
    }
}
