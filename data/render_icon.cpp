// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the application icon's SVG as a square PNG of the size asked, for the icon theme's fixed
// sizes (panels and menus that do not scale SVGs pick those).
// usage: pastiq_render_icon IN.svg SIZE OUT.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    bool sized = false;
    const int size = arguments.value(2).toInt(&sized);
    if (arguments.size() != 4 || !sized || size <= 0) {
        std::fputs("usage: pastiq_render_icon IN.svg SIZE OUT.png\n", stderr);
        return 2;
    }
    QSvgRenderer svg(arguments[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "pastiq_render_icon: cannot read %s\n", qPrintable(arguments[1]));
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    if (!image.save(arguments[3])) {
        std::fprintf(stderr, "pastiq_render_icon: cannot write %s\n", qPrintable(arguments[3]));
        return 1;
    }
    return 0;
}
