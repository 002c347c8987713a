// SPDX-License-Identifier: GPL-3.0-or-later
// "−", the value, "+": each sign a button that moves one step. Where numbers between the steps make
// sense (editable), the value is a field to type one into; Return or leaving the field enters it.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pastiq

Row {
    id: stepper

    property int value
    property string name
    property bool editable: false
    property int minimum: 0
    property int maximum: 2147483647
    signal step(int direction)
    signal entered(int value)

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
        Accessible.name: qsTr("Fewer")
    }
    Text {
        visible: !stepper.editable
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
    TextField {
        id: number
        visible: stepper.editable
        width: 76
        height: 30
        text: stepper.value
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: PQColor.ink
        font.pixelSize: 13
        font.weight: Font.DemiBold
        selectByMouse: true
        inputMethodHints: Qt.ImhDigitsOnly
        // Digits only: a locale's thousands separator ("10,000") would stop parseInt at "10".
        validator: RegularExpressionValidator { regularExpression: /[0-9]{1,9}/ }
        Accessible.name: qsTr("%1 number").arg(stepper.name)
        background: Rectangle {
            radius: 8
            color: PQColor.controlSearch
            border.width: number.activeFocus ? 2 : 0
            border.color: PQColor.accent
        }
        // Entered once, then showing the value in force again (what was typed, or what the answer
        // to a question left).
        function enter() {
            if (text.length > 0 && parseInt(text) !== stepper.value) {
                stepper.entered(Math.max(stepper.minimum, Math.min(stepper.maximum, parseInt(text))));
            }
            text = Qt.binding(() => stepper.value);
        }
        onAccepted: enter()
        onActiveFocusChanged: if (!activeFocus) enter()
        Keys.onEscapePressed: event => {
            if (text !== String(stepper.value)) {
                text = Qt.binding(() => stepper.value);
                event.accepted = true;
            } else {
                event.accepted = false;  // the sheet's Escape
            }
        }
    }
    SignButton {
        text: "+"
        direction: 1
        Accessible.name: qsTr("More")
    }
}
