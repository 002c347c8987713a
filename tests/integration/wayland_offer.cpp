// SPDX-License-Identifier: GPL-3.0-or-later
// Another Wayland application that copies several forms at once, as a browser or an office program
// does (wl-copy offers one): it takes the selection through data control with each TYPE holding the
// bytes of its FILE (text/plain: as the text, under all its names) and keeps it for SECONDS.
// usage: wayland_offer SECONDS [TYPE FILE]...
#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include "platform/linux/WaylandClipboard.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() % 2 != 0) {
        return 2;
    }
    auto clipboard = pastiq::WaylandClipboard::open();
    if (!clipboard) {
        return 3;
    }
    clipboard->clearContents();
    for (qsizetype i = 2; i + 1 < args.size(); i += 2) {
        QFile file(args[i + 1]);
        if (!file.open(QIODevice::ReadOnly)) {
            return 4;
        }
        const QByteArray bytes = file.readAll();
        if (args[i] == QLatin1String("text/plain")) {
            clipboard->setString(QString::fromUtf8(bytes), pastiq::PasteboardType::string);
        } else {
            clipboard->setData(bytes, args[i]);
        }
    }
    QTimer::singleShot(static_cast<int>(args[1].toDouble() * 1000), &app, &QCoreApplication::quit);
    return app.exec();
}
