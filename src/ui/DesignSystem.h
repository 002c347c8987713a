// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QObject;
class QQmlApplicationEngine;
class QQmlEngine;
class QQuickWindow;

namespace pastiq {

class HistoryPort;
class ThemePalette;

// What every view of ours finds in QML: the palette (PQColor), the sync glyph and the symbol
// pictures (image://symbol/...). The icon theme falls back to the bundled Adwaita.
void installDesignSystem(QQmlEngine& engine, ThemePalette& palette);

// Without a GPU, OpenGL would be emulated on the processor (Mesa's llvmpipe), at twice the start-up
// time and memory of Qt Quick's own software renderer: then that one draws. QT_QUICK_BACKEND decides
// when set. Before the first window.
void chooseSceneGraphBackend();

// The objects every view of the main window reads (the root receives them and hands them down).
struct SharedObjects {
    HistoryPort* history;  // its thumbnails
    QObject* appSettings;
    QObject* toastCenter;
    QObject* updater;
    QObject* windowModel;    // MainWindowModel
    QObject* clips;          // ClipListModel
    QObject* settingsSheet;  // SettingsSheetModel
};

// Makes the main window (not shown yet); none when its QML does not load.
QQuickWindow* loadMainWindow(QQmlApplicationEngine& engine, const SharedObjects& shared);

}  // namespace pastiq
