// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: our own title bar over the window's content, the toast overlay above all.
// Not `pragma ComponentBehavior: Bound`, which Qt's linter asks for: Qt 6.4's Loader cannot make a
// bound file's components. Its delegates and components reach the file's ids unbound, so its
// unqualified-access check is off around them, and only there.
import QtQuick
import QtQuick.Window
import Pastiq

Window {
    id: window

    required property AppSettingsStore appSettings
    required property ToastCenter toastCenter
    required property AppUpdater updater
    required property MainWindowModel windowModel
    required property ClipListModel clips
    required property SettingsSheetModel settingsSheet

    // The first size; a smaller screen's available area clamps it before the window shows.
    width: 1240
    height: 858
    minimumWidth: 720
    minimumHeight: 480
    title: qsTr("Pastiq")
    flags: Qt.Window | Qt.FramelessWindowHint
    color: PQColor.surface

    // Escape closes the innermost thing open, sheets included, and last clears the search.
    // A computer's request to pair is over everything: Escape rejects it.
    readonly property PairingPrompt pairing: window.windowModel.pairing
    // Maps: Qt 6.4's qmllint knows no key of a QVariantMap, so they are read through var.
    readonly property var pairingRequest: window.pairing.request
    readonly property var renaming: window.windowModel.renaming
    Shortcut {
        sequence: "Escape"
        onActivated: {
            if (window.pairing.shown)
                window.pairing.answer(false, window.pairingRequest.requestID)
            else if (window.settingsSheet.confirmation.title)
                window.settingsSheet.cancelConfirmation()
            else
                window.windowModel.escape()
        }
    }
    Shortcut {
        sequence: "Ctrl+,"
        onActivated: window.windowModel.settingsPresented = true
    }
    // Qt 6.4's qmllint does not find StandardKey, an enum QtQuick exports on a value type: its
    // unqualified-access warning is off on the lines that use it, and only there.
    Shortcut {
        sequence: StandardKey.Close // qmllint disable unqualified
        onActivated: window.close()
    }
    Shortcut {
        sequences: [StandardKey.Undo] // qmllint disable unqualified
        enabled: window.toastCenter.actionText !== ""
        onActivated: window.toastCenter.triggerAction()
    }
    Shortcut {
        sequence: StandardKey.Quit // qmllint disable unqualified
        onActivated: Qt.quit()
    }

    ContentView {
        anchors.fill: parent
        window: window
        model: window.windowModel
        clips: window.clips
        // Under a sheet: out of the keyboard's way and the accessibility tree's reach.
        enabled: !window.windowModel.settingsPresented && !window.windowModel.addComputerPresented &&
                 !window.pairing.shown && !window.renaming.id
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
        onLoaded: (item as Item).forceActiveFocus()
    }
    // qmllint disable unqualified
    SheetLayer {
        active: window.windowModel.settingsPresented
        sourceComponent: FocusScope {
            Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.25) }
            MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
            PQSettingsSheet {
                anchors.centerIn: parent
                focus: true
                enabled: !window.windowModel.excludedAppsPresented && !window.pairing.shown
                settingsModel: window.settingsSheet
                onClose: window.windowModel.settingsPresented = false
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
        active: !!window.renaming.id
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
    // qmllint enable unqualified
}
