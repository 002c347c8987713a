// Review pictures: every view of the window application, light and dark, drawn from a fixed fixture
// into PNG files for people to look at beside the design. Run it on a display (Xvfb will do):
//   pastiq_review OUTPUT-FOLDER
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

#include "CoordinatorHarness.h"
#include "coordinator/AppSettingsStore.h"
#include "platform/LoginItemService.h"
#include "ui/AppUpdater.h"
#include "ui/DesignSystem.h"
#include "ui/Palette.h"
#include "ui/SymbolIcons.h"
#include "ui/ToastCenter.h"

using namespace pastiq;

namespace {

struct NoLoginItem final : LoginItemService {
    bool isEnabled() const override { return false; }
    bool registerItem() override { return true; }
    bool unregisterItem() override { return true; }
};
struct NoTaskbar final : TaskbarPresence {
    void setShownInTaskbar(bool) override {}
};

void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool save(const QImage& image, const QString& path) {
    const bool saved = !image.isNull() && image.save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

// The four tray pictures at the tray's usual sizes, on a light and on a dark panel.
QImage trayPictures() {
    const QStringList symbols{QStringLiteral("doc.on.clipboard"), QStringLiteral("doc.on.clipboard.fill"),
                              QStringLiteral("photo.on.rectangle.angled"),
                              QStringLiteral("photo.on.rectangle.angled.fill")};
    const QList<int> sizes{22, 44};
    QImage image(symbols.size() * 64 + 16, 2 * (22 + 16 + 44 + 16), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    int y = 0;
    for (const QColor panel : {QColor(0xF4, 0xF4, 0xF6), QColor(0x1C, 0x1C, 0x22)}) {
        for (const int side : sizes) {
            painter.fillRect(0, y, image.width(), side + 16, panel);
            for (int i = 0; i < symbols.size(); ++i) {
                painter.drawPixmap(8 + i * 64 + (64 - side) / 2, y + 8,
                                   symbolIcon(symbols[i]).pixmap(side, side));
            }
            y += side + 16;
        }
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: pastiq_review OUTPUT-FOLDER\n", stderr);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);

    // The fixture: a coordinator on fakes named like a person's computer, nothing copied yet.
    test::CoordinatorHarness harness;
    harness.system.hostName = QStringLiteral("Anna's ThinkPad");
    PastiqCoordinator& coordinator = harness.make();
    NoLoginItem login;
    NoTaskbar taskbar;
    AppSettingsStore settings(harness.storedDefaults(), login, taskbar);
    ToastCenter toasts(harness.scheduler);
    AppUpdater updater;

    chooseSceneGraphBackend();  // drawn as the program draws on this machine
    ThemePalette palette;
    QQmlApplicationEngine engine;
    installDesignSystem(engine, palette);
    QQuickWindow* window = loadMainWindow(engine, {&coordinator, &settings, &toasts, &updater});
    if (window == nullptr) {
        return 1;
    }
    window->show();
    settle(1000);  // laid out and drawn before anything moves in it

    QStringList names;
    for (const PaletteColor& color : paletteColors()) {
        names.append(QString::fromLatin1(color.name));
    }
    QQmlComponent swatchComponent(&engine, QUrl(QStringLiteral("qrc:/review/PaletteSwatches.qml")));
    if (swatchComponent.isError()) {
        std::fputs(qPrintable(swatchComponent.errorString()), stderr);
        return 1;
    }
    QQuickWindow swatchWindow;
    std::unique_ptr<QObject> swatchObject(
        swatchComponent.createWithInitialProperties({{QStringLiteral("names"), names}}));
    auto* swatches = qobject_cast<QQuickItem*>(swatchObject.get());
    if (swatches == nullptr) {
        std::fputs(qPrintable(swatchComponent.errorString()), stderr);
        return 1;
    }
    swatches->setParentItem(swatchWindow.contentItem());
    swatchWindow.resize(static_cast<int>(swatches->width()), static_cast<int>(swatches->height()));
    swatchWindow.show();

    bool ok = save(trayPictures(), out + QStringLiteral("/tray.png"));
    for (const auto& [scheme, name] :
         {std::pair(ColorScheme::light, "light"), std::pair(ColorScheme::dark, "dark")}) {
        palette.setScheme(scheme);
        toasts.show(QStringLiteral("Copied to clipboard"));
        settle(1500);  // the toast's spring settles
        const QImage shot = window->grabWindow();
        const QString suffix = QStringLiteral("-%1.png").arg(QLatin1String(name));
        ok &= save(shot, out + QStringLiteral("/window") + suffix);
        ok &= save(shot.copy(0, 0, shot.width(), 52 * shot.height() / window->height()),
                   out + QStringLiteral("/titlebar") + suffix);
        const int band = 160 * shot.height() / window->height();
        ok &= save(shot.copy(shot.width() / 4, shot.height() - band, shot.width() / 2, band),
                   out + QStringLiteral("/toast") + suffix);
        ok &= save(swatchWindow.grabWindow(), out + QStringLiteral("/palette") + suffix);
    }
    return ok ? 0 : 1;
}
