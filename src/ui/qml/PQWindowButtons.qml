// SPDX-License-Identifier: GPL-3.0-or-later
// Close, minimise and maximise as three round buttons; their symbols show while the pointer is
// over the row.
import QtQuick
import QtQuick.Controls

Row {
    id: row

    required property Window window
    readonly property bool hovering: hover.hovered
    signal maximizeRequested()

    spacing: 8

    HoverHandler {
        id: hover
    }

    component Light: AbstractButton {
        Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
        id: light
        property color fill
        property string symbol
        property bool showSymbol
        width: 12
        height: 12
        focusPolicy: Qt.StrongFocus
        background: Rectangle {
            radius: width / 2
            color: light.fill
            border.width: 0.5
            border.color: Qt.rgba(0, 0, 0, 0.12)
        }
        contentItem: Item {
            PQSymbol {
                anchors.centerIn: parent
                visible: light.showSymbol || light.activeFocus
                name: light.symbol
                size: 7
                tint: Qt.rgba(0, 0, 0, 0.5)
            }
        }
        Accessible.role: Accessible.Button
        Accessible.name: text
    }

    Light {
        text: qsTr("Close")
        showSymbol: row.hovering
        fill: "#FF5F57"
        symbol: "xmark"
        onClicked: row.window.close()
    }
    Light {
        text: qsTr("Minimize")
        showSymbol: row.hovering
        fill: "#FEBC2E"
        symbol: "minus"
        onClicked: row.window.showMinimized()
    }
    Light {
        text: qsTr("Maximize")
        showSymbol: row.hovering
        fill: "#28C840"
        symbol: "arrow.up.left.and.arrow.down.right"
        onClicked: row.maximizeRequested()
    }
}
