// SPDX-License-Identifier: GPL-3.0-or-later
// The settings: a rail of six tabs, and the rows of the chosen one, each a title, a description and
// one control.
// Not `pragma ComponentBehavior: Bound`, which Qt's linter asks for: Qt 6.4's Loader cannot make a
// bound file's components. Its delegates and components reach the file's ids unbound, so its
// unqualified-access check is off around them, and only there.
import QtQuick
import QtQuick.Controls
import Pastiq

Item {
    id: sheet

    required property SettingsSheetModel settingsModel
    signal close()

    width: 660
    height: 480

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
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Settings")

        // The rail, its outer corners following the sheet's.
        Rectangle {
            id: rail
            width: 182
            height: parent.height
            radius: 16
            color: PQColor.sidebar
            Rectangle {
                anchors.right: parent.right
                width: 16
                height: parent.height
                color: PQColor.sidebar
            }
            Rectangle {
                anchors.right: parent.right
                width: 1
                height: parent.height
                color: PQColor.border07
            }

            Column {
                x: 12
                y: 18
                width: parent.width - 24
                spacing: 2
                Text {
                    leftPadding: 8
                    bottomPadding: 10
                    text: qsTr("Settings")
                    color: PQColor.ink
                    font.pixelSize: 13
                    font.weight: Font.Bold
                }
                // qmllint disable unqualified
                Repeater {
                    model: sheet.settingsModel.tabs
                    // Not a Controls button: those keep the button role whatever we say.
                    delegate: Rectangle {
                        id: tabButton
                        required property var modelData
                        readonly property bool current: sheet.settingsModel.tab === modelData.id
                        function choose() { sheet.settingsModel.tab = modelData.id }
                        width: parent.width
                        height: 32
                        radius: 8
                        color: current ? PQColor.accentSoft12 : "transparent"
                        border.width: activeFocus ? 2 : 0
                        border.color: PQColor.accent
                        activeFocusOnTab: true
                        Accessible.role: Accessible.PageTab
                        Accessible.name: modelData.label
                        Accessible.selectable: true
                        Accessible.selected: current
                        Accessible.onPressAction: choose()
                        Keys.onSpacePressed: choose()
                        Keys.onReturnPressed: choose()
                        Keys.onDownPressed: nextItemInFocusChain().forceActiveFocus()
                        Keys.onUpPressed: nextItemInFocusChain(false).forceActiveFocus()
                        TapHandler { onTapped: tabButton.choose() }
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            leftPadding: 8
                            spacing: 8
                            PQSymbol {
                                anchors.verticalCenter: parent.verticalCenter
                                name: tabButton.modelData.symbol
                                size: 14
                                tint: tabButton.current ? PQColor.accent : PQColor.textMuted
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: tabButton.modelData.label
                                color: tabButton.current ? PQColor.accent : PQColor.textMuted
                                font.pixelSize: 13
                                font.weight: Font.Medium
                            }
                        }
                    }
                }
                // qmllint enable unqualified
            }

            Text {
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 16
                text: qsTr("Pastiq %1").arg(sheet.settingsModel.shortVersion)
                color: PQColor.textTertiary2
                font.pixelSize: 11
            }
        }

        PQSheetHeader {
            id: header
            anchors.left: rail.right
            anchors.right: parent.right
            title: sheet.settingsModel.tabLabel
            onClose: sheet.close()
        }

        Flickable {
            id: rows
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            anchors.left: rail.right
            anchors.right: parent.right
            contentHeight: column.height + 12
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: column
                width: rows.width
                // qmllint disable unqualified
                Repeater {
                    model: sheet.settingsModel.rows
                    delegate: Item {
                        id: row
                        required property var modelData
                        readonly property var live: sheet.settingsModel.values[modelData.key] || modelData
                        width: column.width
                        height: Math.max(58, texts.implicitHeight + 24)

                        Column {
                            id: texts
                            anchors.left: parent.left
                            anchors.leftMargin: 20
                            anchors.right: control.left
                            anchors.rightMargin: 16
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            Text {
                                width: parent.width
                                text: row.modelData.title
                                color: PQColor.ink
                                font.pixelSize: 14
                                font.weight: Font.Medium
                                elide: Text.ElideRight
                            }
                            Text {
                                // Read again as values change: a shortcut found taken says so here.
                                readonly property var current: sheet.settingsModel.values[row.modelData.key] || row.modelData
                                width: parent.width
                                visible: text !== ""
                                text: current.description || ""
                                color: current.taken ? PQColor.danger : PQColor.textTertiary
                                font.pixelSize: 12
                                wrapMode: Text.WordWrap
                            }
                        }

                        Loader {
                            id: control
                            anchors.right: parent.right
                            anchors.rightMargin: 20
                            anchors.verticalCenter: parent.verticalCenter
                            sourceComponent: {
                                switch (row.modelData.kind) {
                                case "toggle": return toggleControl
                                case "segmented": return segmentedControl
                                case "stepper": return stepperControl
                                case "info": return infoControl
                                case "button": return buttonControl
                                case "shortcut": return shortcutControl
                                }
                                return null
                            }
                        }

                        Component {
                            id: toggleControl
                            PQToggleSwitch {
                                name: row.modelData.title
                                isOn: row.live.on
                                onFlip: sheet.settingsModel.setToggle(row.modelData.key, !isOn)
                            }
                        }
                        Component {
                            id: segmentedControl
                            PQSegmentedControl {
                                name: row.modelData.title
                                options: row.modelData.options
                                selection: row.live.selection
                                onChoose: value => sheet.settingsModel.setChoice(row.modelData.key, value)
                            }
                        }
                        Component {
                            id: stepperControl
                            PQStepperControl {
                                name: row.modelData.title
                                value: row.live.value
                                editable: row.modelData.minimum !== undefined
                                minimum: row.modelData.minimum !== undefined ? row.modelData.minimum : 0
                                maximum: row.modelData.maximum !== undefined ? row.modelData.maximum : 2147483647
                                onStep: direction => sheet.settingsModel.step(row.modelData.key, direction)
                                onEntered: value => sheet.settingsModel.setNumber(row.modelData.key, value)
                            }
                        }
                        Component {
                            id: infoControl
                            Text {
                                text: row.live.value
                                color: PQColor.textSecondary2
                                font.pixelSize: 13
                                font.weight: Font.Medium
                                font.family: row.modelData.mono ? "monospace" : Application.font.family
                                Accessible.role: Accessible.StaticText
                                Accessible.name: row.modelData.title + ": " + text
                            }
                        }
                        Component {
                            id: buttonControl
                            PQRowButton {
                                text: row.modelData.label
                                danger: row.modelData.danger
                                enabled: row.live.enabled
                                Accessible.description: row.modelData.title
                                onClicked: sheet.settingsModel.press(row.modelData.key)
                            }
                        }
                        Component {
                            id: shortcutControl
                            PQShortcutField {
                                caps: row.live.caps
                                recording: row.live.recording
                                Accessible.description: row.modelData.title
                                onClicked: sheet.settingsModel.toggleRecording(row.modelData.key)
                                onKeyPressed: (key, modifiers) => sheet.settingsModel.recordKey(key, modifiers)
                                onFocusLost: sheet.settingsModel.stopRecording()
                            }
                        }

                        Rectangle {
                            anchors.bottom: parent.bottom
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.leftMargin: 20
                            anchors.rightMargin: 20
                            height: 1
                            color: PQColor.border05
                        }
                    }
                }
                // qmllint enable unqualified
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: 16
            color: "transparent"
            border.width: 1
            border.color: PQColor.border12
        }

        // A change that deletes clips or every setting asks first, over the sheet.
        FocusScope {
            id: confirmation
            readonly property var asked: sheet.settingsModel.confirmation
            anchors.fill: parent
            visible: !!asked.title
            onVisibleChanged: if (visible) cancelButton.forceActiveFocus()
            Rectangle { anchors.fill: parent; radius: 16; color: Qt.rgba(0, 0, 0, 0.25) }
            MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
            Rectangle {
                anchors.centerIn: parent
                width: 340
                height: question.implicitHeight + 40
                radius: 14
                color: PQColor.surface
                border.width: 1
                border.color: PQColor.border12
                Accessible.role: Accessible.Dialog
                Accessible.name: confirmation.asked.title || ""
                Column {
                    id: question
                    x: 20
                    y: 20
                    width: parent.width - 40
                    spacing: 10
                    Text {
                        width: parent.width
                        text: confirmation.asked.title || ""
                        color: PQColor.ink
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Text {
                        width: parent.width
                        text: confirmation.asked.text || ""
                        color: PQColor.textSecondary
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Row {
                        anchors.right: parent.right
                        spacing: 10
                        topPadding: 6
                        PQRowButton {
                            id: cancelButton
                            text: qsTr("Cancel")
                            onClicked: sheet.settingsModel.cancelConfirmation()
                        }
                        PQRowButton {
                            danger: true
                            text: confirmation.asked.action || ""
                            onClicked: sheet.settingsModel.confirm()
                        }
                    }
                }
            }
        }
    }
}
