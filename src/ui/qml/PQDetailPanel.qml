// SPDX-License-Identifier: GPL-3.0-or-later
// The selected clip at the window's right edge: its preview, what is known of it, its actions and
// the computers it can be sent to.
// Not `pragma ComponentBehavior: Bound`, which Qt's linter asks for: Qt 6.4's Loader cannot make a
// bound file's components. Its delegates and components reach the file's ids unbound, so its
// unqualified-access check is off around them, and only there.
import QtQuick
import QtQuick.Controls
import Pastiq

Rectangle {
    id: panel

    property var item: ({})
    property var sendTargets: []
    property string relativeTime
    // The relative time of any date, and the tick that ages them all together.
    property var relativeTimeOf: date => ""
    property int timeTick: 0
    signal close()
    signal copyRequested()
    // Only the plain text of a formatted clip.
    signal copyPlainRequested()
    signal pinRequested()
    signal deleteRequested()
    signal sendRequested(string id)
    signal showInFolderRequested(int file)

    width: 346
    color: PQColor.sidebar
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Details")

    Rectangle {
        width: 1
        height: parent.height
        color: PQColor.border08
    }

    Item {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        height: 58
        Text {
            anchors.left: parent.left
            anchors.leftMargin: 18
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Details")
            color: PQColor.ink
            font.pixelSize: 14
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        AbstractButton {
            Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
            id: closeButton
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            text: qsTr("Close details")
            onClicked: panel.close()
            Accessible.name: text
            background: Rectangle { radius: 8; color: PQColor.controlHover }
            contentItem: Item {
                PQSymbol {
                    anchors.centerIn: parent
                    name: "xmark"
                    size: 12
                    tint: PQColor.textSecondary
                }
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: PQColor.border08
        }
    }

    Flickable {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 1
        contentHeight: sections.implicitHeight + 36
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: sections
            x: 18
            y: 18
            width: panel.width - 37
            spacing: 18

            // Preview tile, by card kind.
            Rectangle {
                width: parent.width
                height: preview.height
                radius: 14
                color: PQColor.surface
                border.width: 1
                border.color: PQColor.border09
                clip: true
                Loader {
                    id: preview
                    width: parent.width
                    sourceComponent: panel.item.cardKind === "image" ? imagePreview
                                   : panel.item.cardKind === "link" ? linkPreview
                                   : panel.item.cardKind === "color" ? colorPreview
                                   : panel.item.files && panel.item.files.length > 0 ? filesPreview : textPreview
                }
            }

            // A text kept with its formatting says so.
            Rectangle {
                visible: panel.item.isFormatted === true
                width: formattedMark.implicitWidth + 16
                height: 22
                radius: 6
                color: PQColor.accentSoft12
                Accessible.role: Accessible.StaticText
                Accessible.name: formattedMark.text
                Text {
                    id: formattedMark
                    anchors.centerIn: parent
                    text: qsTr("Formatted text")
                    color: PQColor.accent
                    font.pixelSize: 12
                    font.weight: Font.Medium
                }
            }

            // What is known of it.
            Rectangle {
                width: parent.width
                height: facts.height
                radius: 12
                color: PQColor.surface
                border.width: 1
                border.color: PQColor.border08
                Column {
                    id: facts
                    width: parent.width
                    // qmllint disable unqualified
                    Repeater {
                        model: [[qsTr("Type"), panel.item.typeLabel], [qsTr("From"), panel.item.senderName],
                                [qsTr("Captured"), panel.relativeTime], [panel.item.extraLabel, panel.item.extraValue]]
                        delegate: Item {
                            id: fact
                            required property var modelData
                            required property int index
                            width: facts.width
                            height: 40
                            Accessible.role: Accessible.StaticText
                            Accessible.name: (fact.modelData[0] || "") + ": " + (fact.modelData[1] || "")
                            Text {
                                anchors.left: parent.left
                                anchors.leftMargin: 14
                                anchors.verticalCenter: parent.verticalCenter
                                text: fact.modelData[0] === undefined ? "" : fact.modelData[0]
                                color: PQColor.textTertiary
                                font.pixelSize: 13
                            }
                            Text {
                                anchors.right: parent.right
                                anchors.rightMargin: 14
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.min(implicitWidth, parent.width * 0.6)
                                horizontalAlignment: Text.AlignRight
                                text: fact.modelData[1] === undefined ? "" : fact.modelData[1]
                                color: PQColor.ink
                                font.pixelSize: 13
                                font.weight: Font.Medium
                                elide: Text.ElideRight
                            }
                            Rectangle {
                                visible: fact.index > 0
                                width: parent.width
                                height: 1
                                color: PQColor.border06
                            }
                        }
                    }
                    // qmllint enable unqualified
                }
            }

            // Where it went: a row per computer it was sent to, and why it stayed here when it did.
            Column {
                visible: (panel.item.receipts || []).length > 0 || (panel.item.notSentReason || "") !== ""
                width: parent.width
                spacing: 8
                Text {
                    text: qsTr("DELIVERY")
                    color: PQColor.textTertiary
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.6
                }
                Rectangle {
                    width: parent.width
                    height: receiptRows.height
                    radius: 12
                    color: PQColor.surface
                    border.width: 1
                    border.color: PQColor.border08
                    Column {
                        id: receiptRows
                        width: parent.width
                        Item {
                            visible: (panel.item.notSentReason || "") !== ""
                            width: receiptRows.width
                            height: visible ? notSentText.implicitHeight + 22 : 0
                            Accessible.role: Accessible.StaticText
                            Accessible.name: notSentText.text
                            PQSymbol {
                                id: notSentMark
                                anchors.left: parent.left
                                anchors.leftMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                name: "exclamationmark.circle"
                                size: 13
                                tint: PQColor.textSecondary
                            }
                            Text {
                                id: notSentText
                                anchors.left: notSentMark.right
                                anchors.leftMargin: 8
                                anchors.right: parent.right
                                anchors.rightMargin: 14
                                anchors.verticalCenter: parent.verticalCenter
                                text: panel.item.notSentReason || ""
                                color: PQColor.textSecondary
                                font.pixelSize: 12
                                wrapMode: Text.Wrap
                            }
                        }
                        // qmllint disable unqualified
                        Repeater {
                            model: panel.item.receipts || []
                            delegate: Item {
                                id: receipt
                                required property var modelData
                                required property int index
                                readonly property string when: { panel.timeTick; return panel.relativeTimeOf(receipt.modelData.date) }
                                width: receiptRows.width
                                height: 40
                                Accessible.role: Accessible.StaticText
                                Accessible.name: receipt.modelData.name + ": " + receipt.modelData.label + " · " + when
                                Rectangle {
                                    id: mark
                                    anchors.left: parent.left
                                    anchors.leftMargin: 14
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 8
                                    height: 8
                                    radius: 4
                                    color: receipt.modelData.state === "pending" ? "transparent"
                                         : receipt.modelData.state === "clipboardUpdated" ? PQColor.success
                                         : receipt.modelData.state === "delivered" ? PQColor.accent
                                         : receipt.modelData.state === "failed" ? PQColor.danger : PQColor.textTertiary2
                                    border.width: receipt.modelData.state === "pending" ? 1.5 : 0
                                    border.color: PQColor.textTertiary
                                }
                                Text {
                                    anchors.left: mark.right
                                    anchors.leftMargin: 9
                                    anchors.right: stateText.left
                                    anchors.rightMargin: 8
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: receipt.modelData.name
                                    color: PQColor.ink
                                    font.pixelSize: 13
                                    font.weight: Font.Medium
                                    elide: Text.ElideRight
                                }
                                Text {
                                    id: stateText
                                    anchors.right: parent.right
                                    anchors.rightMargin: 14
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: receipt.modelData.label + " · " + parent.when
                                    color: receipt.modelData.state === "failed" ? PQColor.danger : PQColor.textTertiary
                                    font.pixelSize: 12
                                }
                                Rectangle {
                                    visible: receipt.index > 0 || (panel.item.notSentReason || "") !== ""
                                    width: parent.width
                                    height: 1
                                    color: PQColor.border06
                                }
                            }
                        }
                        // qmllint enable unqualified
                    }
                }
            }

            // Actions.
            Column {
                width: parent.width
                spacing: 9
                PQPanelButton {
                    width: parent.width
                    text: qsTr("Copy to clipboard")
                    symbol: "doc.on.doc"
                    primary: true
                    onClicked: panel.copyRequested()
                }
                PQPanelButton {
                    visible: panel.item.isFormatted === true
                    width: parent.width
                    text: qsTr("Copy as plain text")
                    symbol: "text.alignleft"
                    onClicked: panel.copyPlainRequested()
                }
                Row {
                    width: parent.width
                    spacing: 9
                    PQPanelButton {
                        width: (parent.width - 9) / 2
                        text: panel.item.isPinned ? qsTr("Unpin") : qsTr("Pin")
                        symbol: panel.item.isPinned ? "pin.fill" : "pin"
                        ink: panel.item.isPinned ? PQColor.accent : PQColor.ink
                        onClicked: panel.pinRequested()
                    }
                    PQPanelButton {
                        width: (parent.width - 9) / 2
                        text: qsTr("Delete")
                        symbol: "trash"
                        ink: PQColor.danger
                        fill: PQColor.dangerSoft
                        outline: PQColor.dangerBorder
                        onClicked: panel.deleteRequested()
                    }
                }
            }

            // Where it can go.
            Column {
                visible: panel.sendTargets.length > 0
                width: parent.width
                spacing: 8
                Text {
                    text: qsTr("SEND TO DEVICE")
                    color: PQColor.textTertiary
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.6
                }
                // qmllint disable unqualified
                Repeater {
                    model: panel.sendTargets
                    delegate: AbstractButton {
                        Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
                        id: target
                        required property var modelData
                        width: parent.width
                        height: 40
                        enabled: target.modelData.enabled
                        text: qsTr("Send to %1").arg(target.modelData.name)
                        onClicked: panel.sendRequested(target.modelData.id)
                        Accessible.name: text
                        background: Rectangle {
                            radius: 10
                            color: target.hovered ? PQColor.controlHover : PQColor.surface
                            border.width: target.visualFocus ? 2 : 1
                            border.color: target.visualFocus ? PQColor.accent : PQColor.border09
                        }
                        // The id below makes Qt Quick build this content at once rather than deferred;
                        // the deferral spares a style's own content, which a template like
                        // AbstractButton lacks.
                        contentItem: Item { // qmllint disable deferred-property-id
                            PQSymbol {
                                id: targetSymbol
                                anchors.left: parent.left
                                anchors.leftMargin: 10
                                anchors.verticalCenter: parent.verticalCenter
                                name: target.modelData.symbol
                                size: 13
                                tint: target.enabled ? PQColor.textSecondary : PQColor.textTertiary2
                            }
                            Text {
                                anchors.left: targetSymbol.right
                                anchors.leftMargin: 9
                                anchors.verticalCenter: parent.verticalCenter
                                text: target.modelData.name
                                color: target.enabled ? PQColor.ink : PQColor.textTertiary
                                font.pixelSize: 13
                                font.weight: Font.Medium
                            }
                            Text {
                                visible: !target.enabled
                                anchors.right: parent.right
                                anchors.rightMargin: 10
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTr("paused")
                                color: PQColor.textTertiary2
                                font.pixelSize: 11
                            }
                        }
                    }
                }
                // qmllint enable unqualified
            }
        }
    }

    // qmllint disable unqualified
    Component {
        id: textPreview
        // The whole text, scrolled inside its tile; the tile itself stays at most 210 high.
        Flickable {
            id: textScroll
            width: parent ? parent.width : 0
            height: Math.min(textColumn.implicitHeight, 210)
            contentHeight: textColumn.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: textColumn
                width: textScroll.width
                TextEdit {
                    padding: 14
                    width: parent.width
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    text: panel.item.text === undefined ? "" : panel.item.text
                    color: PQColor.ink2
                    font.pixelSize: 14
                    font.family: panel.item.monospace ? "monospace" : Application.font.family
                    Accessible.role: Accessible.EditableText
                    Accessible.name: qsTr("Clip text")
                }
                Text {
                    visible: panel.item.fullLength !== undefined && panel.item.fullLength >= 0
                    width: parent.width
                    leftPadding: 14
                    rightPadding: 14
                    bottomPadding: 12
                    wrapMode: Text.Wrap
                    text: visible ? qsTr("The first %1 of %2 characters. Copy to clipboard copies all of it.")
                                    .arg(panel.item.text.length.toLocaleString(Qt.locale(), "f", 0))
                                    .arg(panel.item.fullLength.toLocaleString(Qt.locale(), "f", 0)) : ""
                    color: PQColor.textTertiary
                    font.pixelSize: 12
                }
            }
        }
    }
    Component {
        id: filesPreview
        // Each file or folder: its symbol, name and size, and a button that shows it in its folder.
        Column {
            width: parent ? parent.width : 0
            topPadding: 6
            bottomPadding: 6
            Repeater {
                model: panel.item.files
                delegate: Item {
                    id: fileRow
                    required property var modelData
                    required property int index
                    width: parent.width
                    height: 46
                    PQSymbol {
                        id: fileSymbol
                        anchors.left: parent.left
                        anchors.leftMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        name: fileRow.modelData.isDirectory ? "folder" : "doc"
                        size: 16
                        tint: PQColor.textSecondary
                    }
                    Column {
                        anchors.left: fileSymbol.right
                        anchors.leftMargin: 10
                        anchors.right: reveal.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            width: parent.width
                            text: fileRow.modelData.name
                            elide: Text.ElideMiddle
                            color: PQColor.ink
                            font.pixelSize: 13
                            font.weight: Font.Medium
                        }
                        Text {
                            width: parent.width
                            visible: text !== ""
                            text: fileRow.modelData.size
                            color: PQColor.textTertiary
                            font.pixelSize: 12
                        }
                    }
                    AbstractButton {
                        Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
                        id: reveal
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: 28
                        height: 28
                        enabled: fileRow.modelData.exists
                        focusPolicy: Qt.StrongFocus
                        text: qsTr("Show %1 in its folder").arg(fileRow.modelData.name)
                        Accessible.name: text
                        ToolTip.visible: hovered
                        ToolTip.text: fileRow.modelData.exists ? qsTr("Show in folder") : qsTr("Not on this computer")
                        ToolTip.delay: 500
                        hoverEnabled: true
                        opacity: enabled ? 1 : 0.4
                        onClicked: panel.showInFolderRequested(fileRow.index)
                        background: Rectangle {
                            radius: 8
                            color: reveal.hovered ? PQColor.controlHover : "transparent"
                            border.width: reveal.visualFocus ? 2 : 0
                            border.color: PQColor.accent
                        }
                        contentItem: Item {
                            PQSymbol {
                                anchors.centerIn: parent
                                name: "folder.badge.open"
                                size: 13
                                tint: PQColor.accent
                            }
                        }
                    }
                }
            }
        }
    }
    Component {
        id: imagePreview
        Item {
            height: 188
            Image {
                anchors.fill: parent
                anchors.margins: 8
                source: panel.item.fingerprint ? "image://thumbnail/" + panel.item.fingerprint : ""
                asynchronous: true
                fillMode: Image.PreserveAspectFit
                cache: false
            }
        }
    }
    Component {
        id: linkPreview
        Column {
            padding: 16
            spacing: 10
            Rectangle {
                width: 38
                height: 38
                radius: 10
                color: PQColor.favicon(panel.item.host)
                Text {
                    anchors.centerIn: parent
                    text: panel.item.host ? panel.item.host.charAt(0).toUpperCase() : ""
                    color: "white"
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                }
            }
            Text {
                width: panel.width - 37 - 32
                text: panel.item.linkTitle === undefined ? "" : panel.item.linkTitle
                color: PQColor.ink2
                font.pixelSize: 15
                wrapMode: Text.Wrap
            }
            TextEdit {
                width: panel.width - 37 - 32
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.WrapAnywhere
                text: panel.item.address === undefined ? "" : panel.item.address
                color: PQColor.accent
                font.pixelSize: 12
            }
        }
    }
    Component {
        id: colorPreview
        Rectangle {
            height: 150
            radius: 14
            color: panel.item.hexColor === undefined ? "black" : panel.item.hexColor
            Text {
                anchors.centerIn: parent
                text: panel.item.hexColor === undefined ? "" : panel.item.hexColor
                color: panel.item.whiteInk ? "white" : PQColor.ink
                font.pixelSize: 16
                font.weight: Font.Medium
                font.family: "monospace"
            }
        }
    }
    // qmllint enable unqualified
}
