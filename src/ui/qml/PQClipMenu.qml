// SPDX-License-Identifier: GPL-3.0-or-later
// A card's menu (right click, the Menu key or Shift+F10): what can be done with that clip, named by
// its id when the menu opens, so a clip that moves meanwhile is still the one acted on.
import QtQuick
import QtQml.Models
import QtQuick.Controls
import Pastiq

Menu {
    id: menu

    required property QtObject model
    property string itemID: ""
    property var entries: []

    function openFor(id, x, y) {
        itemID = id
        entries = model.clipActions.menu(id)
        if (entries.length === 0)
            return
        popup(x, y)
    }

    function run(action) {
        const id = menu.itemID
        if (action === "copy")
            menu.model.copy(id)
        else if (action === "paste")
            menu.model.clipActions.paste(id)
        else if (action === "pin")
            menu.model.togglePin(id)
        else if (action === "openLink")
            menu.model.clipActions.openLink(id)
        else if (action === "saveImage")
            menu.model.clipActions.saveImage(id)
        else if (action === "showInFolder")
            menu.model.showInFolder(id, 0)
        else if (action === "delete")
            menu.model.deleteClip(id)
    }

    padding: 6
    background: Rectangle {
        implicitWidth: 236
        radius: 12
        color: PQColor.surface
        border.width: 1
        border.color: PQColor.border10
    }

    Instantiator {
        model: menu.entries
        delegate: MenuItem {
            id: entry
            required property var modelData
            readonly property bool separator: modelData.action === ""
            readonly property bool danger: modelData.action === "delete"
            text: modelData.text
            enabled: !separator
            height: separator ? 9 : 30
            onTriggered: menu.run(modelData.action)
            Accessible.role: separator ? Accessible.Separator : Accessible.MenuItem
            Accessible.name: text
            background: Rectangle {
                radius: 7
                color: entry.highlighted && !entry.separator
                       ? (entry.danger ? PQColor.dangerSoft : PQColor.controlHover) : "transparent"
                Rectangle {
                    visible: entry.separator
                    anchors.verticalCenter: parent.verticalCenter
                    x: 8
                    width: parent.width - 16
                    height: 1
                    color: PQColor.border06
                }
            }
            contentItem: Text {
                visible: !entry.separator
                leftPadding: 8
                text: entry.text
                color: entry.danger ? PQColor.danger : PQColor.ink
                font.pixelSize: 13
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }
        onObjectAdded: (index, object) => menu.insertItem(index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
}
