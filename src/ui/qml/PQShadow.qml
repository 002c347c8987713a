// SPDX-License-Identifier: GPL-3.0-or-later
// A soft shadow under a rounded rectangle, drawn as nested translucent rounded rectangles so it
// needs no shader (the software renderer draws it too). Their edges spread evenly from half the
// blur radius inside the shape to half outside it: a box blur of about that radius.
pragma ComponentBehavior: Bound
import QtQuick

Item {
    id: shadow

    property real radius: 22
    property real cornerRadius: 13
    property real verticalOffset: 16
    property real strength: 0.3
    readonly property int steps: 12
    // Each layer's opacity, so that all of them together reach the strength.
    readonly property real layerAlpha: 1 - Math.pow(1 - strength, 1 / steps)

    Repeater {
        model: shadow.steps
        delegate: Rectangle {
            required property int index
            readonly property real spread: (index + 0.5) * shadow.radius / shadow.steps - shadow.radius / 2
            x: -spread
            y: shadow.verticalOffset - spread
            width: Math.max(0, shadow.width + 2 * spread)
            height: Math.max(0, shadow.height + 2 * spread)
            radius: Math.max(0, shadow.cornerRadius + spread)
            color: Qt.rgba(0, 0, 0, shadow.layerAlpha)
            antialiasing: true
        }
    }
}
