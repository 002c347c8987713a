// SPDX-License-Identifier: GPL-3.0-or-later
// The applications whose clips are never read: remove one, or add the one that was in front.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pastiq

Item {
    id: sheet

    required property SettingsSheetModel settingsModel
    signal close()

    width: 420
    height: 420

    PQShadow {
        anchors.fill: body
        radius: 40
        cornerRadius: 16
        verticalOffset: 24
        strength: 0.22
    }

    Rectangle {
        id: body
        anchors.fill: parent
        radius: 16
        // The sheet's colour follows the appearance: its names are in the appearance's ink.
        color: PQColor.surface
        border.width: 1
        border.color: PQColor.border12
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Excluded apps")

        PQSheetHeader {
            id: header
            width: parent.width
            title: qsTr("Excluded apps")
            onClose: sheet.close()
        }

        Text {
            anchors.centerIn: list
            visible: sheet.settingsModel.excludedApps.length === 0
            text: qsTr("No excluded apps yet.")
            color: PQColor.textTertiary
            font.pixelSize: 13
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        ListView {
            id: list
            anchors.top: header.bottom
            anchors.bottom: addButton.top
            anchors.bottomMargin: 12
            anchors.left: parent.left
            anchors.right: parent.right
            clip: true
            model: sheet.settingsModel.excludedApps
            boundsBehavior: Flickable.StopAtBounds
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Excluded apps")
            delegate: Item {
                id: appRow
                required property var modelData
                width: list.width
                height: names.implicitHeight + 20
                Accessible.role: Accessible.ListItem
                Accessible.name: appRow.modelData.appName

                Column {
                    id: names
                    anchors.left: parent.left
                    anchors.leftMargin: 20
                    anchors.right: trash.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        width: parent.width
                        text: appRow.modelData.appName
                        color: PQColor.ink
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        text: appRow.modelData.bundleID
                        color: PQColor.textTertiary
                        font.pixelSize: 11
                        font.family: "monospace"
                        elide: Text.ElideMiddle
                    }
                }

                AbstractButton {
                    Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
                    id: trash
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30
                    height: 30
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: qsTr("Remove %1").arg(appRow.modelData.appName)
                    onClicked: sheet.settingsModel.removeExcludedApp(appRow.modelData.id)
                    background: Rectangle {
                        radius: 8
                        color: trash.hovered ? PQColor.dangerSoft : "transparent"
                        border.width: trash.visualFocus ? 2 : 0
                        border.color: PQColor.accent
                    }
                    contentItem: Item {
                        PQSymbol {
                            anchors.centerIn: parent
                            name: "trash"
                            size: 14
                            tint: trash.hovered ? PQColor.danger : PQColor.textSecondary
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
        }

        AbstractButton {
            Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
            id: addButton
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            height: addLabel.implicitHeight + 22
            focusPolicy: Qt.StrongFocus
            text: sheet.settingsModel.addCurrentAppLabel
            Accessible.name: text
            onClicked: sheet.settingsModel.addCurrentApp()
            background: Rectangle {
                radius: 10
                color: PQColor.accentSoft12
                border.width: addButton.visualFocus ? 2 : 0
                border.color: PQColor.accent
            }
            // The id below makes Qt Quick build this content at once rather than deferred; the
            // deferral spares a style's own content, which a template like AbstractButton lacks.
            contentItem: Item { // qmllint disable deferred-property-id
                Row {
                    anchors.centerIn: parent
                    spacing: 6
                    PQSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "plus"
                        size: 12
                        tint: PQColor.accent
                    }
                    Text {
                        id: addLabel
                        anchors.verticalCenter: parent.verticalCenter
                        text: addButton.text
                        color: PQColor.accent
                        font.pixelSize: 13
                        font.weight: Font.Medium
                    }
                }
            }
        }
    }
}
