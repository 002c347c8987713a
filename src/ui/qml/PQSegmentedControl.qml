// A row of choices, one selected: each a radio button to assistive tools.
import QtQuick
import QtQuick.Controls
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
            delegate: AbstractButton {
                id: segment
                required property var modelData
                readonly property bool selected: modelData.value === control.selection
                focusPolicy: Qt.StrongFocus
                checkable: true
                checked: selected
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.label
                Accessible.checked: selected
                onClicked: control.choose(modelData.value)
                Keys.onSpacePressed: control.choose(modelData.value)
                padding: 0
                implicitWidth: label.implicitWidth + 22
                implicitHeight: label.implicitHeight + 10
                background: Rectangle {
                    radius: 7
                    color: segment.selected ? "white" : "transparent"
                    border.width: segment.visualFocus ? 2 : (segment.selected ? 1 : 0)
                    border.color: segment.visualFocus ? PQColor.accent : Qt.rgba(20 / 255, 30 / 255, 60 / 255, 0.14)
                }
                contentItem: Text {
                    id: label
                    text: segment.modelData.label
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: segment.selected ? PQColor.accent : PQColor.textSecondary
                    font.pixelSize: 12
                    font.weight: Font.Medium
                }
            }
        }
    }
}
