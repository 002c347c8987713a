// The small switch of a sidebar row.
import QtQuick
import QtQuick.Controls
import Pastiq

AbstractButton {
    id: toggle

    property bool isOn: false
    signal flip()

    width: 30
    height: 18
    checkable: false
    focusPolicy: Qt.StrongFocus
    onClicked: toggle.flip()
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: isOn
    Accessible.onToggleAction: toggle.flip()
    Accessible.onPressAction: toggle.flip()

    background: Rectangle {
        radius: height / 2
        color: toggle.isOn ? PQColor.success : PQColor.toggleOff
        border.width: toggle.visualFocus ? 2 : 0
        border.color: PQColor.accent
        Behavior on color { ColorAnimation { duration: 150 } }
        Rectangle {
            width: 14
            height: 14
            radius: 7
            y: 2
            x: toggle.isOn ? parent.width - width - 2 : 2
            color: "white"
            Behavior on x { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        }
    }
}
