#pragma once

class QQmlEngine;

namespace pastiq {

class ThemePalette;

// What every view of ours finds in QML: the palette (PQColor), the sync glyph and the symbol
// pictures (image://symbol/...). The icon theme falls back to the bundled Adwaita.
void installDesignSystem(QQmlEngine& engine, ThemePalette& palette);

// The QML file of the main window.
inline constexpr char kMainWindowQml[] = "qrc:/pastiq/qml/Main.qml";

}  // namespace pastiq
