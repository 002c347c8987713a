// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SymbolIcons.h"

#include <QHash>
#include <QPainter>
#include <QUrlQuery>

namespace pastiq {
namespace {

// Our own pictures (the tray's four) live in the resources; the rest come from the icon theme.
const QHash<QString, QString>& ownPictures() {
    // Built on the first call and kept, so symbolIcon can compare iterators from two calls: they
    // belong to the same table.
    static const QHash<QString, QString> pictures{
        {QStringLiteral("doc.on.clipboard"), QStringLiteral(":/pastiq/icons/clipboard.svg")},
        {QStringLiteral("doc.on.clipboard.fill"), QStringLiteral(":/pastiq/icons/clipboard-fill.svg")},
        {QStringLiteral("photo.on.rectangle.angled"), QStringLiteral(":/pastiq/icons/photo.svg")},
        {QStringLiteral("photo.on.rectangle.angled.fill"), QStringLiteral(":/pastiq/icons/photo-fill.svg")},
    };
    return pictures;
}

}  // namespace

// Turns a symbol name into an icon theme name; an unknown one gives an empty string, which callers
// take as having no themed icon. Symbols may share an icon: pin and pin.fill both give
// view-pin-symbolic, so they look the same when drawn from the theme.
QString freedesktopIconName(const QString& symbolName) {
    static const QHash<QString, QString> names{
        {QStringLiteral("xmark"), QStringLiteral("window-close-symbolic")},
        {QStringLiteral("minus"), QStringLiteral("window-minimize-symbolic")},
        {QStringLiteral("arrow.up.left.and.arrow.down.right"), QStringLiteral("window-maximize-symbolic")},
        {QStringLiteral("gearshape"), QStringLiteral("emblem-system-symbolic")},
        {QStringLiteral("laptopcomputer"), QStringLiteral("computer-laptop-symbolic")},
        {QStringLiteral("desktopcomputer"), QStringLiteral("computer-symbolic")},
        {QStringLiteral("macmini"), QStringLiteral("computer-symbolic")},
        {QStringLiteral("macstudio"), QStringLiteral("computer-symbolic")},
        {QStringLiteral("macpro.gen3"), QStringLiteral("computer-symbolic")},
        {QStringLiteral("magnifyingglass"), QStringLiteral("system-search-symbolic")},
        {QStringLiteral("plus"), QStringLiteral("list-add-symbolic")},
        {QStringLiteral("checkmark"), QStringLiteral("object-select-symbolic")},
        {QStringLiteral("pin"), QStringLiteral("view-pin-symbolic")},
        {QStringLiteral("link"), QStringLiteral("insert-link-symbolic")},
        {QStringLiteral("photo"), QStringLiteral("image-x-generic-symbolic")},
        {QStringLiteral("text.alignleft"), QStringLiteral("format-justify-left-symbolic")},
        {QStringLiteral("paintpalette"), QStringLiteral("applications-graphics-symbolic")},
        {QStringLiteral("square.grid.2x2"), QStringLiteral("view-grid-symbolic")},
        {QStringLiteral("square.stack.3d.up"), QStringLiteral("view-list-symbolic")},
        {QStringLiteral("arrow.up.arrow.down"), QStringLiteral("view-sort-descending-symbolic")},
        {QStringLiteral("pin.fill"), QStringLiteral("view-pin-symbolic")},
        {QStringLiteral("doc.on.doc"), QStringLiteral("edit-copy-symbolic")},
        {QStringLiteral("trash"), QStringLiteral("user-trash-symbolic")},
        {QStringLiteral("doc"), QStringLiteral("text-x-generic-symbolic")},
        {QStringLiteral("folder"), QStringLiteral("folder-symbolic")},
        {QStringLiteral("folder.badge.open"), QStringLiteral("folder-open-symbolic")},
        {QStringLiteral("slider.horizontal.3"), QStringLiteral("preferences-system-symbolic")},
        {QStringLiteral("arrow.triangle.2.circlepath"), QStringLiteral("emblem-synchronizing-symbolic")},
        {QStringLiteral("lock.shield"), QStringLiteral("security-high-symbolic")},
        {QStringLiteral("command"), QStringLiteral("input-keyboard-symbolic")},
        {QStringLiteral("info.circle"), QStringLiteral("help-about-symbolic")},
        {QStringLiteral("exclamationmark.circle"), QStringLiteral("dialog-warning-symbolic")},
        // In one colour inside the window; the tray shows our own tile for it.
        {QStringLiteral("doc.on.clipboard"), QStringLiteral("edit-paste-symbolic")},
    };
    return names.value(symbolName);
}

// Our own pictures are looked up first, so doc.on.clipboard gives the tray tile here although the
// theme table has an entry for it too. A name in neither table gives a null icon.
QIcon symbolIcon(const QString& symbolName) {
    if (const auto own = ownPictures().constFind(symbolName); own != ownPictures().cend()) {
        return QIcon(*own);
    }
    const QString name = freedesktopIconName(symbolName);
    return name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
}

// Pixmap makes the engine ask through requestPixmap.
SymbolImageProvider::SymbolImageProvider() : QQuickImageProvider(QQuickImageProvider::Pixmap) {}

// The id is a symbol name with an optional colour after a question mark. In pin?color=%23ff0000
// the mark is at 3: the name is pin, the rest is color=%23ff0000, and decoding gives #ff0000.
QPixmap SymbolImageProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) {
    const qsizetype question = id.indexOf(u'?');
    const QString name = question < 0 ? id : id.left(question);
    // Without a readable colour the QColor is invalid, and the picture keeps its own colours.
    const QColor color(QUrlQuery(question < 0 ? QString() : id.mid(question + 1))
                           .queryItemValue(QStringLiteral("color"), QUrl::FullyDecoded));
    const QSize side = requestedSize.isValid() ? requestedSize : QSize(16, 16);
    // Drawn in one colour, our own pictures (tiles for the tray) would be solid squares: the theme's
    // outline of the same symbol is used where there is one.
    const QString themed = color.isValid() ? freedesktopIconName(name) : QString();
    // With a colour, doc.on.clipboard is drawn from edit-paste-symbolic; without one, from our
    // tile. doc.on.clipboard.fill has no theme entry, so it is our picture either way.
    QPixmap pixmap = (themed.isEmpty() ? symbolIcon(name) : QIcon::fromTheme(themed)).pixmap(side);
    // A name with no picture gives a transparent pixmap of the asked size, so QML still gets an
    // image to lay out.
    if (pixmap.isNull()) {
        pixmap = QPixmap(side);
        pixmap.fill(Qt::transparent);
    } else if (color.isValid()) {
        QPainter painter(&pixmap);
        // SourceIn takes the colour from the fill and the alpha from what is already drawn: with
        // an opaque colour, a half-transparent edge stays half transparent and the shape survives.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), color);
    }
    // Reports the real size, which can be smaller than asked when the icon has no larger picture.
    if (size != nullptr) {
        *size = pixmap.size();
    }
    return pixmap;
}

}  // namespace pastiq
