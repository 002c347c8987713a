// SPDX-License-Identifier: GPL-3.0-or-later
// The computers nearby as tiles on a radar around this one; a click on a tile pairs. One DNS-SD does
// not show (another subnet, a VPN) is added by its address, and pairs the same way.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pastiq

Item {
    id: sheet

    required property MainWindowModel windowModel
    signal close()

    function addByAddress() {
        if (addressField.text.trim().length > 0) {
            windowModel.addComputerAt(addressField.text)
        }
    }

    readonly property real period: 3.4
    readonly property var foundPoints: [Qt.point(150, 42), Qt.point(252, 214), Qt.point(50, 206),
                                        Qt.point(70, 90), Qt.point(230, 250)]

    width: 440
    height: content.implicitHeight + 40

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
        Accessible.name: qsTr("Add a computer")

        Column {
            id: content
            x: 24
            y: 14
            width: parent.width - 48
            spacing: 14

            PQSheetHeader {
                width: parent.width
                height: 52
                leading: 0
                trailing: 0
                title: qsTr("Add a computer")
                onClose: sheet.close()
            }

            Item {
                id: radar
                anchors.horizontalCenter: parent.horizontalCenter
                width: 300
                height: 300

                Repeater {
                    model: [300, 200, 100]
                    delegate: Rectangle {
                        required property int modelData
                        anchors.centerIn: parent
                        width: modelData
                        height: modelData
                        radius: modelData / 2
                        color: "transparent"
                        border.width: 1
                        border.color: PQColor.accentSoft12
                    }
                }

                // The sweep: a wedge of accent fading out behind the turning edge.
                Canvas {
                    id: sweep
                    anchors.fill: parent
                    property color tint: PQColor.accentSoft16
                    onTintChanged: requestPaint()
                    onPaint: {
                        const ctx = getContext("2d")
                        ctx.reset()
                        const gradient = ctx.createConicalGradient(150, 150, 0)
                        gradient.addColorStop(0, tint)
                        gradient.addColorStop(0.65, Qt.rgba(10 / 255, 108 / 255, 1, 0))
                        gradient.addColorStop(1, Qt.rgba(10 / 255, 108 / 255, 1, 0))
                        ctx.fillStyle = gradient
                        ctx.beginPath()
                        ctx.arc(150, 150, 150, 0, 2 * Math.PI)
                        ctx.fill()
                    }
                    RotationAnimation on rotation {
                        from: 0
                        to: 360
                        duration: sheet.period * 1000
                        loops: Animation.Infinite
                        direction: RotationAnimation.Clockwise
                    }
                }

                Repeater {
                    model: 2
                    delegate: Rectangle {
                        id: pulse
                        required property int index
                        anchors.centerIn: parent
                        width: 90
                        height: 90
                        radius: 45
                        color: "transparent"
                        border.width: 1.5
                        border.color: Qt.rgba(10 / 255, 108 / 255, 1, 0.4)
                        scale: 0.3
                        opacity: 0
                        SequentialAnimation {
                            running: true
                            PauseAnimation { duration: pulse.index * sheet.period * 500 }
                            ParallelAnimation {
                                loops: Animation.Infinite
                                NumberAnimation { target: pulse; property: "scale"; from: 0.3; to: 2.1; duration: sheet.period * 1000; easing.type: Easing.OutCubic }
                                NumberAnimation { target: pulse; property: "opacity"; from: 1; to: 0; duration: sheet.period * 1000; easing.type: Easing.OutCubic }
                            }
                        }
                    }
                }

                Rectangle {
                    anchors.centerIn: parent
                    width: 56
                    height: 56
                    radius: 16
                    color: PQColor.darkTile
                    Accessible.role: Accessible.Graphic
                    Accessible.name: qsTr("This computer")
                    PQSymbol {
                        anchors.centerIn: parent
                        name: "desktopcomputer"
                        size: 24
                        tint: "white"
                    }
                }

                Repeater {
                    model: sheet.windowModel.foundComputerIDs
                    delegate: PQFoundTile {
                        required property var modelData
                        device: sheet.windowModel.foundComputerTiles[modelData] || ({})
                        readonly property point spot: sheet.foundPoints[Math.min(index, sheet.foundPoints.length - 1)]
                        x: spot.x - width / 2
                        y: spot.y - 26
                        onClicked: sheet.windowModel.tapComputer(modelData)
                    }
                }
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Rectangle {
                    id: dot
                    anchors.verticalCenter: parent.verticalCenter
                    width: 7
                    height: 7
                    radius: 3.5
                    color: PQColor.accent
                    SequentialAnimation on scale {
                        loops: Animation.Infinite
                        NumberAnimation { from: 0.85; to: 1.25; duration: 1100; easing.type: Easing.InOutQuad }
                        NumberAnimation { from: 1.25; to: 0.85; duration: 1100; easing.type: Easing.InOutQuad }
                    }
                }
                Text {
                    text: qsTr("Searching for nearby computers…")
                    color: PQColor.textSecondary2
                    font.pixelSize: 13
                }
            }

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr("Tap a computer to pair. Both computers need Pastiq open on the same network.")
                color: PQColor.textTertiary
                font.pixelSize: 12
            }

            PQPanelButton {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 180
                visible: !byAddress.visible
                text: qsTr("Add by address…")
                onClicked: {
                    byAddress.visible = true
                    addressField.forceActiveFocus()
                }
            }

            Row {
                id: byAddress
                objectName: "addByAddress"
                visible: false
                width: parent.width
                spacing: 10
                Rectangle {
                    width: parent.width - addButton.width - parent.spacing
                    height: addButton.height
                    radius: 9
                    color: PQColor.surface
                    border.width: addressField.activeFocus ? 2 : 1
                    border.color: addressField.activeFocus ? PQColor.accent : PQColor.border12
                    TextField {
                        id: addressField
                        anchors.fill: parent
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        placeholderText: qsTr("Host or IP address[:port]")
                        placeholderTextColor: PQColor.textTertiary
                        color: PQColor.ink
                        font.pixelSize: 13
                        background: null
                        selectByMouse: true
                        maximumLength: 270
                        inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                        Accessible.name: qsTr("Address of the computer")
                        onAccepted: sheet.addByAddress()
                    }
                }
                PQPanelButton {
                    id: addButton
                    width: 100
                    primary: true
                    symbol: "plus"
                    text: qsTr("Add")
                    enabled: addressField.text.trim().length > 0
                    opacity: enabled ? 1 : 0.5
                    onClicked: sheet.addByAddress()
                }
            }
            Item { width: 1; height: 2 }
        }
    }
}
