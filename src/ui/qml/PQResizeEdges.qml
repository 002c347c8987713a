// SPDX-License-Identifier: GPL-3.0-or-later
// Resizing from the window's edges and corners, by the window manager.
pragma ComponentBehavior: Bound
import QtQuick

Item {
    id: edges

    required property Window window
    readonly property int grip: 6

    Repeater {
        // x, y and size as fractions of the window (0, 0.5 middle stretch, 1) per edge.
        model: [
            { edges: Qt.LeftEdge, col: 0, row: 1, cursor: Qt.SizeHorCursor },
            { edges: Qt.RightEdge, col: 2, row: 1, cursor: Qt.SizeHorCursor },
            { edges: Qt.TopEdge, col: 1, row: 0, cursor: Qt.SizeVerCursor },
            { edges: Qt.BottomEdge, col: 1, row: 2, cursor: Qt.SizeVerCursor },
            { edges: Qt.LeftEdge | Qt.TopEdge, col: 0, row: 0, cursor: Qt.SizeFDiagCursor },
            { edges: Qt.RightEdge | Qt.BottomEdge, col: 2, row: 2, cursor: Qt.SizeFDiagCursor },
            { edges: Qt.RightEdge | Qt.TopEdge, col: 2, row: 0, cursor: Qt.SizeBDiagCursor },
            { edges: Qt.LeftEdge | Qt.BottomEdge, col: 0, row: 2, cursor: Qt.SizeBDiagCursor }
        ]
        delegate: MouseArea {
            required property var modelData
            x: modelData.col === 0 ? 0 : modelData.col === 1 ? edges.grip : edges.width - edges.grip
            y: modelData.row === 0 ? 0 : modelData.row === 1 ? edges.grip : edges.height - edges.grip
            width: modelData.col === 1 ? edges.width - 2 * edges.grip : edges.grip
            height: modelData.row === 1 ? edges.height - 2 * edges.grip : edges.grip
            cursorShape: modelData.cursor
            acceptedButtons: Qt.LeftButton
            onPressed: edges.window.startSystemResize(modelData.edges)
        }
    }
}
