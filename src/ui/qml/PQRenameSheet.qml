// SPDX-License-Identifier: GPL-3.0-or-later
// A paired computer's name on this computer: typed over its current one; empty gives it back its
// own name. Enter saves, Escape leaves it as it was.
import QtQuick
import QtQuick.Controls
import Pastiq

Item {
    id: sheet

    required property MainWindowModel windowModel
    readonly property var renaming: windowModel.renaming

    width: 380
    height: content.implicitHeight + 24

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
        color: PQColor.surface
        border.width: 1
        border.color: PQColor.border12
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Rename %1").arg(sheet.renaming.name || "")

        Column {
            id: content
            width: parent.width
            spacing: 14

            PQSheetHeader {
                width: parent.width
                title: qsTr("Rename %1").arg(sheet.renaming.name || "")
                onClose: sheet.windowModel.cancelRename()
            }
            Rectangle {
                x: 20
                width: parent.width - 40
                height: 36
                radius: 9
                color: PQColor.surface
                border.width: field.activeFocus ? 2 : 1
                border.color: field.activeFocus ? PQColor.accent : PQColor.border12
                TextField {
                    id: field
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    focus: true
                    text: sheet.renaming.name || ""
                    placeholderText: qsTr("Its own name")
                    placeholderTextColor: PQColor.textTertiary
                    color: PQColor.ink
                    font.pixelSize: 13
                    background: null
                    selectByMouse: true
                    maximumLength: 63
                    Accessible.name: qsTr("Name on this computer")
                    Component.onCompleted: selectAll()
                    onAccepted: sheet.windowModel.finishRename(text)
                }
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 20
                spacing: 10
                PQPanelButton {
                    width: 110
                    text: qsTr("Cancel")
                    onClicked: sheet.windowModel.cancelRename()
                }
                PQPanelButton {
                    width: 110
                    primary: true
                    text: qsTr("Rename")
                    onClicked: sheet.windowModel.finishRename(field.text)
                }
            }
            Item { width: 1; height: 4 }
        }
    }
}
