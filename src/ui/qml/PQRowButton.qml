// SPDX-License-Identifier: GPL-3.0-or-later
// The small button of a settings row; red for what cannot be undone.
import QtQuick
import QtQuick.Controls
import Pastiq

AbstractButton {
    Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
    id: button

    property bool danger: false

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    padding: 0
    implicitWidth: contentItem.implicitWidth + 30
    implicitHeight: contentItem.implicitHeight + 16
    opacity: enabled ? 1 : 0.45
    Accessible.name: text
    background: Rectangle {
        radius: 9
        color: button.danger ? PQColor.dangerSoft : PQColor.controlSearch
        border.width: button.visualFocus ? 2 : 1
        border.color: button.visualFocus ? PQColor.accent : (button.danger ? PQColor.dangerBorder : PQColor.border12)
    }
    contentItem: Text {
        text: button.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: button.danger ? PQColor.danger : PQColor.ink
        font.pixelSize: 13
        font.weight: Font.Medium
    }
}
