// SPDX-License-Identifier: GPL-3.0-or-later
// The small switch of a sidebar row: a check box to assistive tools, Space flips it.
import QtQuick
import Pastiq

Rectangle {
    id: toggle

    property bool isOn: false
    property string name
    signal flip()

    width: 30
    height: 18
    radius: height / 2
    color: isOn ? PQColor.success : PQColor.toggleOff
    border.width: activeFocus ? 2 : 0
    border.color: PQColor.accent
    activeFocusOnTab: true
    Behavior on color { ColorAnimation { duration: 150 } }

    Accessible.role: Accessible.CheckBox
    Accessible.name: name
    Accessible.checkable: true
    Accessible.checked: isOn
    Accessible.onToggleAction: toggle.flip()
    Accessible.onPressAction: toggle.flip()
    Keys.onSpacePressed: toggle.flip()
    TapHandler { onTapped: toggle.flip() }

    Rectangle {
        width: 14
        height: 14
        radius: 7
        y: 2
        x: toggle.isOn ? toggle.width - width - 2 : 2
        color: "white"
        Behavior on x { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
    }
}
