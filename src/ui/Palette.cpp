// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Palette.h"

#include <QHash>
#include <QPointer>
#include <QQmlEngine>

namespace pastiq {
namespace {

// Holds the design's colours as light and dark pairs in one table and resolves them for the
// appearance in force. ThemePalette keeps a resolved copy in table order and refills it when the
// scheme changes, before telling its bindings. A map from engine to palette lets the QML
// singleton's factory find the palette given to provide(), which therefore has to run before an
// engine first asks for PQColor.
constexpr PaletteColor opaque(const char* name, quint32 light, quint32 dark) {
    return {name, light, 1.0, dark, 1.0};
}

}  // namespace

QColor PaletteColor::resolved(ColorScheme scheme) const {
    const bool isDark = scheme == ColorScheme::dark;
    QColor color = QColor::fromRgb(isDark ? dark : light);
    // fromRgb gives a fully opaque colour, so the alpha has to be set afterwards: accentSoft in
    // dark is 0x3B82FF at 0.16.
    color.setAlphaF(static_cast<float>(isDark ? darkAlpha : lightAlpha));
    return color;
}

const QList<PaletteColor>& paletteColors() {
    // The order is a contract: ThemePalette's getters read by position, from accent at 0 to
    // toggleOff at 34. A row inserted in the middle shifts every getter after it to the wrong
    // colour unless their indices move too.
    static const QList<PaletteColor> colors{
        opaque("accent", 0x0A6CFF, 0x3B82FF),
        {"accentSoft", 0x0A6CFF, 0.08, 0x3B82FF, 0.16},
        {"accentSoft12", 0x0A6CFF, 0.12, 0x3B82FF, 0.22},
        {"accentSoft16", 0x0A6CFF, 0.16, 0x3B82FF, 0.26},
        opaque("ink", 0x15151A, 0xF3F4F7),
        opaque("ink2", 0x1F1F26, 0xE4E6EA),
        opaque("textSecondary", 0x5C5C66, 0x9EA2AA),
        opaque("textSecondary2", 0x6B6B73, 0x8A8E96),
        opaque("textTertiary", 0x9AA0A8, 0x6B6F78),
        opaque("textTertiary2", 0xB4B4BC, 0x55585F),
        opaque("textMuted", 0x3C3C45, 0xB6B9C0),
        opaque("surface", 0xFFFFFF, 0x16161A),
        opaque("inset", 0xFAFAFA, 0x101014),
        opaque("sidebar", 0xF7F7F9, 0x0E0E12),
        opaque("grid", 0xFCFCFD, 0x0A0A0D),
        opaque("titlebar", 0xFAFAFA, 0x0D0D11),
        opaque("controlSearch", 0xF5F5F7, 0x1B1B20),
        opaque("controlTrack", 0xF1F1F3, 0x202026),
        opaque("controlPill", 0xF4F4F6, 0x1C1C22),
        opaque("controlHover", 0xECECEF, 0x26262D),
        {"border05", 0x14141E, 0.05, 0xFFFFFF, 0.05},
        {"border06", 0x14141E, 0.06, 0xFFFFFF, 0.06},
        {"border07", 0x14141E, 0.07, 0xFFFFFF, 0.07},
        {"border08", 0x14141E, 0.08, 0xFFFFFF, 0.08},
        {"border09", 0x14141E, 0.09, 0xFFFFFF, 0.09},
        {"border10", 0x14141E, 0.10, 0xFFFFFF, 0.10},
        {"border12", 0x14141E, 0.12, 0xFFFFFF, 0.12},
        {"border18", 0x14141E, 0.18, 0xFFFFFF, 0.16},
        opaque("success", 0x22C55E, 0x32D366),
        opaque("successText", 0x15803D, 0x4ADE80),
        opaque("danger", 0xDC2626, 0xF06A6A),
        {"dangerSoft", 0xDC2626, 0.06, 0xF06A6A, 0.14},
        {"dangerBorder", 0xDC2626, 0.20, 0xF06A6A, 0.32},
        opaque("darkTile", 0x15151A, 0x26262E),
        opaque("toggleOff", 0xD1D1D6, 0x3A3A42),
    };
    return colors;
}

QColor paletteColor(const QString& name, ColorScheme scheme) {
    for (const PaletteColor& color : paletteColors()) {
        // Exact and case-sensitive, so "Accent" finds nothing.
        if (name == QLatin1String(color.name)) {
            return color.resolved(scheme);
        }
    }
    return {};
}

QColor faviconColor(const QString& host, ColorScheme scheme) {
    // One project tracker, one design tool and one code host have colours of their own.
    static const PaletteColor known[] = {
        opaque("linear.app", 0x5E6AD2, 0x5E6AD2),
        opaque("figma.com", 0xA259FF, 0xA259FF),
        opaque("github.com", 0x1F2328, 0x2C313A),
    };
    static const PaletteColor other = opaque("", 0x5C5C66, 0x6B6F78);
    const QString lowered = host.toLower();
    for (const PaletteColor& color : known) {
        // The whole host has to match: "GitHub.com" gets its own colour once lowered, while
        // "gist.github.com" falls through to the grey.
        if (lowered == QLatin1String(color.name)) {
            return color.resolved(scheme);
        }
    }
    return other.resolved(scheme);
}

ThemePalette::ThemePalette(QObject* parent) : QObject(parent) {
    // Filled at once, since the getters index colors_ unchecked and setScheme(light) on a new
    // palette returns early without filling.
    fill();
}

void ThemePalette::setScheme(ColorScheme scheme) {
    if (scheme_ == scheme) {
        return;
    }
    // fill() reads scheme_, so this comes first, and the signal comes last so that bindings read
    // the new colours.
    scheme_ = scheme;
    fill();
    Q_EMIT schemeChanged();
}

void ThemePalette::fill() {
    // Without this the new colours would land after the old ones, and the getters would go on
    // reading the old.
    colors_.clear();
    for (const PaletteColor& color : paletteColors()) {
        colors_.append(color.resolved(scheme_));
    }
}

namespace {

// Main thread only, like the engines. An engine gone forgets its palette.
QHash<const QQmlEngine*, QPointer<ThemePalette>>& providedPalettes() {
    static QHash<const QQmlEngine*, QPointer<ThemePalette>> palettes;
    return palettes;
}

}  // namespace

void ThemePalette::provide(QQmlEngine& engine, ThemePalette& palette) {
    // Connects once per engine; providing again only replaces the palette. Removing the entry on
    // destruction keeps a later engine at the same address from finding it.
    if (!providedPalettes().contains(&engine)) {
        QObject::connect(&engine, &QObject::destroyed, [key = &engine] { providedPalettes().remove(key); });
    }
    providedPalettes().insert(&engine, &palette);
}

ThemePalette* ThemePalette::provided(const QQmlEngine* engine) {
    // Null for an engine without an entry, and also once its palette is deleted, because the map
    // holds QPointers.
    return providedPalettes().value(engine);
}

ThemePalette* ThemePaletteSingleton::create(QQmlEngine* engine, QJSEngine*) {
    ThemePalette* palette = ThemePalette::provided(engine);
    if (palette == nullptr) {
        qWarning("PQColor: no palette was provided for this engine (installDesignSystem)");
        return nullptr;
    }
    // Ours, not the engine's: it outlives the views and is shared with the program.
    QJSEngine::setObjectOwnership(palette, QJSEngine::CppOwnership);
    return palette;
}

}  // namespace pastiq
