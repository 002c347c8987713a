// SPDX-License-Identifier: GPL-3.0-or-later
// The toast: a pill in the ink colour with a coloured dot and text in the surface colour, 48 px above
// the window's bottom edge. It comes in from the bottom edge and leaves the same way, fading.
import QtQuick
import QtQuick.Controls
import Pastiq

Item {
    id: overlay

    required property ToastCenter toast

    Item {
        id: holder
        anchors.horizontalCenter: parent.horizontalCenter
        width: pill.width
        height: pill.height
        y: overlay.toast.shown ? overlay.height - 48 - height : overlay.height + 24
        opacity: overlay.toast.shown ? 1 : 0
        visible: opacity > 0

        Behavior on y {
            SpringAnimation { spring: 3.5; damping: 0.35; epsilon: 0.25 }
        }
        Behavior on opacity {
            NumberAnimation { duration: 350; easing.type: Easing.OutQuad }
        }

        PQShadow {
            anchors.fill: pill
            radius: 22
            cornerRadius: pill.radius
            verticalOffset: 16
            strength: 0.3
        }
        Rectangle {
            id: pill
            width: row.implicitWidth + 14 + 18
            height: row.implicitHeight + 24
            radius: 13
            color: PQColor.ink

            Row {
                id: row
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 9
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 8
                    height: 8
                    radius: 4
                    color: PQColor[overlay.toast.accent]
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: overlay.toast.message
                    color: PQColor.surface  // white on the dark pill; dark on the light pill of the dark appearance
                    font.pixelSize: 14  // 13.5 in the design; pixel sizes are whole
                    font.weight: Font.Medium
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                // "Undo" on a toast that can take its action back (Ctrl+Z does the same).
                AbstractButton {
                    Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
                    id: action
                    anchors.verticalCenter: parent.verticalCenter
                    visible: overlay.toast.actionText !== ""
                    text: overlay.toast.actionText
                    focusPolicy: Qt.NoFocus
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 4
                    bottomPadding: 4
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    onClicked: overlay.toast.triggerAction()
                    background: Rectangle {
                        radius: 7
                        color: action.hovered ? Qt.rgba(PQColor.surface.r, PQColor.surface.g, PQColor.surface.b, 0.18)
                                              : Qt.rgba(PQColor.surface.r, PQColor.surface.g, PQColor.surface.b, 0.1)
                    }
                    contentItem: Text {
                        text: action.text
                        color: PQColor.surface
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }
}
