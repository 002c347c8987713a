// SPDX-License-Identifier: GPL-3.0-or-later
// One clip in the grid: its body by card kind over a footer with where and when it came from, the
// copy button, and the pin button that shows while hovered or pinned.
// Not `pragma ComponentBehavior: Bound`, which Qt's linter asks for: Qt 6.4's Loader cannot make a
// bound file's components. Its delegates and components reach the file's ids unbound, so its
// unqualified-access check is off around them, and only there.
import QtQuick
import QtQuick.Controls
import Pastiq

AbstractButton {
    Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
    id: card

    property string itemID
    property string cardKind: "text"
    property string bodyText
    property bool monospace: false
    property string host
    property string linkTitle
    property string address
    property string hexColor: "#000000"
    property string imageFilename
    property string fingerprint
    property string deviceName
    property string deviceSymbol
    property string relativeTime
    property bool isPinned: false
    property bool isSelected: false
    property bool isCopied: false
    // A mark per computer it was sent to: how far it got there.
    property var receipts: []
    // Why it stayed on this computer ("Not sent: sync is paused"), empty otherwise.
    property string notSentReason: ""
    // A text kept with the formatting it was copied with.
    property bool isFormatted: false
    signal open()
    signal copyRequested()
    signal pinRequested()
    // A right click at (x, y) in the card.
    signal menuRequested(real x, real y)

    // The keyboard's current card, drawn as focused however it got there (arrows included).
    property bool showsFocus: false

    height: 172
    // The grid is one Tab stop; its cards are walked with the arrows.
    focusPolicy: Qt.ClickFocus
    onClicked: card.open()
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => card.menuRequested(eventPoint.position.x, eventPoint.position.y)
    }
    // Dragged with the mouse, the card carries its clip into another application (the grid scrolls
    // with the wheel); the drag itself is the desktop's.
    signal dragRequested()
    DragHandler {
        target: null
        acceptedDevices: PointerDevice.Mouse
        grabPermissions: PointerHandler.CanTakeOverFromAnything | PointerHandler.TakeOverForbidden
        onActiveChanged: if (active) card.dragRequested()
    }
    Accessible.role: Accessible.Button
    Accessible.name: card.cardKind === "link" ? card.linkTitle
                     : card.cardKind === "image" ? card.imageFilename
                     : card.cardKind === "color" ? card.hexColor : card.bodyText.substring(0, 200)
    Accessible.description: card.deviceName + " · " + card.relativeTime +
                            card.receipts.map(r => " · " + r.name + ": " + r.label).join("") +
                            (card.notSentReason !== "" ? " · " + card.notSentReason : "") +
                            (card.isFormatted ? " · " + qsTr("Formatted text") : "")
    Accessible.selected: card.isSelected

    // The lift on hover, with a spring's settle.
    transform: Translate {
        y: card.hovered ? -3 : 0
        Behavior on y { SpringAnimation { spring: 4.5; damping: 0.35; epsilon: 0.05 } }
    }

    readonly property real outlineWidth: card.isSelected || card.showsFocus ? 2 : 1
    readonly property color outlineColor: card.isSelected || card.showsFocus ? PQColor.accent : PQColor.border09
    background: Rectangle {
        radius: 15
        color: PQColor.surface
        border.width: card.outlineWidth
        border.color: card.outlineColor
    }

    // The outline again, over a picture that reaches the card's edges.
    Rectangle {
        anchors.fill: parent
        z: 1
        visible: card.cardKind === "image"
        radius: 15
        color: "transparent"
        border.width: card.outlineWidth
        border.color: card.outlineColor
    }

    // The ids below make Qt Quick build this content at once rather than deferred; the deferral spares
    // a style's own content, which a template like AbstractButton lacks.
    contentItem: Item { // qmllint disable deferred-property-id
        // The body, clipped to the card's rounded top.
        Item {
            id: body
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: footer.top
            clip: true

            Loader {
                anchors.fill: parent
                sourceComponent: card.cardKind === "image" ? imageBody
                               : card.cardKind === "link" ? linkBody
                               : card.cardKind === "color" ? colorBody : textBody
            }
        }

        // qmllint disable unqualified
        Component {
            id: textBody
            Item {
                Text {
                    anchors.fill: parent
                    anchors.margins: 15
                    anchors.bottomMargin: 12
                    text: card.bodyText
                    textFormat: Text.PlainText
                    color: PQColor.ink2
                    font.pixelSize: 13
                    font.family: card.monospace ? "monospace" : Application.font.family
                    lineHeightMode: Text.FixedHeight
                    lineHeight: 19
                    maximumLineCount: card.isFormatted ? 3 : 4
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignTop
                }
                Rectangle {
                    visible: card.isFormatted
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    anchors.leftMargin: 15
                    anchors.bottomMargin: 10
                    width: formattedMark.implicitWidth + 12
                    height: 18
                    radius: 5
                    color: PQColor.accentSoft12
                    Text {
                        id: formattedMark
                        anchors.centerIn: parent
                        text: qsTr("Formatted text")
                        color: PQColor.accent
                        font.pixelSize: 10
                        font.weight: Font.Medium
                    }
                }
            }
        }

        Component {
            id: imageBody
            Item {
                Rectangle {
                    anchors.fill: parent
                    radius: 15
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Qt.rgba(42 / 255, 51 / 255, 128 / 255, 1) }
                        GradientStop { position: 1; color: Qt.rgba(106 / 255, 63 / 255, 176 / 255, 1) }
                    }
                }
                Image {
                    anchors.fill: parent
                    source: card.fingerprint === "" ? "" : "image://thumbnail/" + card.fingerprint
                    asynchronous: true
                    fillMode: Image.PreserveAspectCrop
                    sourceSize.width: 512
                    cache: false
                }
                // Qt Quick cannot round a picture's corners: what lies outside the card's rounded top is
                // painted over in the grid's colour (the ring's inner edge is the card's outline), and
                // the outline is drawn again above it all.
                Rectangle {
                    x: -8
                    y: -8
                    width: parent.width + 16
                    height: parent.height + 16 + 30  // its lower corners fall outside the body
                    radius: 15 + 8
                    color: "transparent"
                    border.width: 8
                    border.color: PQColor.grid
                }
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 36
                    gradient: Gradient {
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.32) }
                    }
                    Row {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        anchors.bottomMargin: 9
                        spacing: 7
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: png.implicitWidth + 8
                            height: 15
                            radius: 4
                            color: Qt.rgba(1, 1, 1, 0.22)
                            Text {
                                id: png
                                anchors.centerIn: parent
                                text: "PNG"
                                color: "white"
                                font.pixelSize: 9
                                font.weight: Font.DemiBold
                            }
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 40
                            text: card.imageFilename
                            color: Qt.rgba(1, 1, 1, 0.92)
                            font.pixelSize: 11
                            elide: Text.ElideMiddle
                        }
                    }
                }
            }
        }

        Component {
            id: linkBody
            Column {
                padding: 15
                spacing: 8
                Row {
                    spacing: 8
                    Rectangle {
                        width: 26
                        height: 26
                        radius: 7
                        color: PQColor.favicon(card.host)
                        Text {
                            anchors.centerIn: parent
                            text: card.host.length > 0 ? card.host.charAt(0).toUpperCase() : ""
                            color: "white"
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: card.width - 30 - 34
                        text: card.host
                        color: PQColor.textSecondary2
                        font.pixelSize: 12
                        elide: Text.ElideRight
                    }
                }
                Text {
                    width: card.width - 30
                    text: card.linkTitle
                    color: PQColor.ink2
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                }
                Text {
                    width: card.width - 30
                    text: card.address
                    color: PQColor.textTertiary
                    font.pixelSize: 11
                    font.family: "monospace"
                    elide: Text.ElideRight
                }
            }
        }

        Component {
            id: colorBody
            Row {
                padding: 15
                spacing: 15
                Rectangle {
                    width: 58
                    height: 58
                    radius: 12
                    color: card.hexColor
                    border.width: 1
                    border.color: PQColor.border10
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3
                    Text {
                        text: card.hexColor
                        color: PQColor.ink2
                        font.pixelSize: 15
                        font.weight: Font.Medium
                        font.family: "monospace"
                    }
                    Text {
                        text: qsTr("Solid color")
                        color: PQColor.textTertiary
                        font.pixelSize: 12
                    }
                }
            }
        }
        // qmllint enable unqualified

        Rectangle {
            id: footer
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 1
            height: 44
            radius: 14
            color: PQColor.inset
            Rectangle {  // square upper corners: the line sits on them
                width: parent.width
                height: parent.radius
                color: PQColor.inset
            }
            Rectangle {
                width: parent.width
                height: 1
                color: PQColor.border06
            }
            PQSymbol {
                id: footerSymbol
                anchors.left: parent.left
                anchors.leftMargin: 13
                anchors.verticalCenter: parent.verticalCenter
                name: card.deviceSymbol
                size: 12
                tint: PQColor.textTertiary
            }
            Row {
                id: receiptMarks
                anchors.right: copyButton.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                // Kept here: a mark with its reason on hover.
                PQSymbol {
                    visible: card.notSentReason !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    name: "exclamationmark.circle"
                    size: 12
                    tint: PQColor.textSecondary
                    ToolTip.visible: notSentArea.containsMouse
                    ToolTip.text: card.notSentReason
                    MouseArea {
                        id: notSentArea
                        anchors.fill: parent
                        anchors.margins: -3
                        hoverEnabled: true
                        acceptedButtons: Qt.NoButton
                    }
                }
                Repeater {
                    model: card.receipts
                    delegate: Rectangle {
                        required property var modelData
                        width: 7
                        height: 7
                        radius: 3.5
                        // Sent and waiting: a ring; there: filled, green once on its clipboard.
                        color: modelData.state === "pending" ? "transparent"
                             : modelData.state === "clipboardUpdated" ? PQColor.success
                             : modelData.state === "delivered" ? PQColor.accent
                             : modelData.state === "failed" ? PQColor.danger : PQColor.textTertiary2
                        border.width: modelData.state === "pending" ? 1.5 : 0
                        border.color: PQColor.textTertiary
                        ToolTip.visible: markArea.containsMouse
                        ToolTip.text: modelData.name + ": " + modelData.label
                        MouseArea {
                            id: markArea
                            anchors.fill: parent
                            anchors.margins: -3
                            hoverEnabled: true
                            acceptedButtons: Qt.NoButton
                        }
                    }
                }
            }
            Text {
                anchors.left: footerSymbol.right
                anchors.leftMargin: 6
                anchors.right: receiptMarks.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: card.deviceName + " · " + card.relativeTime
                color: PQColor.textSecondary2
                font.pixelSize: 12
                elide: Text.ElideRight
            }
            AbstractButton {
                Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
                id: copyButton
                anchors.right: parent.right
                anchors.rightMargin: 9
                anchors.verticalCenter: parent.verticalCenter
                width: 27
                height: 27
                text: card.isCopied ? qsTr("Copied") : qsTr("Copy")
                focusPolicy: Qt.NoFocus
                onClicked: card.copyRequested()
                Accessible.name: text
                background: Rectangle {
                    radius: 8
                    color: card.isCopied ? Qt.rgba(PQColor.success.r, PQColor.success.g, PQColor.success.b, 0.14)
                                         : PQColor.accentSoft
                }
                contentItem: Item {
                    PQSymbol {
                        anchors.centerIn: parent
                        name: card.isCopied ? "checkmark" : "doc.on.doc"
                        size: 13
                        tint: card.isCopied ? PQColor.successText : PQColor.accent
                    }
                }
            }
        }

        AbstractButton {
            Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
            id: pinButton
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 9
            width: 27
            height: 27
            text: card.isPinned ? qsTr("Unpin") : qsTr("Pin")
            focusPolicy: Qt.NoFocus
            opacity: card.hovered || card.isPinned ? 1 : 0
            onClicked: card.pinRequested()
            Accessible.name: text
            background: Rectangle {
                radius: 8
                color: card.isPinned ? PQColor.accentSoft16 : PQColor.controlSearch
            }
            contentItem: Item {
                PQSymbol {
                    anchors.centerIn: parent
                    name: card.isPinned ? "pin.fill" : "pin"
                    size: 12
                    tint: card.isPinned ? PQColor.accent : PQColor.textTertiary2
                }
            }
        }
    }
}
