// SPDX-License-Identifier: GPL-3.0-or-later
// A computer on the radar: its symbol, its name and what a click does; a check badge once paired.
// The verification code under it is the one the other computer shows for this pairing.
import QtQuick
import QtQuick.Controls
import Pastiq

AbstractButton {
    Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
    id: tile

    required property var device
    required property int index
    property bool appeared: false

    width: 96
    height: column.implicitHeight
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    opacity: appeared ? 1 : 0
    scale: appeared ? (hovered ? 1.04 : 1) : 0.6
    Behavior on opacity { NumberAnimation { duration: 450; easing.type: Easing.OutBack } }
    Behavior on scale { NumberAnimation { duration: 450; easing.type: Easing.OutBack; easing.overshoot: 1.6 } }
    readonly property string code: device.code || ""
    // Synced only once trusted here and connected, which needs the other computer to trust this one.
    readonly property bool synced: !!device.trusted && !!device.connected
    // Asked and not answered yet, or trusted here while the other does not trust this one (or is away).
    // A paired computer speaking with another certificate is paired again from here.
    readonly property bool waiting: !synced && (!!device.requested || (!!device.trusted && !device.newCertificate))
    readonly property bool asking: !synced && !waiting && !!device.asking
    readonly property string stateText: synced ? qsTr("Synced") : waiting ? qsTr("Waiting…")
                                        : asking ? qsTr("Asks to pair")
                                        : device.newCertificate ? qsTr("New certificate") : qsTr("Tap to pair")
    Accessible.name: (device.name || "") + ", " + (waiting ? qsTr("waiting for it to accept") : stateText.toLowerCase()) +
                     (code !== "" ? qsTr(", code %1").arg(code) : "")
    Component.onCompleted: appearTimer.start()
    Timer {
        id: appearTimer
        interval: 120 * tile.index + 1
        onTriggered: tile.appeared = true
    }

    background: Item {}
    // The ids below make Qt Quick build this content at once rather than deferred; the deferral spares
    // a style's own content, which a template like AbstractButton lacks.
    contentItem: Column { // qmllint disable deferred-property-id
        id: column
        spacing: 2
        Item {
            width: tile.width
            height: 52
            Rectangle {
                id: square
                anchors.horizontalCenter: parent.horizontalCenter
                width: 48
                height: 48
                radius: 14
                // The surface, not plain white: the symbol and name are in the appearance's ink.
                color: PQColor.surface
                border.width: tile.visualFocus ? 2 : 1
                border.color: tile.synced ? Qt.rgba(34 / 255, 197 / 255, 94 / 255, 0.55)
                                                  : (tile.hovered || tile.visualFocus ? PQColor.accent : PQColor.border12)
                PQSymbol {
                    anchors.centerIn: parent
                    name: tile.device.symbol || ""
                    size: 20
                    tint: tile.synced ? PQColor.successText : PQColor.ink
                }
                Rectangle {
                    visible: tile.synced
                    x: parent.width - width / 2 + 4 - 9
                    y: parent.height - height / 2 + 4 - 9
                    width: 19
                    height: 19
                    radius: 9.5
                    color: PQColor.success
                    border.width: 2
                    border.color: "white"
                    PQSymbol {
                        anchors.centerIn: parent
                        name: "checkmark"
                        size: 9
                        tint: "white"
                    }
                }
            }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(tile.width, name.implicitWidth + 12)
            height: name.implicitHeight + 4
            radius: 6
            color: Qt.rgba(PQColor.surface.r, PQColor.surface.g, PQColor.surface.b, 0.72)
            Text {
                id: name
                anchors.centerIn: parent
                width: Math.min(implicitWidth, tile.width - 12)
                text: tile.device.name || ""
                color: PQColor.textMuted
                font.pixelSize: 11
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: tile.stateText
            color: tile.synced ? PQColor.successText : tile.waiting || tile.asking ? PQColor.accent
                   : tile.device.newCertificate ? PQColor.danger : PQColor.textTertiary
            font.pixelSize: 10
            font.weight: Font.DemiBold
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: tile.code !== ""
            text: tile.code
            color: PQColor.ink
            font.pixelSize: 13
            font.weight: Font.DemiBold
            font.family: "monospace"
        }
    }
}
