// SPDX-License-Identifier: GPL-3.0-or-later
// A menu of actions opened at a point (a right click, the Menu key or Shift+F10): entries of
// {action, text}, a separator where the action is empty, the one whose action is "delete" or
// "block" in the danger colour. The one it is about is named by id when it opens, so a card or row
// that moves meanwhile is still the one acted on.
pragma ComponentBehavior: Bound
import QtQuick
import QtQml.Models
import QtQuick.Controls
import Pastiq

Menu {
    id: menu

    property string subjectID: ""
    property var entries: []
    signal chosen(string subjectID, string action)

    function openFor(id, list, x, y) {
        subjectID = id
        entries = list
        if (entries.length > 0)
            popup(x, y)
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
            readonly property bool danger: modelData.action === "delete" || modelData.action === "block"
            text: modelData.text
            enabled: !separator
            height: separator ? 9 : 30
            onTriggered: menu.chosen(menu.subjectID, entry.modelData.action)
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
