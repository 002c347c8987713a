#pragma once

class QQmlEngine;

namespace pastiq {

class ThemePalette;

// What every view of ours finds in QML: the palette (PQColor), the sync glyph and the symbol
// pictures (image://symbol/...). The icon theme falls back to the bundled Adwaita.
void installDesignSystem(QQmlEngine& engine, ThemePalette& palette);

// Without a GPU, OpenGL would be emulated on the processor (Mesa's llvmpipe), at twice the start-up
// time and memory of Qt Quick's own software renderer: then that one draws. QT_QUICK_BACKEND decides
// when set. Before the first window.
void chooseSceneGraphBackend();

// The QML file of the main window.
inline constexpr char kMainWindowQml[] = "qrc:/pastiq/qml/Main.qml";

}  // namespace pastiq
