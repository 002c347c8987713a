// SPDX-License-Identifier: GPL-3.0-or-later
// A system symbol from the icon table, drawn in one colour.
import QtQuick

Image {
    id: symbol

    property string name
    property real size: 16
    property color tint: "black"

    width: size
    height: size
    sourceSize.width: Math.ceil(size * Screen.devicePixelRatio)
    sourceSize.height: Math.ceil(size * Screen.devicePixelRatio)
    source: name === "" ? "" : "image://symbol/" + name + "?color=" + encodeURIComponent(tint.toString())
    fillMode: Image.PreserveAspectFit
    smooth: true
    Accessible.ignored: true
}
