// SPDX-License-Identifier: GPL-3.0-or-later
// The window's content: title bar, device sidebar, the search and filter toolbar over the grid of
// clip cards, and the detail panel of the selected clip.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pastiq

Item {
    id: root

    required property Window window
    required property MainWindowModel model
    required property ClipListModel clips
    // Narrow windows (a laptop screen, a large scale factor): the sidebar shrinks to icons, and the
    // panel is laid over the grid unless the grid and its toolbars still fit beside it.
    readonly property bool compactSidebar: width < 1000
    readonly property real toolbarWidth: typeChips.implicitWidth + pinChips.implicitWidth + 18 * 2 + 12
    readonly property bool panelDocks: width - sidebar.width - detail.width >= Math.max(toolbarWidth, 232 + 36)
    // Relative times age while the window shows; nothing ticks while it is closed.
    Binding {
        target: root.model
        property: "windowShown"
        value: root.window.visible
    }

    Shortcut {
        sequence: StandardKey.Find // qmllint disable unqualified
        onActivated: search.forceActiveFocus()
    }

    PQTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        window: root.window
        syncSummary: root.model.syncSummary
        onSettingsRequested: root.model.openSettings()
    }

    PQSidebar {
        id: sidebar
        anchors.top: titleBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        devices: root.model.sidebarDevices
        selectedDeviceID: root.model.deviceFilter
        syncShort: root.model.syncShort
        compact: root.compactSidebar
        onSelect: id => root.model.selectDevice(id)
        onToggle: id => root.model.toggleDeviceSync(id)
        onAddComputer: root.model.openAddComputer()
        onMenuRequested: (id, item, x, y) => {
            const at = item.mapToItem(root, x, y)
            computerMenu.openFor(id, root.model.computerMenu(id), at.x, at.y)
        }
    }

    Rectangle {
        id: mainColumn
        anchors.top: titleBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: sidebar.right
        anchors.right: detail.visible && root.panelDocks ? detail.left : parent.right
        color: PQColor.grid

        // Toolbar row 1: search, count, sort.
        Rectangle {
            id: toolbar1
            width: parent.width
            height: 56
            color: PQColor.surface
            Rectangle {
                id: searchBox
                anchors.left: parent.left
                anchors.leftMargin: 18
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(420, parent.width - 260)
                height: 34
                radius: 10
                color: PQColor.controlSearch
                border.width: search.activeFocus ? 2 : 1
                border.color: search.activeFocus ? PQColor.accent : PQColor.border06
                PQSymbol {
                    id: glass
                    anchors.left: parent.left
                    anchors.leftMargin: 11
                    anchors.verticalCenter: parent.verticalCenter
                    name: "magnifyingglass"
                    size: 14
                    tint: PQColor.textTertiary
                }
                TextField {
                    id: search
                    anchors.left: glass.right
                    anchors.leftMargin: 6
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    placeholderText: qsTr("Search clips, links, text…")
                    placeholderTextColor: PQColor.textTertiary
                    color: PQColor.ink
                    font.pixelSize: 13
                    background: null
                    text: root.model.query
                    onTextEdited: root.model.query = text
                    Accessible.name: qsTr("Search clips")
                    // Down from the search lands on a card, so the keys have one to act on at once.
                    Keys.onDownPressed: {
                        grid.forceActiveFocus()
                        if (grid.currentIndex < 0 && grid.count > 0)
                            grid.currentIndex = 0
                    }
                }
            }
            Text {
                anchors.left: searchBox.right
                anchors.leftMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                text: root.model.countLabel
                color: PQColor.textTertiary
                font.pixelSize: 13
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            AbstractButton {
                Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
                id: sortButton
                anchors.right: parent.right
                anchors.rightMargin: 18
                anchors.verticalCenter: parent.verticalCenter
                height: 32
                width: sortRow.implicitWidth + 22
                text: qsTr("Sort: %1").arg(root.model.sortLabel)
                onClicked: root.model.sortOpen = !root.model.sortOpen
                Accessible.name: text
                background: Rectangle {
                    radius: 9
                    color: sortButton.hovered || root.model.sortOpen ? PQColor.controlHover : PQColor.controlPill
                    border.width: sortButton.visualFocus ? 2 : 1
                    border.color: sortButton.visualFocus ? PQColor.accent : PQColor.border06
                }
                // The id below makes Qt Quick build this content at once rather than deferred; the
                // deferral spares a style's own content, which a template like AbstractButton lacks.
                contentItem: Item { // qmllint disable deferred-property-id
                    Row {
                        id: sortRow
                        anchors.centerIn: parent
                        spacing: 6
                        PQSymbol { anchors.verticalCenter: parent.verticalCenter; name: "arrow.up.arrow.down"; size: 12; tint: PQColor.textSecondary }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.model.sortLabel
                            color: PQColor.textSecondary
                            font.pixelSize: 13
                            font.weight: Font.Medium
                        }
                    }
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: PQColor.border06 }
        }

        // Toolbar row 2: type chips, then the All and Pinned groups.
        Rectangle {
            id: toolbar2
            anchors.top: toolbar1.bottom
            width: parent.width
            height: 52
            color: PQColor.surface
            Row {
                id: typeChips
                anchors.left: parent.left
                anchors.leftMargin: 18
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Repeater {
                    model: [["all", "square.grid.2x2", qsTr("All")], ["text", "text.alignleft", qsTr("Text")],
                            ["image", "photo", qsTr("Images")], ["link", "link", qsTr("Links")],
                            ["color", "paintpalette", qsTr("Colors")]]
                    delegate: PQChip {
                        required property var modelData
                        symbol: modelData[1]
                        text: modelData[2]
                        active: root.model.typeFilter === modelData[0]
                        onClicked: root.model.typeFilter = modelData[0]
                    }
                }
            }
            Row {
                id: pinChips
                anchors.right: parent.right
                anchors.rightMargin: 18
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                PQChip {
                    symbol: "square.stack.3d.up"
                    text: qsTr("All")
                    accessibleName: qsTr("All clips")
                    active: !root.model.pinnedOnly
                    onClicked: root.model.pinnedOnly = false
                }
                PQChip {
                    symbol: "pin"
                    text: qsTr("Pinned")
                    badge: String(root.model.pinnedCount)
                    active: root.model.pinnedOnly
                    onClicked: root.model.pinnedOnly = true
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: PQColor.border06 }
        }

        GridView {
            id: grid
            objectName: "clipGrid"
            anchors.top: toolbar2.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true
            visible: count > 0
            leftMargin: 18
            rightMargin: 4
            topMargin: 18
            bottomMargin: 18
            readonly property int columns: Math.max(1, Math.floor((width - 36 + 14) / (232 + 14)))
            cellWidth: Math.floor((width - 36 + 14) / columns)
            cellHeight: 172 + 14
            model: root.clips
            keyNavigationEnabled: true
            focus: true
            activeFocusOnTab: true
            currentIndex: -1
            boundsBehavior: Flickable.StopAtBounds
            // Clear of the window's resize edge when the grid reaches the window's right side.
            ScrollBar.vertical: ScrollBar {
                parent: grid.parent
                anchors.top: grid.top
                anchors.bottom: grid.bottom
                anchors.right: grid.right
                anchors.rightMargin: detail.visible && root.panelDocks ? 0 : 6
            }
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Clips")
            // The clip the keys act on: the one open in the panel, else the current card. Each is
            // named by its id, never by a place in the grid that a moving clip can take over.
            property string currentID: ""
            // The second click of a double click on a copy button lands where the copied clip was,
            // which by then holds the card of another: it is not a copy of that one.
            property double lastCardCopyAt: 0
            property string lastCardCopyID: ""
            function copyFromCard(id) {
                const now = Date.now()
                if (id !== lastCardCopyID && now - lastCardCopyAt < Application.styleHints.mouseDoubleClickInterval) {
                    return
                }
                lastCardCopyAt = now
                lastCardCopyID = id
                root.model.copy(id)
            }
            readonly property string actedOn: root.model.selectedID !== "" ? root.model.selectedID : currentID
            onCurrentIndexChanged: if (currentItem) currentID = currentItem.itemID // qmllint disable type
            Connections {
                target: root.clips
                // A new order keeps the current card where its clip went.
                function onModelReset() {
                    grid.currentIndex = grid.currentID === "" ? -1 : root.clips.rowOf(grid.currentID)
                }
            }
            Keys.onReturnPressed: if (currentItem) root.model.selectedID = currentItem.itemID // qmllint disable type
            Keys.onEnterPressed: if (currentItem) root.model.selectedID = currentItem.itemID // qmllint disable type
            Keys.onDeletePressed: if (actedOn !== "") root.model.deleteClip(actedOn)
            // Cards a page holds: the rows that fit, at least one.
            readonly property int pageStep: columns * Math.max(1, Math.floor(height / cellHeight))
            function moveTo(index) {
                if (count === 0)
                    return
                currentIndex = Math.max(0, Math.min(count - 1, index))
                positionViewAtIndex(currentIndex, GridView.Contain)
            }
            Keys.onPressed: event => {
                if (event.matches(StandardKey.Copy) && actedOn !== "") { // qmllint disable unqualified
                    root.model.copy(actedOn)
                } else if (event.key === Qt.Key_Home) {
                    moveTo(0)
                } else if (event.key === Qt.Key_End) {
                    moveTo(count - 1)
                } else if (event.key === Qt.Key_PageDown) {
                    moveTo(Math.max(currentIndex, 0) + pageStep)
                } else if (event.key === Qt.Key_PageUp) {
                    moveTo(currentIndex - pageStep)
                } else if ((event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)))
                           && currentItem) {
                    const at = currentItem.mapToItem(root, currentItem.width / 2, currentItem.height / 2)
                    clipMenu.openAt(currentItem.itemID, at.x, at.y) // qmllint disable type
                } else {
                    return
                }
                event.accepted = true
            }

            // A focus scope, so the card in the current cell is the one with the keyboard. The grid's
            // current item is one of these, whose properties the linter cannot know of a plain Item
            // (and an `as` to an inline component yields null in Qt 6.4): its itemID is read unchecked.
            delegate: FocusScope {
                id: cell
                required property int index
                required property string itemID
                required property string fingerprint
                required property string cardKind
                required property string bodyText
                required property bool monospace
                required property string host
                required property string linkTitle
                required property string address
                required property string hexColor
                required property string imageFilename
                required property string deviceName
                required property string deviceSymbol
                required property double date
                required property bool isPinned
                required property var receipts
                required property string notSentReason
                required property bool isFormatted
                width: grid.cellWidth
                height: grid.cellHeight
                PQClipCard {
                    id: cellCard
                    width: cell.width - 14
                    itemID: cell.itemID
                    fingerprint: cell.fingerprint
                    cardKind: cell.cardKind
                    bodyText: cell.bodyText
                    monospace: cell.monospace
                    host: cell.host
                    linkTitle: cell.linkTitle
                    address: cell.address
                    hexColor: cell.hexColor
                    imageFilename: cell.imageFilename
                    deviceName: cell.deviceName
                    deviceSymbol: cell.deviceSymbol
                    relativeTime: { root.model.timeTick; return root.model.relativeTime(cell.date) }
                    isPinned: cell.isPinned
                    receipts: cell.receipts
                    notSentReason: cell.notSentReason
                    isFormatted: cell.isFormatted
                    isSelected: root.model.selectedID === cell.itemID
                    isCopied: root.model.copiedID === cell.itemID
                    focus: true
                    showsFocus: cell.GridView.isCurrentItem && grid.activeFocus
                    onOpen: {
                        grid.currentIndex = cell.index
                        root.model.selectedID = cell.itemID
                    }
                    onCopyRequested: grid.copyFromCard(cell.itemID)
                    onPinRequested: root.model.togglePin(cell.itemID)
                    onDragRequested: root.model.clipActions.drag(cell.itemID, cellCard)
                    onMenuRequested: (x, y) => {
                        grid.currentIndex = cell.index
                        grid.forceActiveFocus()
                        const at = cellCard.mapToItem(root, x, y)
                        clipMenu.openAt(cell.itemID, at.x, at.y)
                    }
                }
            }
        }

        // Nothing to show.
        Column {
            anchors.centerIn: grid
            visible: grid.count === 0
            spacing: 8
            PQSymbol {
                anchors.horizontalCenter: parent.horizontalCenter
                name: root.model.emptySymbol
                size: 30
                tint: PQColor.textTertiary2
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.model.emptyTitle
                color: PQColor.ink
                font.pixelSize: 15
                font.weight: Font.DemiBold
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.model.emptyText
                color: PQColor.textTertiary
                font.pixelSize: 13
            }
        }

        // While the sort popover is open, a tap anywhere over the grid closes it.
        MouseArea {
            anchors.fill: grid
            visible: root.model.sortOpen
            onClicked: root.model.sortOpen = false
        }

        Rectangle {
            id: sortPopover
            visible: root.model.sortOpen
            anchors.right: parent.right
            anchors.rightMargin: 18
            y: toolbar1.height / 2 + 16 + 46 - 16
            width: 172
            height: sortColumn.implicitHeight + 16
            radius: 12
            color: PQColor.surface
            border.width: 1
            border.color: PQColor.border10
            Accessible.role: Accessible.PopupMenu
            Accessible.name: qsTr("Sort by")
            Column {
                id: sortColumn
                x: 8
                y: 8
                width: parent.width - 16
                Text {
                    leftPadding: 8
                    topPadding: 4
                    bottomPadding: 6
                    text: qsTr("SORT BY")
                    color: PQColor.textTertiary
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                }
                Repeater {
                    model: [["recent", qsTr("Recent")], ["oldest", qsTr("Oldest")], ["device", qsTr("Device")], ["type", qsTr("Type")]]
                    delegate: AbstractButton {
                        Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
                        id: sortRowButton
                        required property var modelData
                        width: sortColumn.width
                        height: 30
                        text: modelData[1]
                        onClicked: root.model.sort = modelData[0]
                        Accessible.role: Accessible.MenuItem
                        Accessible.name: text
                        Accessible.checked: root.model.sort === modelData[0]
                        background: Rectangle {
                            radius: 7
                            color: sortRowButton.hovered ? PQColor.controlHover : "transparent"
                        }
                        contentItem: Item {
                            Text {
                                anchors.left: parent.left
                                anchors.leftMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                text: sortRowButton.text
                                color: PQColor.ink
                                font.pixelSize: 13
                            }
                            PQSymbol {
                                anchors.right: parent.right
                                anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                visible: root.model.sort === sortRowButton.modelData[0]
                                name: "checkmark"
                                size: 12
                                tint: PQColor.accent
                            }
                        }
                    }
                }
            }
        }
    }

    // Over the grid, the panel casts a shadow on it.
    Rectangle {
        visible: detail.visible && !root.panelDocks
        anchors.top: detail.top
        anchors.bottom: detail.bottom
        anchors.right: detail.left
        width: 14
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.12) }
        }
    }

    PQActionMenu {
        id: clipMenu
        objectName: "clipMenu"
        function openAt(id, x, y) {
            openFor(id, root.model.clipActions.menu(id), x, y)
        }
        onChosen: (id, action) => {
            if (action === "copy")
                root.model.copy(id)
            else if (action === "paste")
                root.model.clipActions.paste(id)
            else if (action === "pin")
                root.model.togglePin(id)
            else if (action === "openLink")
                root.model.clipActions.openLink(id)
            else if (action === "saveImage")
                root.model.clipActions.saveImage(id)
            else if (action === "showInFolder")
                root.model.showInFolder(id, 0)
            else if (action === "delete")
                root.model.deleteClip(id)
        }
    }
    PQActionMenu {
        id: computerMenu
        objectName: "computerMenu"
        onChosen: (id, action) => root.model.computerAction(id, action)
    }

    PQDetailPanel {
        id: detail
        objectName: "detailPanel"
        anchors.top: titleBar.bottom
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        visible: root.model.selectedID !== ""
        item: root.model.selectedItem
        sendTargets: root.model.sendTargets
        relativeTime: { root.model.timeTick; return visible ? root.model.relativeTime(detail.item.date) : "" }
        timeTick: root.model.timeTick
        relativeTimeOf: date => root.model.relativeTime(date)
        onClose: root.model.selectedID = ""
        onCopyRequested: root.model.copy(root.model.selectedID)
        onCopyPlainRequested: root.model.copyAsPlainText(root.model.selectedID)
        onPinRequested: root.model.togglePin(root.model.selectedID)
        onDeleteRequested: root.model.deleteClip(root.model.selectedID)
        onSendRequested: id => root.model.send(root.model.selectedID, id)
        onShowInFolderRequested: file => root.model.showInFolder(root.model.selectedID, file)
    }
}
