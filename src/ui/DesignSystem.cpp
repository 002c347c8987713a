// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DesignSystem.h"
#include "coordinator/HistoryPort.h"
#include "ui/ThumbnailImageProvider.h"

#include <unistd.h>
#include <QDir>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickWindow>

#include "ui/Palette.h"
#include "ui/SymbolIcons.h"

namespace pastiq {

// Sets Qt Quick up for the main window: chooses a renderer, registers what QML looks up by name,
// and loads the root object. The steps share only the engine handed to them. The image providers
// and the import path have to be on the engine before it loads QML that names them.
void chooseSceneGraphBackend() {
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        return;
    }
    const QDir dri(QStringLiteral("/dev/dri"));
    // QDir::System is needed because device nodes are not regular files; without it the listing
    // would leave them out.
    const QStringList nodes = dri.entryList({QStringLiteral("renderD*")}, QDir::System);
    // A render node this user cannot open for both reading and writing counts as no GPU.
    const bool gpu = std::any_of(nodes.cbegin(), nodes.cend(), [&dri](const QString& node) {
        return ::access(QFile::encodeName(dri.filePath(node)).constData(), R_OK | W_OK) == 0;
    });
    if (!gpu) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
}

void installDesignSystem(QQmlEngine& engine, ThemePalette& palette) {
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    // The views' module is compiled in, under the import path Qt 6.5 has by default.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    ThemePalette::provide(engine, palette);
    // The engine takes ownership of the provider.
    engine.addImageProvider(QStringLiteral("symbol"), new SymbolImageProvider);
}

QQuickWindow* loadMainWindow(QQmlApplicationEngine& engine, const SharedObjects& shared) {
    engine.addImageProvider(QStringLiteral("thumbnail"), new ThumbnailImageProvider(*shared.history));
    // Initial properties reach only objects created afterwards, so they are set before load().
    engine.setInitialProperties({
        {QStringLiteral("appSettings"), QVariant::fromValue(shared.appSettings)},
        {QStringLiteral("toastCenter"), QVariant::fromValue(shared.toastCenter)},
        {QStringLiteral("updater"), QVariant::fromValue(shared.updater)},
        {QStringLiteral("windowModel"), QVariant::fromValue(shared.windowModel)},
        {QStringLiteral("clips"), QVariant::fromValue(shared.clips)},
        {QStringLiteral("settingsSheet"), QVariant::fromValue(shared.settingsSheet)},
    });
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Pastiq/Main.qml")));
    // The result is also null when the root object is not a QQuickWindow.
    return engine.rootObjects().isEmpty() ? nullptr
                                          : qobject_cast<QQuickWindow*>(engine.rootObjects().front());
}

}  // namespace pastiq
