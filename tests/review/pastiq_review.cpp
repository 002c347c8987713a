// SPDX-License-Identifier: GPL-3.0-or-later
// Review pictures: every view of the window application, light and dark, drawn from a fixed fixture
// into PNG files for people to look at beside the design. Run it on a display (Xvfb will do):
//   pastiq_review OUTPUT-FOLDER
#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QDir>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "CoordinatorProbe.h"
#include "Fleet.h"
#include "MainWindowFixture.h"
#include "NoSpotlightWindowing.h"
#include "coordinator/AppSettingsStore.h"
#include "platform/LoginItemService.h"
#include "ui/AppUpdater.h"
#include "ui/ClipListModel.h"
#include "ui/DesignSystem.h"
#include "ui/MainWindowModel.h"
#include "ui/Palette.h"
#include "ui/SpotlightController.h"
#include "ui/SymbolIcons.h"
#include "ui/ToastCenter.h"
#include "ui/TrayStatusItem.h"

using namespace pastiq;

namespace {

// A nested event loop runs for the given real milliseconds, so layout, animations and drawing go
// on while the caller waits. A plain sleep would block the thread that does this work, and the
// next grab would show the old picture.
void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// One clip of every card kind, as if copied over the last hours on this computer and another one.
void recordFixture(PastiqCoordinator& coordinator, test::Fleet& fleet) {
    const auto payload = [](ClipboardPayloadKind kind) {
        ClipboardPayload p;
        p.kind = kind;
        return p;
    };
    QList<std::pair<ClipboardPayload, QString>> clips;
    ClipboardPayload text = payload(ClipboardPayloadKind::text);
    text.text = QStringLiteral(
        "Meet at the north entrance at ten. Bring the signed forms and the spare keys "
        "for the van; Marta has the parking pass.");
    // Copied from a mail: kept with its formatting, and marked so.
    text.formattedText = {
        {QStringLiteral("text/html"),
         "<p>Meet at the <b>north entrance</b> at ten. Bring the signed forms and the spare keys "
         "for the van; Marta has the parking pass.</p>"}};
    clips.append({text, QStringLiteral("Anna's ThinkPad")});
    ClipboardPayload code = payload(ClipboardPayloadKind::code);
    code.text = QStringLiteral("for (const auto& clip : history) {\n    if (clip.isPinned) keep(clip);\n}");
    code.languageHint = QStringLiteral("cpp");
    clips.append({code, QStringLiteral("Studio Tower")});
    ClipboardPayload titled = payload(ClipboardPayloadKind::link);
    titled.urlString = QStringLiteral("https://www.gnome.org/news/");
    titled.linkTitle = QStringLiteral("GNOME News: the latest release");
    clips.append({titled, QStringLiteral("Anna's ThinkPad")});
    ClipboardPayload bare = payload(ClipboardPayloadKind::link);
    bare.urlString = QStringLiteral("https://wiki.debian.org/DebianReleases");
    clips.append({bare, QStringLiteral("Studio Tower")});
    ClipboardPayload colour = payload(ClipboardPayloadKind::text);
    colour.text = QStringLiteral("#3B82F6");
    clips.append({colour, QStringLiteral("Anna's ThinkPad")});
    ClipboardPayload image = payload(ClipboardPayloadKind::image);
    QImage picture(640, 400, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, 400);
    sky.setColorAt(0, QColor(250, 170, 90));
    sky.setColorAt(1, QColor(60, 40, 120));
    painter.fillRect(picture.rect(), sky);
    painter.setBrush(QColor(255, 230, 160));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(420, 260), 70, 70);
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    image.imageData = buffer.data();
    image.imageWidth = 640;
    image.imageHeight = 400;
    clips.append({image, QStringLiteral("Anna's ThinkPad")});
    ClipboardPayload file = payload(ClipboardPayloadKind::file);
    file.attachments = {{QUuid::createUuid(), QStringLiteral("Quarterly report.pdf"),
                         QStringLiteral("/home/anna/Documents/Quarterly report.pdf"), false, 482133,
                         QStringLiteral("com.adobe.pdf"), std::nullopt}};
    clips.append({file, QStringLiteral("Studio Tower")});
    ClipboardPayload folder = payload(ClipboardPayloadKind::folder);
    folder.attachments = {{QUuid::createUuid(), QStringLiteral("Holiday photos"),
                           QStringLiteral("/home/anna/Pictures/Holiday photos"), true, std::nullopt,
                           std::nullopt, std::nullopt}};
    clips.append({folder, QStringLiteral("Anna's ThinkPad")});
    Timestamp date = fleet.clock.now() - 3 * 3600;
    for (const auto& [clip, sender] : clips) {
        date += 1200;  // the last one still a while ago
        test::probe(coordinator)
            .recordHistory(clip, QStringLiteral("Copied on this computer"), sender, date, false);
    }
    fleet.executor.run([] {}, [] {});
}

// A null image counts as a failure without trying to write it. One line is printed per picture,
// and the result goes back to main, which folds it into the exit code.
bool save(const QImage& image, const QString& path) {
    const bool saved = !image.isNull() && image.save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

// The four tray pictures at the tray's usual sizes, on a light and on a dark panel in its ink.
QImage trayPictures() {
    const QStringList symbols{QStringLiteral("doc.on.clipboard"), QStringLiteral("doc.on.clipboard.fill"),
                              QStringLiteral("photo.on.rectangle.angled"),
                              QStringLiteral("photo.on.rectangle.angled.fill")};
    const QList<int> sizes{22, 44};
    QImage image(symbols.size() * 64 + 16, 2 * (22 + 16 + 44 + 16), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    int y = 0;
    for (const auto& [panel, ink] : {std::pair(QColor(0xF4, 0xF4, 0xF6), QColor(0x15, 0x15, 0x1A)),
                                     std::pair(QColor(0x1C, 0x1C, 0x22), QColor(0xF3, 0xF4, 0xF7))}) {
        for (const int side : sizes) {
            painter.fillRect(0, y, image.width(), side + 16, panel);
            for (int i = 0; i < symbols.size(); ++i) {
                painter.drawPixmap(8 + i * 64 + (64 - side) / 2, y + 8,
                                   tintedTrayIcon(symbols[i], ink).pixmap(side, side));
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

    // The fixture: computers on fakes named like a person's, nothing copied yet. Anna's ThinkPad,
    // whose window we look at, is paired with two; sync with one of them is paused.
    test::Fleet fleet;
    const QString anna = QStringLiteral("a0000000-0000-4000-8000-000000000001");
    const QString studio = QStringLiteral("b0000000-0000-4000-8000-000000000002");
    const QString work = QStringLiteral("c0000000-0000-4000-8000-000000000003");
    test::Fleet::Computer& annas = fleet.add(QStringLiteral("Anna's ThinkPad"), anna, {studio, work});
    fleet.add(QStringLiteral("Studio Tower"), studio, {anna});
    fleet.add(QStringLiteral("Work Laptop"), work, {anna});
    // Nearby, not paired: a tile to pair with on the radar.
    fleet.add(QStringLiteral("Dev Box"), QStringLiteral("d0000000-0000-4000-8000-000000000004"), {});
    for (const auto& computer : fleet.computers) {
        computer->c().start();
    }
    fleet.advance(0.01);
    PastiqCoordinator& coordinator = annas.c();
    test::MainWindowFixture fixture(*annas.defaults, fleet.scheduler, coordinator);
    QQmlApplicationEngine& engine = fixture.engine;
    ThemePalette& palette = fixture.palette;
    ToastCenter& toasts = fixture.toasts;
    MainWindowModel& windowModel = fixture.windowModel;
    test::NoSpotlightWindowing spotlightWindowing;
    SpotlightController spotlight;
    spotlight.install({coordinator, coordinator, coordinator, coordinator}, engine, spotlightWindowing);
    QQuickWindow* window = fixture.load();
    if (window == nullptr) {
        return 1;
    }
    window->show();
    // The pointer out of the way, so no card is drawn hovered.
    QCursor::setPos(window->screen(), window->screen()->geometry().bottomRight());
    settle(1000);  // laid out and drawn before anything moves in it
    // The empty window first, then the fixture.
    QImage emptyLight = window->grabWindow();
    recordFixture(coordinator, fleet);
    // A likely secret, kept from the other computers: its card says so.
    annas.pasteboard.copyString(QStringLiteral("ghp_0123456789abcdefghijABCDEFGHIJklmnopqr"));
    fleet.advance(PastiqCoordinator::clipboardPollInterval);
    // The newest clip copied here and sent to both computers, so its card carries their receipts.
    annas.pasteboard.copyString(QStringLiteral("Order 48213 ships on Tuesday"));
    fleet.advance(PastiqCoordinator::clipboardPollInterval);
    fleet.advance(1);
    fixture.windowModel.toggleDeviceSync(work);
    for (const auto& [id, name] : {std::pair("org.keepassxc.KeePassXC", "KeePassXC"),
                                   std::pair("org.gnome.TextEditor", "Text Editor")}) {
        annas.system.frontmost = {QString::fromLatin1(id), QString::fromLatin1(name)};
        coordinator.addFrontmostApplicationToExclusions();
    }
    annas.system.frontmost = {QStringLiteral("org.mozilla.firefox"), QStringLiteral("Firefox")};
    fleet.advance(1);
    settle(300);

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

    // A sidebar row's menu, opened at its row and drawn.
    const auto saveComputerMenu = [&](const QString& id, int y, const QString& path) {
        QObject* menu = window->findChild<QObject*>(QStringLiteral("computerMenu"));
        if (menu == nullptr) {
            return false;
        }
        QMetaObject::invokeMethod(menu, "openFor", Q_ARG(QVariant, id),
                                  Q_ARG(QVariant, windowModel.computerMenu(id)), Q_ARG(QVariant, 150),
                                  Q_ARG(QVariant, y));
        settle(400);
        const bool saved = save(window->grabWindow(), path);
        QMetaObject::invokeMethod(menu, "close");
        return saved;
    };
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
        // The toast gone, as the rest are looked at.
        fleet.advance(ToastCenter::displaySeconds);
        settle(400);

        // A clip open in its panel, then the sort popover over it.
        const QList<ClipboardHistoryItem>& history = coordinator.clipboardHistory();
        windowModel.setSelectedID(history[4].id.toString(QUuid::WithoutBraces));
        settle(300);
        ok &= save(window->grabWindow(), out + QStringLiteral("/window-selected") + suffix);
        windowModel.setSelectedID(history[1].id.toString(QUuid::WithoutBraces));  // kept here
        settle(300);
        ok &= save(window->grabWindow(), out + QStringLiteral("/window-not-sent") + suffix);
        windowModel.setSelectedID(history[3].id.toString(QUuid::WithoutBraces));  // a file
        settle(300);
        ok &= save(window->grabWindow(), out + QStringLiteral("/window-file") + suffix);
        windowModel.setSelectedID(history.back().id.toString(QUuid::WithoutBraces));  // formatted text
        settle(300);
        ok &= save(window->grabWindow(), out + QStringLiteral("/window-formatted") + suffix);
        windowModel.setSelectedID(history[0].id.toString(QUuid::WithoutBraces));  // with receipts
        settle(300);
        ok &= save(window->grabWindow(), out + QStringLiteral("/window-delivery") + suffix);
        // Fitted to a 1366 × 768 laptop's screen under a panel, then to 1920 × 1080 at a scale of 2,
        // the panel open on both.
        const QSize fullSize = window->size();
        for (const auto& [size, picture] :
             {std::pair(QSize(1240, 741), "/window-laptop"), std::pair(QSize(960, 508), "/window-scale2")}) {
            window->resize(size);
            settle(400);
            ok &= save(window->grabWindow(), out + QLatin1String(picture) + suffix);
        }
        window->resize(fullSize);
        settle(300);
        // A card's menu, then a delete with its Undo.
        windowModel.setSelectedID(QString());
        if (QObject* menu = window->findChild<QObject*>(QStringLiteral("clipMenu"))) {
            QMetaObject::invokeMethod(menu, "openAt",
                                      Q_ARG(QVariant, history[0].id.toString(QUuid::WithoutBraces)),
                                      Q_ARG(QVariant, 420), Q_ARG(QVariant, 260));
            settle(400);
            ok &= save(window->grabWindow(), out + QStringLiteral("/window-card-menu") + suffix);
            QMetaObject::invokeMethod(menu, "close");
        } else {
            ok = false;
        }
        ok &= saveComputerMenu(studio, 175, out + QStringLiteral("/window-computer-menu") + suffix);
        windowModel.deleteClip(history[5].id.toString(QUuid::WithoutBraces));
        settle(1500);
        ok &= save(window->grabWindow(), out + QStringLiteral("/window-undo") + suffix);
        toasts.triggerAction();
        fleet.advance(ToastCenter::displaySeconds);
        settle(400);
        windowModel.setSortOpen(true);
        settle(300);
        ok &= save(window->grabWindow(), out + QStringLiteral("/window-sort") + suffix);
        windowModel.setSortOpen(false);
        windowModel.setSelectedID(QString());
        windowModel.setQuery(QStringLiteral("nothing like this"));
        settle(300);
        ok &= save(window->grabWindow(), out + QStringLiteral("/window-no-match") + suffix);
        windowModel.setQuery(QString());
        settle(200);

        // The sheets: every settings tab, the excluded applications over it, the radar.
        coordinator.setSettingsPresented(true);
        for (const QVariant& tab : SettingsSheetModel::tabs()) {
            const QString id = tab.toMap().value(QStringLiteral("id")).toString();
            fixture.settingsSheet.setTab(id);
            settle(300);
            ok &= save(window->grabWindow(), out + QStringLiteral("/settings-") + id + suffix);
        }
        fixture.settingsSheet.setTab(QStringLiteral("general"));
        windowModel.setExcludedAppsPresented(true);
        settle(300);
        ok &= save(window->grabWindow(), out + QStringLiteral("/excluded-apps") + suffix);
        coordinator.setSettingsPresented(false);
        windowModel.openAddComputer();
        settle(1500);  // the tiles' entrance
        ok &= save(window->grabWindow(), out + QStringLiteral("/add-computer") + suffix);
        // "Add by address…" pressed: the address field in place of the button.
        if (QObject* byAddress = window->findChild<QObject*>(QStringLiteral("addByAddress"))) {
            byAddress->setProperty("visible", true);
            settle(200);
            ok &= save(window->grabWindow(), out + QStringLiteral("/add-computer-by-address") + suffix);
        } else {
            ok = false;
        }
        windowModel.setAddComputerPresented(false);
        settle(200);
    }
    // Pairing: Dev Box asked from here (its tile waits), Media PC asking this computer (the request
    // over the window), and Work Laptop set up again from scratch (its row and its menu).
    const QString devBox = QStringLiteral("d0000000-0000-4000-8000-000000000004");
    test::Fleet::Computer& mediaPC =
        fleet.add(QStringLiteral("Media PC"), QStringLiteral("f0000000-0000-4000-8000-000000000006"));
    mediaPC.c().start();
    fleet.computers[2]->coordinator.reset();
    fleet.add(QStringLiteral("Work Laptop"), QStringLiteral("e0000000-0000-4000-8000-000000000005"))
        .c()
        .start();
    fleet.advance(0.01);
    for (const auto& [scheme, name] :
         {std::pair(ColorScheme::light, "light"), std::pair(ColorScheme::dark, "dark")}) {
        palette.setScheme(scheme);
        const QString suffix = QStringLiteral("-%1.png").arg(QLatin1String(name));
        windowModel.openAddComputer();
        coordinator.requestPairing(devBox);
        fleet.advance(0.01);
        settle(1500);
        ok &= save(window->grabWindow(), out + QStringLiteral("/add-computer-waiting") + suffix);
        windowModel.setAddComputerPresented(false);
        settle(200);
        ok &= save(window->grabWindow(), out + QStringLiteral("/window-new-certificate") + suffix);
        ok &= saveComputerMenu(work, 215, out + QStringLiteral("/window-new-certificate-menu") + suffix);
        mediaPC.c().requestPairing(anna);
        fleet.advance(0.01);
        settle(600);
        ok &= save(window->grabWindow(), out + QStringLiteral("/pairing-request") + suffix);
        windowModel.pairing()->answer(
            false, windowModel.pairing()->request().value(QStringLiteral("requestID")).toString());
        fleet.advance(PeerSync::refusedRequestSeconds + 1);  // a request after this answer is one again
        settle(200);
    }
    // The quick search in both appearances, as the shortcut opens it with a search typed and a row
    // chosen.
    coordinator.setSpotlightPresented(true);
    spotlight.setQuery(QStringLiteral("an"));
    settle(300);
    spotlight.setSelectedIndex(spotlight.resultCount() - 1);  // the note, a text with its length
    for (const auto& [scheme, name] :
         {std::pair(ColorScheme::light, "light"), std::pair(ColorScheme::dark, "dark")}) {
        palette.setScheme(scheme);
        settle(300);
        QQuickWindow* panel = spotlight.panel();
        ok &= panel != nullptr && save(panel->grabWindow(),
                                       out + QStringLiteral("/quick-search-%1.png").arg(QLatin1String(name)));
    }
    ok &= save(emptyLight, out + QStringLiteral("/window-empty-light.png"));
    return ok ? 0 : 1;
}
