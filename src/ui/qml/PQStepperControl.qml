// SPDX-License-Identifier: GPL-3.0-or-later
// "−", the value, "+": each sign a button that moves one step.
import QtQuick
import QtQuick.Controls
import Pastiq

Row {
    id: stepper

    property int value
    property string name
    signal step(int direction)

    spacing: 6
    Accessible.role: Accessible.SpinBox
    Accessible.name: name

    component SignButton: AbstractButton {
        Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
        id: sign
        property int direction
        width: 30
        height: 30
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        onClicked: stepper.step(direction)
        background: Rectangle {
            radius: 8
            color: sign.hovered ? PQColor.controlHover : PQColor.controlSearch
            border.width: sign.visualFocus ? 2 : 0
            border.color: PQColor.accent
        }
        contentItem: Text {
            text: sign.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: PQColor.textSecondary
            font.pixelSize: 17
        }
    }

    SignButton {
        text: "−"
        direction: -1
        Accessible.name: "Fewer"
    }
    Text {
        width: Math.max(46, implicitWidth)
        height: 30
        text: stepper.value
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: PQColor.ink
        font.pixelSize: 13
        font.weight: Font.DemiBold
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    SignButton {
        text: "+"
        direction: 1
        Accessible.name: "More"
    }
}
