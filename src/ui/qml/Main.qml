// SPDX-License-Identifier: GPL-3.0-or-later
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
    required property QtObject settingsSheet

    // The first size; a smaller screen's available area clamps it before the window shows.
    width: 1240
    height: 858
    minimumWidth: 720
    minimumHeight: 480
    title: "Pastiq"
    flags: Qt.Window | Qt.FramelessWindowHint
    color: PQColor.surface

    function toggleMaximized() {
        if (window.visibility === Window.Maximized)
            window.showNormal()
        else
            window.showMaximized()
    }

    // Escape closes the innermost thing open, sheets included, and last clears the search.
    // A computer's request to pair is over everything: Escape rejects it.
    readonly property QtObject pairing: window.windowModel.pairing
    Shortcut {
        sequence: "Escape"
        onActivated: {
            if (window.pairing.shown)
                window.pairing.answer(false, window.pairing.request.requestID)
            else if (window.settingsSheet.confirmation.title)
                window.settingsSheet.cancelConfirmation()
            else
                window.windowModel.escape()
        }
    }
    Shortcut {
        sequence: "Ctrl+,"
        onActivated: window.coordinator.settingsPresented = true
    }
    Shortcut {
        sequence: StandardKey.Close
        onActivated: window.close()
    }
    Shortcut {
        sequences: [StandardKey.Undo]
        enabled: window.toastCenter.actionText !== ""
        onActivated: window.toastCenter.triggerAction()
    }
    Shortcut {
        sequence: StandardKey.Quit
        onActivated: Qt.quit()
    }

    ContentView {
        anchors.fill: parent
        window: window
        model: window.windowModel
        // Under a sheet: out of the keyboard's way and the accessibility tree's reach.
        enabled: !window.coordinator.settingsPresented && !window.windowModel.addComputerPresented &&
                 !window.pairing.shown && !window.windowModel.renaming.id
    }

    PQResizeEdges {
        anchors.fill: parent
        window: window
        enabled: window.visibility !== Window.Maximized
    }

    // The sheets, each over a dimmed window that takes the clicks; made each time one opens.
    component SheetLayer: Loader {
        anchors.fill: parent
        focus: active
        onLoaded: item.forceActiveFocus()
    }
    SheetLayer {
        active: window.coordinator.settingsPresented
        sourceComponent: FocusScope {
            Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.25) }
            MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
            PQSettingsSheet {
                anchors.centerIn: parent
                focus: true
                enabled: !window.windowModel.excludedAppsPresented && !window.pairing.shown
                settingsModel: window.settingsSheet
                onClose: window.coordinator.settingsPresented = false
            }
            Connections {
                target: window.settingsSheet
                function onExcludedAppsRequested() { window.windowModel.excludedAppsPresented = true }
            }
        }
    }
    SheetLayer {
        active: window.windowModel.excludedAppsPresented
        sourceComponent: FocusScope {
            Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.12) }
            MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
            PQExcludedAppsSheet {
                anchors.centerIn: parent
                focus: true
                enabled: !window.pairing.shown
                settingsModel: window.settingsSheet
                onClose: window.windowModel.excludedAppsPresented = false
            }
        }
    }
    SheetLayer {
        active: window.windowModel.addComputerPresented
        sourceComponent: FocusScope {
            Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.25) }
            MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
            PQAddComputerSheet {
                anchors.centerIn: parent
                focus: true
                enabled: !window.pairing.shown
                windowModel: window.windowModel
                onClose: window.windowModel.addComputerPresented = false
            }
        }
    }

    SheetLayer {
        active: !!window.windowModel.renaming.id
        sourceComponent: FocusScope {
            Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.25) }
            MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
            PQRenameSheet {
                anchors.centerIn: parent
                focus: true
                enabled: !window.pairing.shown
                windowModel: window.windowModel
            }
        }
    }
    SheetLayer {
        active: window.pairing.shown
        sourceComponent: FocusScope {
            Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.3) }
            MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
            PQPairingSheet {
                anchors.centerIn: parent
                focus: true
                prompt: window.pairing
            }
        }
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
