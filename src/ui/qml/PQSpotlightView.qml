// SPDX-License-Identifier: GPL-3.0-or-later
// The quick-search overlay: search bar, type tabs, the results beside the selected clip's details,
// and the footer with the keys. It follows the window's appearance; its tints are its own, made for a
// floating panel over any application.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pastiq

Window {
    id: panel

    required property SpotlightController controller

    readonly property bool dark: PQColor.dark
    // The body and its ink: near-black with white ink, or near-white with black ink.
    readonly property color base: dark ? Qt.rgba(16 / 255, 16 / 255, 21 / 255, 1) : Qt.rgba(250 / 255, 250 / 255, 252 / 255, 1)
    readonly property real inkLevel: dark ? 1 : 0
    readonly property color ink: dark ? "white" : PQColor.ink
    readonly property color textSecondary: Qt.rgba(inkLevel, inkLevel, inkLevel, dark ? 0.55 : 0.6)
    readonly property color textTertiary: Qt.rgba(inkLevel, inkLevel, inkLevel, dark ? 0.34 : 0.42)
    readonly property color accent: PQColor.accent
    readonly property color rowSelected: Qt.rgba(inkLevel, inkLevel, inkLevel, 0.07)
    readonly property color fill: Qt.rgba(inkLevel, inkLevel, inkLevel, 0.05)
    readonly property color hairline: Qt.rgba(0, 0, 0, dark ? 0.32 : 0.08)
    readonly property color border: Qt.rgba(0, 0, 0, dark ? 0.55 : 0.14)
    readonly property color chip: Qt.rgba(inkLevel, inkLevel, inkLevel, 0.08)

    width: 720
    height: 496
    title: qsTr("Quick search")
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    // Translucent only where a compositor draws it so; an opaque body elsewhere.
    color: controller.translucent ? "transparent" : base

    onVisibleChanged: if (visible) search.forceActiveFocus()

    component KeyCap: Rectangle {
        property string text
        implicitWidth: Math.max(20, capText.implicitWidth + 10)
        implicitHeight: 20
        radius: 5
        color: panel.chip
        Accessible.ignored: true
        Text {
            id: capText
            anchors.centerIn: parent
            text: parent.text
            color: panel.textSecondary
            font.pixelSize: 11
            font.weight: Font.Medium
        }
    }

    Rectangle {
        id: body
        anchors.fill: parent
        radius: panel.controller.translucent ? 20 : 0
        color: panel.controller.translucent ? Qt.rgba(panel.base.r, panel.base.g, panel.base.b, 0.92) : panel.base
        border.width: 1
        border.color: panel.border
        clip: true

        // Search bar.
        Item {
            id: searchBar
            anchors.left: parent.left
            anchors.right: parent.right
            height: 64
            PQLogoTile {
                id: logo
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                size: 30
                corner: 9
                glyph: 16
            }
            TextField {
                id: search
                anchors.left: logo.right
                anchors.leftMargin: 12
                anchors.right: caps.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                background: null
                color: panel.ink
                placeholderText: qsTr("Search your clipboard across every computer…")
                placeholderTextColor: panel.textTertiary
                font.pixelSize: 19
                text: panel.controller.query
                onTextEdited: panel.controller.query = text
                Accessible.name: qsTr("Search your clipboard")
            }
            Row {
                id: caps
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Repeater {
                    model: panel.controller.shortcutCaps
                    KeyCap { required property string modelData; text: modelData }
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: panel.hairline }
        }

        // Type tabs with their counts.
        Item {
            id: tabsBand
            anchors.top: searchBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: 46
            Row {
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Repeater {
                    model: panel.controller.tabs
                    AbstractButton {
                        Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
                        id: tab
                        required property var modelData
                        readonly property bool active: panel.controller.typeFilter === modelData.filter
                        implicitWidth: tabRow.implicitWidth + 20
                        implicitHeight: 28
                        focusPolicy: Qt.TabFocus
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: panel.controller.typeFilter = modelData.filter
                        Accessible.role: Accessible.PageTab
                        Accessible.name: modelData.label + " " + modelData.count
                        Accessible.selected: active
                        background: Rectangle {
                            radius: 8
                            color: tab.active ? Qt.rgba(panel.accent.r, panel.accent.g, panel.accent.b, 0.16)
                                              : panel.fill
                            border.width: tab.visualFocus ? 2 : 0
                            border.color: panel.accent
                        }
                        // The ids below make Qt Quick build this content at once rather than deferred; the
                        // deferral spares a style's own content, which a template like AbstractButton lacks.
                        contentItem: Item { // qmllint disable deferred-property-id
                            Row {
                                id: tabRow
                                anchors.centerIn: parent
                                spacing: 6
                                Text {
                                    text: tab.modelData.label
                                    color: tab.active ? panel.accent : panel.textSecondary
                                    font.pixelSize: 12
                                    font.weight: Font.Medium
                                }
                                Text {
                                    text: tab.modelData.count
                                    color: tab.active ? Qt.rgba(panel.accent.r, panel.accent.g, panel.accent.b, 0.8)
                                                      : panel.textTertiary
                                    font.pixelSize: 11
                                    font.weight: Font.Medium
                                }
                            }
                        }
                    }
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: panel.hairline }
        }

        // Results and the selected clip.
        Item {
            id: content
            anchors.top: tabsBand.bottom
            anchors.bottom: footer.top
            anchors.left: parent.left
            anchors.right: parent.right

            Column {
                anchors.centerIn: parent
                visible: panel.controller.resultCount === 0
                spacing: 10
                PQSymbol {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "magnifyingglass"
                    size: 30
                    tint: panel.textTertiary
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: panel.controller.emptyText
                    color: panel.textSecondary
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            ListView {
                id: list
                objectName: "spotlightResults"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.right: detail.left
                anchors.margins: 8
                visible: panel.controller.resultCount > 0
                clip: true
                spacing: 2
                model: panel.controller.results
                currentIndex: panel.controller.selectedIndex
                highlightFollowsCurrentItem: false
                onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Center)
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Results")
                ScrollBar.vertical: ScrollBar {}
                delegate: AbstractButton {
                    Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
                    id: row
                    required property int index
                    required property string kind
                    required property string title
                    required property string subtitle
                    required property string hexColor
                    required property string fingerprint
                    required property bool monospace
                    readonly property bool selected: index === panel.controller.selectedIndex
                    width: ListView.view.width
                    height: 50
                    focusPolicy: Qt.NoFocus
                    onClicked: panel.controller.selectedIndex = index
                    Accessible.role: Accessible.ListItem
                    Accessible.name: title
                    Accessible.description: subtitle
                    Accessible.selected: selected
                    background: Rectangle {
                        radius: 11
                        color: row.selected ? panel.rowSelected : "transparent"
                        border.width: row.selected ? 1 : 0
                        border.color: Qt.rgba(panel.accent.r, panel.accent.g, panel.accent.b, 0.5)
                    }
                    // The ids below make Qt Quick build this content at once rather than deferred; the
                    // deferral spares a style's own content, which a template like AbstractButton lacks.
                    contentItem: Item { // qmllint disable deferred-property-id
                        Item {
                            id: icon
                            x: 11
                            anchors.verticalCenter: parent.verticalCenter
                            width: 30
                            height: 30
                            PQSymbol {
                                anchors.centerIn: parent
                                visible: row.kind === "text" || row.kind === "link"
                                name: row.kind === "link" ? "link" : "text.alignleft"
                                size: 16
                                tint: panel.accent
                            }
                            Rectangle {
                                anchors.fill: parent
                                visible: row.kind === "color"
                                radius: 7
                                color: row.hexColor
                            }
                            Rectangle {
                                anchors.fill: parent
                                visible: row.kind === "image"
                                radius: 7
                                color: panel.fill
                                Image {
                                    anchors.fill: parent
                                    source: row.kind === "image" && row.fingerprint !== "" ? "image://thumbnail/" + row.fingerprint : ""
                                    sourceSize.width: 60
                                    asynchronous: true
                                    cache: false
                                    fillMode: Image.PreserveAspectCrop
                                }
                            }
                        }
                        Column {
                            anchors.left: icon.right
                            anchors.leftMargin: 12
                            anchors.right: returnCap.left
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            Text {
                                width: parent.width
                                text: row.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: panel.ink
                                font.pixelSize: 14
                                font.family: row.monospace ? "monospace" : Application.font.family
                                font.weight: row.monospace ? Font.Normal : Font.Medium
                            }
                            Text {
                                width: parent.width
                                text: row.subtitle
                                elide: Text.ElideRight
                                color: panel.textTertiary
                                font.pixelSize: 12
                            }
                        }
                        KeyCap {
                            id: returnCap
                            anchors.right: parent.right
                            anchors.rightMargin: 11
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.selected
                            text: "↵"
                        }
                    }
                }
            }

            // The selected clip.
            Rectangle {
                id: detail
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                width: panel.controller.resultCount > 0 ? 286 : 0
                visible: width > 0
                color: "transparent"
                readonly property var item: panel.controller.selectedItem
                Rectangle { width: 1; height: parent.height; color: panel.hairline }
                Flickable {
                    id: detailScroll
                    anchors.fill: parent
                    anchors.margins: 16
                    contentHeight: detailColumn.implicitHeight
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    // More computers than fit scroll, and say so.
                    ScrollBar.vertical: ScrollBar {
                        policy: detailScroll.contentHeight > detailScroll.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                    }
                    Column {
                        id: detailColumn
                        width: parent.width - 8
                        spacing: 12
                        Rectangle {
                            width: parent.width
                            // Smaller beside several computers, so two fit under it.
                            height: panel.controller.sendTargets.length > 1 ? 64 : 96
                            radius: 10
                            color: detail.item.cardKind === "color" ? detail.item.hexColor : panel.fill
                            clip: true
                            Text {
                                anchors.centerIn: parent
                                visible: detail.item.cardKind === "color"
                                text: detail.item.hexColor === undefined ? "" : detail.item.hexColor
                                color: detail.item.whiteInk ? "white" : "black"
                                font.pixelSize: 15
                                font.weight: Font.DemiBold
                            }
                            Image {
                                anchors.fill: parent
                                anchors.margins: 6
                                visible: detail.item.cardKind === "image"
                                source: detail.item.cardKind === "image" ? "image://thumbnail/" + detail.item.fingerprint : ""
                                asynchronous: true
                                cache: false
                                fillMode: Image.PreserveAspectFit
                            }
                            // A longer text scrolls inside the preview.
                            Flickable {
                                id: previewScroll
                                anchors.fill: parent
                                anchors.margins: 10
                                visible: detail.item.cardKind === "text" || detail.item.cardKind === "link"
                                contentHeight: previewText.implicitHeight
                                interactive: contentHeight > height
                                boundsBehavior: Flickable.StopAtBounds
                                clip: true
                                Text {
                                    id: previewText
                                    width: previewScroll.width
                                    text: detail.item.cardKind === "link" ? detail.item.linkTitle + "\n" + detail.item.address
                                          : (detail.item.text === undefined ? "" : detail.item.text.substring(0, 2000))
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap  // at words; a long address anywhere
                                    color: panel.ink
                                    font.pixelSize: 13
                                    font.family: detail.item.cardKind === "text" ? "monospace" : Application.font.family
                                    onTextChanged: previewScroll.contentY = 0  // each clip from its top
                                }
                            }
                        }
                        Repeater {
                            model: [[qsTr("From"), detail.item.senderName],
                                    [qsTr("Captured"), panel.controller.relativeTime(detail.item.date)],
                                    [detail.item.extraLabel, detail.item.extraValue]]
                            Item {
                                required property var modelData
                                width: detailColumn.width
                                height: 18
                                visible: modelData[0] !== undefined && modelData[0] !== ""
                                Text { text: parent.modelData[0] === undefined ? "" : parent.modelData[0]; color: panel.textTertiary; font.pixelSize: 12 }
                                Text {
                                    anchors.right: parent.right
                                    text: parent.modelData[1] === undefined ? "" : parent.modelData[1]
                                    color: panel.textSecondary
                                    font.pixelSize: 12
                                }
                            }
                        }
                        AbstractButton {
                            Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
                            width: parent.width
                            height: 36
                            focusPolicy: Qt.NoFocus
                            onClicked: panel.controller.copyRow(panel.controller.selectedIndex)
                            Accessible.role: Accessible.Button
                            Accessible.name: qsTr("Copy to clipboard")
                            background: Rectangle { radius: 9; color: panel.accent }
                            contentItem: Item {
                                Row {
                                    anchors.centerIn: parent
                                    spacing: 7
                                    PQSymbol { anchors.verticalCenter: parent.verticalCenter; name: "doc.on.doc"; size: 13; tint: "white" }
                                    Text { text: qsTr("Copy to clipboard"); color: "white"; font.pixelSize: 13; font.weight: Font.DemiBold }
                                }
                                KeyCap { anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter; text: "↵" }
                            }
                        }
                        // The computers close together, so two fit below the clip.
                        Column {
                            width: detailColumn.width
                            spacing: 5
                            visible: panel.controller.sendTargets.length > 0
                            Text {
                                text: qsTr("SEND TO DEVICE")
                                color: panel.textTertiary
                                font.pixelSize: 10
                                font.weight: Font.DemiBold
                            }
                            Repeater {
                                model: panel.controller.sendTargets
                                AbstractButton {
                                    Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
                                    id: target
                                    required property var modelData
                                    width: detailColumn.width
                                    height: 30
                                    focusPolicy: Qt.TabFocus
                                    Keys.onReturnPressed: clicked()
                                    Keys.onEnterPressed: clicked()
                                    // Every trusted computer is listed; one that is away cannot take it now.
                                    enabled: modelData.connected
                                    onClicked: panel.controller.sendSelected(modelData.id)
                                    Accessible.role: Accessible.Button
                                    Accessible.name: qsTr("Send to %1").arg(modelData.name)
                                    background: Rectangle {
                                        radius: 8
                                        color: target.hovered ? panel.rowSelected : panel.fill
                                        border.width: target.visualFocus ? 2 : 0
                                        border.color: panel.accent
                                    }
                                    // The ids below make Qt Quick build this content at once rather than deferred; the
                                    // deferral spares a style's own content, which a template like AbstractButton lacks.
                                    contentItem: Item { // qmllint disable deferred-property-id
                                        PQSymbol {
                                            id: targetSymbol
                                            x: 10
                                            anchors.verticalCenter: parent.verticalCenter
                                            name: target.modelData.symbol
                                            size: 14
                                            tint: target.modelData.connected ? panel.textSecondary : panel.textTertiary
                                        }
                                        Text {
                                            anchors.left: targetSymbol.right
                                            anchors.leftMargin: 8
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: target.modelData.name
                                            color: target.modelData.connected ? panel.ink : panel.textTertiary
                                            font.pixelSize: 13
                                        }
                                        Text {
                                            anchors.right: parent.right
                                            anchors.rightMargin: 10
                                            anchors.verticalCenter: parent.verticalCenter
                                            visible: !target.modelData.connected
                                            text: qsTr("away")
                                            color: panel.textTertiary
                                            font.pixelSize: 11
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        // The keys, and how many results.
        Item {
            id: footer
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: 42
            Rectangle { width: parent.width; height: 1; color: panel.hairline }
            Row {
                anchors.left: parent.left
                anchors.leftMargin: 18
                anchors.verticalCenter: parent.verticalCenter
                spacing: 14
                Repeater {
                    model: [[["↑", "↓"], qsTr("navigate")], [["↵"], qsTr("copy")], [["Shift", "↵"], qsTr("paste")],
                            [["Ctrl", "1-9"], qsTr("quick copy")], [["esc"], qsTr("close")]]
                    Row {
                        required property var modelData
                        spacing: 4
                        Repeater {
                            model: parent.modelData[0]
                            KeyCap { required property string modelData; text: modelData }
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            leftPadding: 2
                            text: parent.modelData[1]
                            color: panel.textTertiary
                            font.pixelSize: 12
                        }
                    }
                }
            }
            Text {
                anchors.right: parent.right
                anchors.rightMargin: 18
                anchors.verticalCenter: parent.verticalCenter
                text: panel.controller.resultCountText
                color: panel.textTertiary
                font.pixelSize: 12
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
