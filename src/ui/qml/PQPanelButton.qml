// SPDX-License-Identifier: GPL-3.0-or-later
// A button of the detail panel: a symbol before its text, primary (white on the accent) or plain.
import QtQuick
import QtQuick.Controls
import Pastiq

AbstractButton {
    Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
    id: button

    property string symbol
    property bool primary: false
    property color ink: primary ? "white" : PQColor.ink
    property color fill: primary ? PQColor.accent : PQColor.surface
    property color outline: primary ? PQColor.accent : PQColor.border10

    height: primary ? 44 : 40
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    background: Rectangle {
        radius: 11
        color: button.fill
        opacity: button.down ? 0.85 : 1
        border.width: button.visualFocus ? 2 : 1
        border.color: button.visualFocus ? (button.primary ? PQColor.ink : PQColor.accent) : button.outline
    }
    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: button.primary ? 8 : 7
            PQSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: button.symbol
                size: button.primary ? 14 : 12
                tint: button.ink
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                color: button.ink
                font.pixelSize: button.primary ? 14 : 13
                font.weight: button.primary ? Font.DemiBold : Font.Medium
            }
        }
    }
}
