// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

#include "model/AppearancePreference.h"

class QJSEngine;
class QQmlEngine;

namespace pastiq {

// One colour of the palette: a value for the light and one for the dark appearance.
struct PaletteColor {
    const char* name;
    quint32 light;
    double lightAlpha;
    quint32 dark;
    double darkAlpha;

    QColor resolved(ColorScheme scheme) const;
};

// Every named colour of the design, in one table.
const QList<PaletteColor>& paletteColors();
// The named colour in that appearance; invalid for an unknown name.
QColor paletteColor(const QString& name, ColorScheme scheme);
// The fill of a link's favicon tile. host: already without its "www." prefixes.
QColor faviconColor(const QString& host, ColorScheme scheme);

// The palette as QML sees it (PQColor): one property per colour of paletteColors(), in its order and
// by its name, resolved for the appearance now in force, so bindings follow a change of appearance
// without rebuilding anything. Declared one by one so qmllint knows every name a view may use.
class ThemePalette final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool dark READ dark NOTIFY schemeChanged)
    Q_PROPERTY(QColor accent READ accent NOTIFY schemeChanged)
    Q_PROPERTY(QColor accentSoft READ accentSoft NOTIFY schemeChanged)
    Q_PROPERTY(QColor accentSoft12 READ accentSoft12 NOTIFY schemeChanged)
    Q_PROPERTY(QColor accentSoft16 READ accentSoft16 NOTIFY schemeChanged)
    Q_PROPERTY(QColor ink READ ink NOTIFY schemeChanged)
    Q_PROPERTY(QColor ink2 READ ink2 NOTIFY schemeChanged)
    Q_PROPERTY(QColor textSecondary READ textSecondary NOTIFY schemeChanged)
    Q_PROPERTY(QColor textSecondary2 READ textSecondary2 NOTIFY schemeChanged)
    Q_PROPERTY(QColor textTertiary READ textTertiary NOTIFY schemeChanged)
    Q_PROPERTY(QColor textTertiary2 READ textTertiary2 NOTIFY schemeChanged)
    Q_PROPERTY(QColor textMuted READ textMuted NOTIFY schemeChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY schemeChanged)
    Q_PROPERTY(QColor inset READ inset NOTIFY schemeChanged)
    Q_PROPERTY(QColor sidebar READ sidebar NOTIFY schemeChanged)
    Q_PROPERTY(QColor grid READ grid NOTIFY schemeChanged)
    Q_PROPERTY(QColor titlebar READ titlebar NOTIFY schemeChanged)
    Q_PROPERTY(QColor controlSearch READ controlSearch NOTIFY schemeChanged)
    Q_PROPERTY(QColor controlTrack READ controlTrack NOTIFY schemeChanged)
    Q_PROPERTY(QColor controlPill READ controlPill NOTIFY schemeChanged)
    Q_PROPERTY(QColor controlHover READ controlHover NOTIFY schemeChanged)
    Q_PROPERTY(QColor border05 READ border05 NOTIFY schemeChanged)
    Q_PROPERTY(QColor border06 READ border06 NOTIFY schemeChanged)
    Q_PROPERTY(QColor border07 READ border07 NOTIFY schemeChanged)
    Q_PROPERTY(QColor border08 READ border08 NOTIFY schemeChanged)
    Q_PROPERTY(QColor border09 READ border09 NOTIFY schemeChanged)
    Q_PROPERTY(QColor border10 READ border10 NOTIFY schemeChanged)
    Q_PROPERTY(QColor border12 READ border12 NOTIFY schemeChanged)
    Q_PROPERTY(QColor border18 READ border18 NOTIFY schemeChanged)
    Q_PROPERTY(QColor success READ success NOTIFY schemeChanged)
    Q_PROPERTY(QColor successText READ successText NOTIFY schemeChanged)
    Q_PROPERTY(QColor danger READ danger NOTIFY schemeChanged)
    Q_PROPERTY(QColor dangerSoft READ dangerSoft NOTIFY schemeChanged)
    Q_PROPERTY(QColor dangerBorder READ dangerBorder NOTIFY schemeChanged)
    Q_PROPERTY(QColor darkTile READ darkTile NOTIFY schemeChanged)
    Q_PROPERTY(QColor toggleOff READ toggleOff NOTIFY schemeChanged)

public:
    explicit ThemePalette(QObject* parent = nullptr);

    ColorScheme scheme() const { return scheme_; }
    bool dark() const { return scheme_ == ColorScheme::dark; }
    void setScheme(ColorScheme scheme);

    Q_INVOKABLE QColor favicon(const QString& host) const { return faviconColor(host, scheme_); }
    // A palette colour by name, for views handed a colour's name (the toast's accent).
    Q_INVOKABLE QColor named(const QString& name) const { return paletteColor(name, scheme_); }

    QColor accent() const { return colors_[0]; }
    QColor accentSoft() const { return colors_[1]; }
    QColor accentSoft12() const { return colors_[2]; }
    QColor accentSoft16() const { return colors_[3]; }
    QColor ink() const { return colors_[4]; }
    QColor ink2() const { return colors_[5]; }
    QColor textSecondary() const { return colors_[6]; }
    QColor textSecondary2() const { return colors_[7]; }
    QColor textTertiary() const { return colors_[8]; }
    QColor textTertiary2() const { return colors_[9]; }
    QColor textMuted() const { return colors_[10]; }
    QColor surface() const { return colors_[11]; }
    QColor inset() const { return colors_[12]; }
    QColor sidebar() const { return colors_[13]; }
    QColor grid() const { return colors_[14]; }
    QColor titlebar() const { return colors_[15]; }
    QColor controlSearch() const { return colors_[16]; }
    QColor controlTrack() const { return colors_[17]; }
    QColor controlPill() const { return colors_[18]; }
    QColor controlHover() const { return colors_[19]; }
    QColor border05() const { return colors_[20]; }
    QColor border06() const { return colors_[21]; }
    QColor border07() const { return colors_[22]; }
    QColor border08() const { return colors_[23]; }
    QColor border09() const { return colors_[24]; }
    QColor border10() const { return colors_[25]; }
    QColor border12() const { return colors_[26]; }
    QColor border18() const { return colors_[27]; }
    QColor success() const { return colors_[28]; }
    QColor successText() const { return colors_[29]; }
    QColor danger() const { return colors_[30]; }
    QColor dangerSoft() const { return colors_[31]; }
    QColor dangerBorder() const { return colors_[32]; }
    QColor darkTile() const { return colors_[33]; }
    QColor toggleOff() const { return colors_[34]; }

    // PQColor in that engine's views, from now on (before its first view loads).
    static void provide(QQmlEngine& engine, ThemePalette& palette);
    static ThemePalette* provided(const QQmlEngine* engine);

Q_SIGNALS:
    void schemeChanged();

private:
    void fill();

    ColorScheme scheme_ = ColorScheme::light;
    QList<QColor> colors_;
};

// PQColor: each engine's views see the palette provided for it, the program's own, never one QML
// makes (which a default-constructible type registered directly would be).
struct ThemePaletteSingleton {
    Q_GADGET
    QML_FOREIGN(pastiq::ThemePalette)
    QML_NAMED_ELEMENT(PQColor)
    QML_SINGLETON

public:
    static ThemePalette* create(QQmlEngine* engine, QJSEngine* scriptEngine);
};

}  // namespace pastiq
