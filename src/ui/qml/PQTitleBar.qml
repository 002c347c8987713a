// SPDX-License-Identifier: GPL-3.0-or-later
// The title bar: window buttons, logo and title; dragging it moves the window, a double click
// maximises it or gives it back its size.
import QtQuick
import QtQuick.Controls
import Pastiq

Rectangle {
    id: bar

    required property Window window
    property string syncSummary
    signal settingsRequested()

    function toggleMaximized() {
        if (bar.window.visibility === Window.Maximized)
            bar.window.showNormal()
        else
            bar.window.showMaximized()
    }

    height: 52
    color: PQColor.titlebar

    DragHandler {
        target: null
        grabPermissions: PointerHandler.CanTakeOverFromAnything
        onActiveChanged: if (active) bar.window.startSystemMove()
    }
    TapHandler {
        onDoubleTapped: bar.toggleMaximized()
    }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        PQWindowButtons {
            anchors.verticalCenter: parent.verticalCenter
            window: bar.window
            onMaximizeRequested: bar.toggleMaximized()
            leftPadding: 4
            rightPadding: 12
        }
        PQLogoTile {
            anchors.verticalCenter: parent.verticalCenter
            size: 24
            corner: 7
            glyph: 14
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 9
            text: qsTr("Pastiq")
            color: PQColor.ink
            font.pixelSize: 14
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Item { width: 12; height: 1 }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.syncSummary !== ""
            width: pill.implicitWidth + 22
            height: 24
            radius: 12
            color: PQColor.controlPill
            border.width: 1
            border.color: PQColor.border06
            Accessible.role: Accessible.StaticText
            Accessible.name: bar.syncSummary
            Row {
                id: pill
                anchors.centerIn: parent
                spacing: 7
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 7
                    height: 7
                    radius: 3.5
                    color: PQColor.success
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: bar.syncSummary
                    color: PQColor.textSecondary
                    font.pixelSize: 12
                    font.weight: Font.Medium
                }
            }
        }
    }

    AbstractButton {
        Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
        id: settingsButton
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 30
        height: 30
        text: qsTr("Settings")
        focusPolicy: Qt.StrongFocus
        onClicked: bar.settingsRequested()
        background: Rectangle {
            radius: 9
            color: settingsButton.hovered ? PQColor.controlHover : PQColor.controlPill
        }
        contentItem: Item {
            PQSymbol {
                anchors.centerIn: parent
                name: "gearshape"
                size: 15
                tint: PQColor.textSecondary
            }
        }
        Accessible.name: text
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: PQColor.border06
    }
}
