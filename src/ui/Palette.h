// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QQmlPropertyMap>
#include <QString>

#include "model/AppearancePreference.h"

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

// The palette as QML sees it (PQColor): one property per colour name, resolved for the appearance
// now in force, so bindings follow a change of appearance without rebuilding anything.
class ThemePalette final : public QQmlPropertyMap {
    Q_OBJECT
    Q_PROPERTY(bool dark READ dark NOTIFY schemeChanged)

public:
    explicit ThemePalette(QObject* parent = nullptr);

    ColorScheme scheme() const { return scheme_; }
    bool dark() const { return scheme_ == ColorScheme::dark; }
    void setScheme(ColorScheme scheme);

    Q_INVOKABLE QColor favicon(const QString& host) const { return faviconColor(host, scheme_); }
    // A palette colour by name, for views handed a colour's name (the toast's accent).
    Q_INVOKABLE QColor named(const QString& name) const { return paletteColor(name, scheme_); }

Q_SIGNALS:
    void schemeChanged();

private:
    void fill();

    ColorScheme scheme_ = ColorScheme::light;
};

}  // namespace pastiq
