// SPDX-License-Identifier: GPL-3.0-or-later
// An on/off switch: a check box to assistive tools, Space or a click flips it.
import QtQuick
import Pastiq

Rectangle {
    id: toggle

    property bool isOn: false
    property string name
    signal flip()

    width: 38
    height: 22
    radius: height / 2
    color: isOn ? PQColor.accent : PQColor.toggleOff
    border.width: activeFocus ? 2 : 0
    border.color: PQColor.ink
    activeFocusOnTab: true
    Behavior on color { ColorAnimation { duration: 180 } }

    Accessible.role: Accessible.CheckBox
    Accessible.name: name
    Accessible.checkable: true
    Accessible.checked: isOn
    Accessible.onToggleAction: toggle.flip()
    Accessible.onPressAction: toggle.flip()
    Keys.onSpacePressed: toggle.flip()
    TapHandler { onTapped: toggle.flip() }

    Rectangle {
        width: 18
        height: 18
        radius: 9
        y: 2
        x: toggle.isOn ? toggle.width - width - 2 : 2
        color: "white"
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.18)
        // A spring's settle: a little past, then back.
        Behavior on x { NumberAnimation { duration: 280; easing.type: Easing.OutBack; easing.overshoot: 1.2 } }
    }
}
