// SPDX-License-Identifier: GPL-3.0-or-later
// A shortcut's keys; a click records a new chord: every key is the field's until a chord, or Escape.
import QtQuick
import QtQuick.Controls
import Pastiq

AbstractButton {
    Accessible.onPressAction: clicked()  // Qt leaves the accessibility press to us
    id: field

    property var caps: []
    property bool recording: false
    signal keyPressed(int key, int modifiers)

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    padding: 0
    implicitWidth: Math.max(90, contentItem.implicitWidth + 24)
    implicitHeight: 28
    text: recording ? qsTr("Recording… press keys") : caps.join(" + ")
    Accessible.name: text
    signal focusLost()
    onRecordingChanged: if (recording) forceActiveFocus()
    // Recording lets go of every system-wide shortcut: it ends as soon as the field is left (also
    // when the window is).
    onActiveFocusChanged: if (!activeFocus && recording) focusLost()
    // While recording, a chord the window itself uses (Escape, Ctrl+F) is the recorder's too.
    Keys.onShortcutOverride: event => event.accepted = field.recording
    Keys.onPressed: event => {
        if (!field.recording)
            return
        event.accepted = true
        field.keyPressed(event.key, event.modifiers)
    }
    background: Rectangle {
        radius: 7
        color: field.recording ? PQColor.accentSoft12 : PQColor.controlSearch
        border.width: field.visualFocus || field.recording ? 2 : 1
        border.color: field.recording || field.visualFocus ? PQColor.accent : PQColor.border12
    }
    contentItem: Text {
        text: field.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: field.recording ? PQColor.accent : PQColor.ink
        font.pixelSize: 12
        font.weight: Font.Medium
    }
}
