// The main window: our own title bar over the window's content, the toast overlay above all.
import QtQuick
import QtQuick.Window
import Pastiq

Window {
    id: window

    required property QtObject coordinator
    required property QtObject appSettings
    required property QtObject toastCenter
    required property QtObject updater
    required property QtObject windowModel
    required property var clips

    width: 1240
    height: 858
    minimumWidth: 1100
    minimumHeight: 760
    title: "Pastiq"
    flags: Qt.Window | Qt.FramelessWindowHint
    color: PQColor.surface

    function toggleMaximized() {
        if (window.visibility === Window.Maximized)
            window.showNormal()
        else
            window.showMaximized()
    }

    ContentView {
        anchors.fill: parent
        window: window
        model: window.windowModel
    }

    PQResizeEdges {
        anchors.fill: parent
        window: window
        enabled: window.visibility !== Window.Maximized
    }

    // Made with the first toast: its shadow's shader need not be built before the first frame.
    Loader {
        id: toastLayer
        anchors.fill: parent
        active: false
        sourceComponent: PQToastOverlay {
            toast: window.toastCenter
        }
        Connections {
            target: window.toastCenter
            function onMessageChanged() { toastLayer.active = true }
        }
    }
}
