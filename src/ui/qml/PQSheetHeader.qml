// SPDX-License-Identifier: GPL-3.0-or-later
// The top of a sheet: its title and the close button, over a hairline.
import QtQuick
import QtQuick.Controls
import Pastiq

Item {
    id: header

    property string title
    property real leading: 20
    property real trailing: 16
    signal close()

    height: 50

    Text {
        anchors.left: parent.left
        anchors.leftMargin: header.leading
        anchors.verticalCenter: parent.verticalCenter
        text: header.title
        color: PQColor.ink
        font.pixelSize: 14
        font.weight: Font.DemiBold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    AbstractButton {
        Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
        id: closeButton
        anchors.right: parent.right
        anchors.rightMargin: header.trailing
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 28
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        Accessible.name: qsTr("Close")
        onClicked: header.close()
        background: Rectangle {
            radius: 8
            color: closeButton.hovered ? PQColor.controlHover : PQColor.controlTrack
            border.width: closeButton.visualFocus ? 2 : 0
            border.color: PQColor.accent
        }
        contentItem: Item {
            PQSymbol {
                anchors.centerIn: parent
                name: "xmark"
                size: 11
                tint: PQColor.textSecondary
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: PQColor.border06
    }
}
