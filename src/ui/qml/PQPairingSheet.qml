// SPDX-License-Identifier: GPL-3.0-or-later
// Another computer asks to pair: its name, the verification code large, and the question the person
// answers by comparing it with the other screen. It can come up while the person types: no key
// accepts it, the keyboard starts on Reject, and Accept takes a click only after a moment (again
// when another request takes its place). Escape rejects.
import QtQuick
import Pastiq

Item {
    id: sheet

    required property PairingPrompt prompt
    readonly property var request: prompt.request
    readonly property string requestID: request.requestID || ""
    property bool armed: false
    onRequestIDChanged: {
        armed = false
        armTimer.restart()
    }
    Timer {
        id: armTimer
        interval: 1000
        running: true
        onTriggered: sheet.armed = true
    }

    width: 400
    height: content.implicitHeight + 56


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
        Accessible.name: sheet.request.title || ""

        Column {
            id: content
            x: 28
            y: 28
            width: parent.width - 56
            spacing: 14

            PQSymbol {
                anchors.horizontalCenter: parent.horizontalCenter
                name: sheet.request.newCertificate ? "exclamationmark.circle" : (sheet.request.symbol || "")
                size: 26
                tint: sheet.request.newCertificate ? PQColor.danger : PQColor.accent
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: sheet.request.title || ""
                color: PQColor.ink
                font.pixelSize: 17
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: sheet.request.code || ""
                color: PQColor.ink
                font.pixelSize: 38
                font.weight: Font.Bold
                font.family: "monospace"
                font.letterSpacing: 2
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTr("Code %1").arg(text)
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Do these codes match the other screen?")
                color: PQColor.textSecondary
                font.pixelSize: 13
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                width: parent.width
                visible: !!sheet.request.newCertificate
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("It was paired with another certificate. Accept only if it was set up again.")
                color: PQColor.danger
                font.pixelSize: 12
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                PQPanelButton {
                    width: 150
                    symbol: "xmark"
                    text: qsTr("Reject")
                    focus: true
                    onClicked: sheet.prompt.answer(false, sheet.requestID)
                }
                PQPanelButton {
                    width: 150
                    primary: true
                    symbol: "checkmark"
                    text: qsTr("Accept")
                    enabled: sheet.armed
                    opacity: enabled ? 1 : 0.6
                    onClicked: sheet.prompt.answer(true, sheet.requestID)
                }
            }
        }
    }
}
