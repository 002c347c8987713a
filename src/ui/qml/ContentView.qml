// The window's root view. The clip views come later; until then the title bar and an empty body.
import QtQuick
import Pastiq

Item {
    id: root

    required property Window window

    PQTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        window: root.window
        onSettingsRequested: root.window.coordinator.settingsPresented = true
    }

    Rectangle {
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: PQColor.grid
    }
}
