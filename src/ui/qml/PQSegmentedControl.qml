// SPDX-License-Identifier: GPL-3.0-or-later
// A row of choices, one selected: each a radio button to assistive tools.
pragma ComponentBehavior: Bound
import QtQuick
import Pastiq

Rectangle {
    id: control

    property var options: []
    property string selection
    property string name
    signal choose(string value)

    width: segments.implicitWidth + 4
    height: segments.implicitHeight + 4
    radius: 9
    color: PQColor.controlTrack
    Accessible.role: Accessible.Grouping
    Accessible.name: name

    Row {
        id: segments
        x: 2
        y: 2
        spacing: 2
        Repeater {
            model: control.options
            // Not a Controls button: those keep the button role whatever we say.
            delegate: Rectangle {
                id: segment
                required property var modelData
                readonly property bool selected: modelData.value === control.selection
                function choose() { control.choose(segment.modelData.value) }
                width: label.implicitWidth + 22
                height: label.implicitHeight + 10
                radius: 7
                color: selected ? "white" : "transparent"
                border.width: activeFocus ? 2 : (selected ? 1 : 0)
                border.color: activeFocus ? PQColor.accent : Qt.rgba(20 / 255, 30 / 255, 60 / 255, 0.14)
                activeFocusOnTab: true
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.label
                Accessible.checkable: true
                Accessible.checked: selected
                Accessible.onPressAction: choose()
                Accessible.onToggleAction: choose()
                Keys.onSpacePressed: choose()
                TapHandler { onTapped: segment.choose() }
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: segment.modelData.label
                    color: segment.selected ? PQColor.accent : PQColor.textSecondary
                    font.pixelSize: 12
                    font.weight: Font.Medium
                }
            }
        }
    }
}
