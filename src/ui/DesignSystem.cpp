#include "ui/DesignSystem.h"

#include <QIcon>
#include <QQmlEngine>

#include "ui/Palette.h"
#include "ui/SymbolIcons.h"
#include "ui/SyncGlyph.h"

namespace pastiq {

void installDesignSystem(QQmlEngine& engine, ThemePalette& palette) {
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    qmlRegisterSingletonInstance("Pastiq", 1, 0, "PQColor", &palette);
    qmlRegisterType<SyncGlyph>("Pastiq", 1, 0, "PQSyncGlyph");
    engine.addImageProvider(QStringLiteral("symbol"), new SymbolImageProvider);
}

}  // namespace pastiq
