// SPDX-License-Identifier: GPL-3.0-or-later
// A filter chip of the toolbar: a symbol, a label and, for the pinned group, a count.
import QtQuick
import QtQuick.Controls
import Pastiq

AbstractButton {
    Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
    id: chip

    property string symbol
    property bool active: false
    property string badge
    property string accessibleName: text

    height: 30
    width: chipRow.implicitWidth + 22
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    // Checkable to assistive tools through the control's own state (they read that, not attached
    // values); a click does not toggle it, the model says which chip is in use.
    checkable: true
    checked: active
    onToggled: checked = Qt.binding(() => chip.active)

    background: Rectangle {
        radius: 9
        color: chip.active ? PQColor.accentSoft12 : chip.hovered ? PQColor.controlHover : "transparent"
        border.width: chip.visualFocus ? 2 : chip.active ? 0 : 1
        border.color: chip.visualFocus ? PQColor.accent : PQColor.border06
    }
    // The ids below make Qt Quick build this content at once rather than deferred; the deferral spares
    // a style's own content, which a template like AbstractButton lacks.
    contentItem: Item { // qmllint disable deferred-property-id
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 6
            PQSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: chip.symbol
                size: 12
                tint: chip.active ? PQColor.accent : PQColor.textSecondary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.text
                color: chip.active ? PQColor.accent : PQColor.textSecondary
                font.pixelSize: 13
                font.weight: Font.Medium
            }
            Rectangle {
                visible: chip.badge !== ""
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(18, badgeText.implicitWidth + 8)
                height: 16
                radius: 8
                color: chip.active ? Qt.rgba(PQColor.accent.r, PQColor.accent.g, PQColor.accent.b, 0.7) : PQColor.controlPill
                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: chip.badge
                    color: chip.active ? "white" : PQColor.textTertiary
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
