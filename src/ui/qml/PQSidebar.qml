// SPDX-License-Identifier: GPL-3.0-or-later
// The device sidebar: this computer, then the trusted ones, each with its clip count and sync
// switch; "Add a computer" at the bottom.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pastiq

Rectangle {
    id: sidebar

    property var devices: []
    property string selectedDeviceID: ""
    property string syncShort: ""
    // On a narrow window: icons over their switches, names in tooltips.
    property bool compact: false
    signal select(string id)
    signal toggle(string id)
    signal addComputer()
    // A right click (or the Menu key) on a row: its menu at (x, y) in item.
    signal menuRequested(string id, Item item, real x, real y)

    width: compact ? 64 : 240
    color: PQColor.sidebar

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: PQColor.border06
    }

    Item {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 14
        height: 34
        Text {
            anchors.left: parent.left
            anchors.leftMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            visible: !sidebar.compact
            text: qsTr("DEVICES")
            color: PQColor.textTertiary
            font.pixelSize: 11
            font.weight: Font.DemiBold
            font.letterSpacing: 1.1
        }
        Text {
            anchors.right: parent.right
            anchors.rightMargin: sidebar.compact ? 0 : 6
            anchors.verticalCenter: parent.verticalCenter
            text: sidebar.syncShort
            color: PQColor.textTertiary2
            font.pixelSize: 11
        }
    }

    ListView {
        id: rows
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: addButton.top
        anchors.leftMargin: sidebar.compact ? 6 : 10
        anchors.rightMargin: sidebar.compact ? 7 : 11
        spacing: 3
        clip: true
        model: sidebar.devices
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Devices")

        delegate: AbstractButton {
            Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
            id: row
            required property var modelData
            readonly property bool selected: modelData.id === sidebar.selectedDeviceID
            width: ListView.view.width
            // A changed certificate says so with its code, on a second line.
            height: modelData.newCertificate && !sidebar.compact ? 78 : 50
            text: modelData.name
            focusPolicy: Qt.StrongFocus
            onClicked: sidebar.select(row.modelData.id)
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: eventPoint => sidebar.menuRequested(row.modelData.id, row, eventPoint.position.x,
                                                              eventPoint.position.y)
            }
            Keys.onMenuPressed: sidebar.menuRequested(row.modelData.id, row, row.width / 2, row.height / 2)
            Accessible.role: Accessible.ListItem
            Accessible.name: row.modelData.isThis ? qsTr("%1, this computer").arg(row.modelData.name) : row.modelData.name
            Accessible.description: status.text
            Accessible.selected: selected

            ToolTip.visible: sidebar.compact && row.hovered
            ToolTip.text: modelData.name + " · " + status.text
            ToolTip.delay: 500
            background: Rectangle {
                radius: 9
                color: row.selected ? PQColor.accentSoft12 : row.hovered ? PQColor.controlHover : "transparent"
                border.width: row.visualFocus ? 1 : 0
                border.color: PQColor.accent
            }
            // The ids below make Qt Quick build this content at once rather than deferred; the
            // deferral spares a style's own content, which a template like AbstractButton lacks.
            contentItem: Item { // qmllint disable deferred-property-id
                PQSymbol {
                    id: symbol
                    x: sidebar.compact ? (parent.width - width) / 2 : 10
                    y: sidebar.compact ? 7 : (parent.height - height) / 2
                    name: row.modelData.symbol
                    size: 15
                    tint: PQColor.textSecondary
                }
                Column {
                    visible: !sidebar.compact
                    anchors.left: symbol.right
                    anchors.leftMargin: 10
                    anchors.right: toggle.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Row {
                        spacing: 6
                        width: parent.width
                        Text {
                            text: row.modelData.name
                            color: PQColor.ink
                            font.pixelSize: 13
                            font.weight: Font.Medium
                            elide: Text.ElideRight
                            width: Math.min(implicitWidth, parent.width - (badge.visible ? badge.width + 6 : 0))
                        }
                        Rectangle {
                            id: badge
                            visible: row.modelData.isThis
                            anchors.verticalCenter: parent.verticalCenter
                            width: badgeText.implicitWidth + 8
                            height: 14
                            radius: 4
                            color: PQColor.accentSoft12
                            Text {
                                id: badgeText
                                anchors.centerIn: parent
                                text: qsTr("THIS")
                                color: PQColor.accent
                                font.pixelSize: 9
                                font.weight: Font.DemiBold
                            }
                        }
                    }
                    Text {
                        id: status
                        text: row.modelData.status
                        // Green only while it syncs: on, and connected.
                        color: row.modelData.newCertificate ? PQColor.danger
                               : row.modelData.syncOn && row.modelData.connected
                               ? PQColor.success : Qt.rgba(168 / 255, 172 / 255, 180 / 255, 1)
                        font.pixelSize: 12
                        width: parent.width
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                    }
                }
                PQMiniToggle {
                    id: toggle
                    x: sidebar.compact ? (parent.width - width) / 2 : parent.width - width - 10
                    y: sidebar.compact ? parent.height - height - 6 : (parent.height - height) / 2
                    isOn: row.modelData.syncOn
                    name: qsTr("Sync with %1").arg(row.modelData.name)
                    onFlip: sidebar.toggle(row.modelData.id)
                }
            }
        }
    }

    AbstractButton {
        Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
        id: addButton
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        height: 38
        text: qsTr("Add a computer")
        focusPolicy: Qt.StrongFocus
        onClicked: sidebar.addComputer()
        Accessible.name: text
        ToolTip.visible: sidebar.compact && hovered
        ToolTip.text: text
        ToolTip.delay: 500
        background: Rectangle {
            radius: 10
            color: addButton.hovered ? PQColor.controlHover : "transparent"
            border.width: 1
            border.color: addButton.visualFocus ? PQColor.accent : PQColor.border08
        }
        contentItem: Row {
            spacing: 7
            leftPadding: sidebar.compact ? (addButton.width - 13) / 2 : 12
            PQSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "plus"
                size: 13
                tint: PQColor.accent
            }
            Text {
                visible: !sidebar.compact
                anchors.verticalCenter: parent.verticalCenter
                text: addButton.text
                color: PQColor.accent
                font.pixelSize: 13
                font.weight: Font.Medium
            }
        }
    }
}
