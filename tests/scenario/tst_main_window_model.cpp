// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's view model on two computers over the in-memory network: sidebar toggles and their
// toasts, copying with its mark on virtual time, deleting, sending past the secret guard, filters and
// Escape's order; the quick-search panel over a coordinator.
#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrlQuery>
#include <QtTest>

#include "CoordinatorHarness.h"
#include "CoordinatorProbe.h"
#include "Fleet.h"
#include "TestFiles.h"
#include "ui/ClipDetails.h"
#include "ui/ClipListModel.h"
#include "ui/DesignSystem.h"
#include "ui/MainWindowModel.h"
#include "ui/Palette.h"
#include "ui/SpotlightController.h"
#include "ui/ThumbnailImageProvider.h"
#include "ui/ToastCenter.h"

using namespace pastiq;
using namespace pastiq::test;

namespace {

const QString kStudio = QStringLiteral("9f000000-0000-4000-8000-000000000001");
const QString kLaptop = QStringLiteral("1a000000-0000-4000-8000-000000000002");

// Studio (whose window we look at) and Laptop, paired and connected.
struct Pair {
    Fleet fleet;
    Fleet::Computer& studio = fleet.add(QStringLiteral("Studio"), kStudio, {kLaptop});
    Fleet::Computer& laptop = fleet.add(QStringLiteral("Laptop"), kLaptop, {kStudio});
    ToastCenter toasts{fleet.scheduler};
    std::unique_ptr<MainWindowModel> model;

    Pair() {
        studio.c().start();
        laptop.c().start();
        fleet.advance(0.01);
        model = std::make_unique<MainWindowModel>(MainWindowModel::Ports{studio.c(), studio.c(), studio.c()},
                                                  toasts, fleet.scheduler);
    }
    ~Pair() { model.reset(); }
    MainWindowModel& m() { return *model; }
    // Studio copies a text; its item id.
    QString copy(const QString& text) {
        studio.pasteboard.copyString(text);
        fleet.advance(0.3);
        return studio.c().clipboardHistory().front().id.toString(QUuid::WithoutBraces);
    }
};

}  // namespace

class TestMainWindowModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sidebarTogglesAndTheirToasts_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QStringList>("toasts");  // after the first and the second toggle
        QTest::addColumn<QStringList>("accents");
        QTest::addColumn<QStringList>("summaries");
        QTest::newRow("this computer")
            << QStringLiteral("local")
            << QStringList{QStringLiteral("This computer paused"), QStringLiteral("This computer syncing")}
            << QStringList{QStringLiteral("textTertiary"), QStringLiteral("success")}
            << QStringList{QStringLiteral("1 of 2 syncing"), QStringLiteral("2 of 2 syncing")};
        QTest::newRow("the laptop") << kLaptop
                                    << QStringList{QStringLiteral("Laptop paused"),
                                                   QStringLiteral("Laptop syncing")}
                                    << QStringList{QStringLiteral("success"), QStringLiteral("success")}
                                    << QStringList{QStringLiteral("1 of 2 syncing"),
                                                   QStringLiteral("2 of 2 syncing")};
    }
    void sidebarTogglesAndTheirToasts() {
        QFETCH(QString, device);
        QFETCH(QStringList, toasts);
        QFETCH(QStringList, accents);
        QFETCH(QStringList, summaries);
        Pair p;
        QCOMPARE(p.m().syncSummary(), QStringLiteral("2 of 2 syncing"));
        QCOMPARE(p.m().syncShort(), QStringLiteral("2/2 on"));
        for (int i = 0; i < 2; ++i) {
            p.m().toggleDeviceSync(device);
            QCOMPARE(p.toasts.message(), toasts[i]);
            QCOMPARE(p.toasts.accent(), accents[i]);
            QCOMPARE(p.m().syncSummary(), summaries[i]);
        }
    }

    void sidebarRowsFilterTheGrid() {
        Pair p;
        p.m().setQuery(QStringLiteral("anything"));  // nothing copied yet: the first copy is invited
        QCOMPARE(p.m().emptyTitle(), QStringLiteral("No clips yet"));
        p.m().setQuery(QString());
        p.copy(QStringLiteral("from the studio"));
        p.laptop.pasteboard.copyString(QStringLiteral("from the laptop"));
        p.fleet.advance(0.3);
        QCOMPARE(p.m().countLabel(), QStringLiteral("2 clips"));
        const QVariantList rows = p.m().sidebarDevices();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].toMap().value(QStringLiteral("clipCount")).toInt(), 1);
        p.m().selectDevice(kLaptop);
        QCOMPARE(p.m().countLabel(), QStringLiteral("1 of 2"));
        QCOMPARE(*p.m().filteredItems().front()->payload.text, QStringLiteral("from the laptop"));
        p.m().selectDevice(kLaptop);  // the selected row again lifts the limit
        QCOMPARE(p.m().deviceFilter(), QString());
        p.m().toggleDeviceSync(QStringLiteral("nobody"));  // not a trusted computer: nothing happens
        QCOMPARE(p.m().syncSummary(), QStringLiteral("2 of 2 syncing"));

        p.m().setQuery(QStringLiteral("nothing like it"));
        QCOMPARE(p.m().emptyTitle(), QStringLiteral("No clips match"));
        p.m().toggleDeviceSync(QStringLiteral("local"));
        p.m().toggleDeviceSync(kLaptop);
        QCOMPARE(p.m().emptyTitle(), QStringLiteral("No devices syncing"));
        QCOMPARE(p.m().emptyText(), QStringLiteral("Turn on sync for a device in the sidebar."));
    }

    // Two copies 1 s apart: only the second keeps the mark, until 1.5 s after its own copy.
    void copiedMarkFollowsTheLatestCopy() {
        Pair p;
        const QString first = p.copy(QStringLiteral("first"));
        const QString second = p.copy(QStringLiteral("second"));
        p.m().copy(first);
        QCOMPARE(p.m().copiedID(), first);
        QCOMPARE(p.toasts.message(), QStringLiteral("Copied to clipboard"));
        QCOMPARE(*p.studio.pasteboard.stringForType(PasteboardType::string), QStringLiteral("first"));
        p.fleet.advance(1);
        p.m().copy(second);
        p.fleet.advance(1);  // 2 s after the first copy, 1 s after the second
        QCOMPARE(p.m().copiedID(), second);
        p.fleet.advance(0.5 + 0.001);
        QCOMPARE(p.m().copiedID(), QString());
    }

    void relativeTimesAgeOnlyWhileTheWindowShows() {
        Pair p;
        p.copy(QStringLiteral("aging"));
        const double date = p.studio.c().clipboardHistory().front().date;
        QSignalSpy ticks(&p.m(), &MainWindowModel::timeTickChanged);
        p.fleet.advance(120);
        QCOMPARE(ticks.count(), 0);  // hidden: nothing asks for new texts
        const QString twoMinutes = p.m().relativeTime(date);
        p.m().setWindowShown(true);
        QCOMPARE(ticks.count(), 1);  // shown again: current at once
        p.fleet.advance(MainWindowModel::relativeTimeRefreshSeconds * 2 + 0.001);
        QCOMPARE(ticks.count(), 3);
        QVERIFY(p.m().relativeTime(date) != twoMinutes);
        p.m().setWindowShown(false);
        p.fleet.advance(600);
        QCOMPARE(ticks.count(), 3);
    }

    // Every view reads the time of the last tick: a text asked for between ticks is the one the cards
    // drew at the tick (no "1m ago" on a card beside "2m ago" in the panel). A new clip's seconds are
    // counted every second, and once it is a minute old the half-minute tick is back.
    void viewsAgreeBetweenTicks() {
        Pair p;
        p.copy(QStringLiteral("older"));
        const double older = p.studio.c().clipboardHistory().front().date;
        p.fleet.advance(older + 119.5 - p.fleet.clock.now());
        p.m().setWindowShown(true);
        QCOMPARE(p.m().relativeTime(older), QStringLiteral("1m ago"));
        p.fleet.advance(1);  // past two minutes, before the next tick
        QCOMPARE(p.m().relativeTime(older), QStringLiteral("1m ago"));

        QSignalSpy ticks(&p.m(), &MainWindowModel::timeTickChanged);
        p.copy(QStringLiteral("fresh"));
        const double fresh = p.studio.c().clipboardHistory().front().date;
        QCOMPARE(p.m().relativeTime(fresh), QStringLiteral("just now"));
        p.fleet.advance(10);
        QVERIFY2(ticks.count() >= 9, qPrintable(QString::number(ticks.count())));
        QVERIFY(p.m().relativeTime(fresh).endsWith(QStringLiteral("s ago")));
        p.fleet.advance(60);
        ticks.clear();
        p.fleet.advance(60);
        QVERIFY2(ticks.count() <= 2, qPrintable(QString::number(ticks.count())));
    }

    // A card of an image loaded at start asks for its thumbnail: made on demand, decoded off the
    // main thread, to the width the card asks; a clip without an image answers an empty picture.
    void thumbnailsOfClipsLoadedAtStart() {
        CoordinatorHarness h;
        QString image;
        QString text;
        {
            PastiqCoordinator& c = h.make();
            c.start();
            h.pasteboard.clearContents();
            h.pasteboard.setData(pngBytes(1600, 400), PasteboardType::png);
            h.advance(0.3);
            image = c.clipboardHistory().front().fingerprint;
            h.pasteboard.copyString(QStringLiteral("words"));
            h.advance(0.3);
            text = c.clipboardHistory().front().fingerprint;
            c.prepareForTermination();
        }
        PastiqCoordinator& c = h.make();
        QVERIFY(c.imageThumbnailByFingerprint().isEmpty());
        ThumbnailImageProvider provider(c);
        auto picture = [&provider](const QString& id) {
            std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(id, QSize(256, 0)));
            QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
            if (!finished.wait(5000)) {
                response.release();  // the coordinator may still answer it: left alone
                return QImage(1, 1, QImage::Format_Mono);
            }
            // No texture for an empty picture.
            std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
            return texture ? texture->image() : QImage();
        };
        QCOMPARE(picture(image).size(), QSize(256, 64));
        QVERIFY(c.imageThumbnailByFingerprint().contains(image));
        QCOMPARE(picture(image).size(), QSize(256, 64));  // kept: no second making
        QVERIFY(picture(text).isNull());
    }

    void deletingTheSelectedClipClosesThePanel() {
        Pair p;
        const QString id = p.copy(QStringLiteral("to be deleted"));
        p.m().setSelectedID(id);
        QCOMPARE(p.m().sendTargets().size(), 1);
        p.m().deleteClip(id);
        QCOMPARE(p.m().selectedID(), QString());
        QCOMPARE(p.toasts.message(), QStringLiteral("Clip deleted"));
        QCOMPARE(p.toasts.accent(), QStringLiteral("danger"));
        QVERIFY(p.studio.c().clipboardHistory().isEmpty());
        QVERIFY(p.m().sendTargets().isEmpty());

        // The toast's Undo brings it back, the panel open on it again; only while the toast shows.
        QCOMPARE(p.toasts.actionText(), QStringLiteral("Undo"));
        p.fleet.advance(ToastCenter::displaySeconds + 0.1);  // longer than a toast without a button
        QVERIFY(p.toasts.shown());
        p.toasts.triggerAction();
        QCOMPARE(p.studio.c().clipboardHistory().size(), 1);
        QCOMPARE(p.m().selectedID(),
                 p.studio.c().clipboardHistory().front().id.toString(QUuid::WithoutBraces));
        QCOMPARE(p.toasts.message(), QStringLiteral("Clip restored"));
        QCOMPARE(p.toasts.actionText(), QString());
        p.toasts.triggerAction();  // once only
        QCOMPARE(p.studio.c().clipboardHistory().size(), 1);

        p.m().deleteClip(p.m().selectedID());
        p.fleet.advance(ToastCenter::actionDisplaySeconds + 0.1);
        QVERIFY(!p.toasts.shown());
        p.toasts.triggerAction();
        QVERIFY(p.studio.c().clipboardHistory().isEmpty());
    }

    // A likely secret is held back at the first press (no toast) and goes at the second.
    void sendingPastTheGuard() {
        Pair p;
        p.m().toggleDeviceSync(QStringLiteral("local"));  // nothing goes out on its own
        const QString plain = p.copy(QStringLiteral("hello laptop"));
        const QString secret = p.copy(QStringLiteral("ghp_0123456789abcdefghijABCDEFGHIJklmnopqr"));
        p.m().send(plain, kLaptop);
        p.fleet.advance(0.1);
        QCOMPARE(p.toasts.message(), QStringLiteral("Sent to Laptop"));
        QCOMPARE(*p.laptop.pasteboard.stringForType(PasteboardType::string), QStringLiteral("hello laptop"));

        p.toasts.show(QStringLiteral("something else"));
        p.m().send(secret, kLaptop);
        p.fleet.advance(0.1);
        QCOMPARE(p.toasts.message(), QStringLiteral("something else"));
        QVERIFY(p.studio.c().statusText().contains(QStringLiteral("again within 30 seconds")));
        p.m().send(secret, kLaptop);
        p.fleet.advance(0.1);
        QCOMPARE(p.toasts.message(), QStringLiteral("Sent to Laptop"));
        QCOMPARE(*p.laptop.pasteboard.stringForType(PasteboardType::string),
                 QStringLiteral("ghp_0123456789abcdefghijABCDEFGHIJklmnopqr"));
    }

    // A keystroke moves only the cards that come or go; another order makes the grid anew.
    void gridMovesOnlyWhatChanged() {
        Pair p;
        QStringList ids;
        for (const char* text : {"apple pie", "apple tart", "banana bread"}) {
            ids.append(p.copy(QString::fromLatin1(text)));
        }
        ClipListModel grid(p.m());
        QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        int resets = 0;
        QList<int> removed;
        QList<int> inserted;
        connect(&grid, &QAbstractItemModel::modelReset, [&] { ++resets; });
        connect(&grid, &QAbstractItemModel::rowsRemoved,
                [&](const QModelIndex&, int first, int last) { removed.append(last - first + 1); });
        connect(&grid, &QAbstractItemModel::rowsInserted,
                [&](const QModelIndex&, int first, int last) { inserted.append(last - first + 1); });
        const auto texts = [&] {
            QStringList out;
            for (int row = 0; row < grid.rowCount(); ++row) {
                out.append(grid.data(grid.index(row), ClipListModel::bodyTextRole).toString());
            }
            return out;
        };
        QCOMPARE(texts(), (QStringList{"banana bread", "apple tart", "apple pie"}));

        QSignalSpy derived(&p.m(), &MainWindowModel::derivedChanged);
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        p.m().setQuery(QStringLiteral("apple"));
        p.m().setQuery(QStringLiteral("apple p"));
        QCOMPARE(texts(), QStringList{"apple pie"});
        QCOMPARE(removed, (QList<int>{1, 1}));
        QCOMPARE(derived.count(), 0);  // the sidebar and the summaries stay as they are
        QCOMPARE(changed.count(), 0);
        p.m().setQuery(QString());
        QCOMPARE(texts(), (QStringList{"banana bread", "apple tart", "apple pie"}));
        QCOMPARE(inserted, QList<int>{2});  // the two that came back sit together: one insertion
        p.copy(QStringLiteral("cherry"));
        QCOMPARE(grid.data(grid.index(0), ClipListModel::bodyTextRole).toString(), QStringLiteral("cherry"));
        QCOMPARE(inserted, (QList<int>{2, 1}));
        QCOMPARE(resets, 0);
        p.m().setSort(QStringLiteral("oldest"));
        QCOMPARE(resets, 1);
        QCOMPARE(texts().front(), QStringLiteral("apple pie"));
        // A clip that changes in place (pinned, in an order that ignores pins) is told as changed.
        changed.clear();
        p.m().togglePin(ids.front());
        QCOMPARE(resets, 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.front().front().value<QModelIndex>().row(), 0);
        QVERIFY(grid.data(grid.index(0), ClipListModel::isPinnedRole).toBool());
        // Back to the newest first: a clip copied again moves its card to the top, one move, so the
        // view keeps the card (and the current one) and follows it.
        p.m().setSort(QStringLiteral("recent"));
        QSignalSpy moved(&grid, &QAbstractItemModel::rowsMoved);
        const int before = resets;
        const QString oldest = texts().back();
        const QString oldestID =
            grid.data(grid.index(grid.rowCount() - 1), ClipListModel::itemIDRole).toString();
        p.m().copy(oldestID);
        QCOMPARE(resets, before);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(texts(),
                 (QStringList{"apple pie", oldest, "cherry", "banana bread"}));  // after the pinned one
        QCOMPARE(grid.rowOf(oldestID), 1);
    }

    // A file clip's panel lists its files; "show in folder" names a file by its place in the clip
    // and reveals the path the clip holds, only for a clip copied here.
    void fileClipsListTheirFiles() {
        Pair p;
        QTemporaryDir folder;
        const QString report = folder.path() + QStringLiteral("/report.pdf");
        QVERIFY(writeFile(report, QByteArray(1500, 'x')));
        QStringList revealed;
        bool revealWorks = true;
        p.m().setFolderRevealer([&](const QString& path) {
            revealed.append(path);
            return revealWorks;
        });
        p.studio.pasteboard.clearContents();
        p.studio.pasteboard.writeURLs({QUrl::fromLocalFile(report), QUrl::fromLocalFile(folder.path())});
        p.fleet.advance(0.3);
        const QString id = p.studio.c().clipboardHistory().front().id.toString(QUuid::WithoutBraces);
        p.m().setSelectedID(id);
        const QVariantMap details = p.m().selectedItem();
        QCOMPARE(details.value(QStringLiteral("typeLabel")).toString(), QStringLiteral("File"));
        QCOMPARE(details.value(QStringLiteral("extraLabel")).toString(), QStringLiteral("Size"));
        const QVariantList files = details.value(QStringLiteral("files")).toList();
        QCOMPARE(files.size(), 2);
        QCOMPARE(files[0].toMap().value(QStringLiteral("name")).toString(), QStringLiteral("report.pdf"));
        QVERIFY(!files[0].toMap().value(QStringLiteral("size")).toString().isEmpty());
        QVERIFY(files[0].toMap().value(QStringLiteral("exists")).toBool());
        QVERIFY(files[1].toMap().value(QStringLiteral("isDirectory")).toBool());

        p.m().showInFolder(id, 0);
        p.m().showInFolder(id, 2);  // no such file in the clip
        p.m().showInFolder(id, -1);
        QCOMPARE(revealed, QStringList{report});
        revealWorks = false;
        p.m().showInFolder(id, 1);
        QCOMPARE(p.toasts.message(), QStringLiteral("Not on this computer"));

        // On the laptop the clip names the studio's paths: listed, never shown.
        const auto received = p.laptop.c().clipboardHistory();
        QVERIFY(!received.isEmpty() && received.front().wasDeliveredRemotely);
        const QVariantMap there = clipDetails(received.front());
        QCOMPARE(there.value(QStringLiteral("files")).toList().size(), 2);
        QVERIFY(!there.value(QStringLiteral("files"))
                     .toList()[0]
                     .toMap()
                     .value(QStringLiteral("exists"))
                     .toBool());
    }

    // A sidebar row's menu: its sync paused, the clipboard sent, the computer unpaired or blocked,
    // after which it leaves the sidebar and the send targets; this computer's row has none.
    void computerMenus_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("staysListed");
        QTest::newRow("stop syncing") << "sync"
                                      << "Laptop paused" << true;
        QTest::newRow("unpair") << "unpair"
                                << "Unpaired Laptop" << false;
        QTest::newRow("block") << "block"
                               << "Blocked Laptop" << false;
    }
    void computerMenus() {
        QFETCH(QString, action);
        QFETCH(QString, toast);
        QFETCH(bool, staysListed);
        Pair p;
        QVERIFY(p.m().computerMenu(QStringLiteral("local")).isEmpty());
        QStringList actions;
        for (const QVariant& e : p.m().computerMenu(kLaptop)) {
            actions.append(e.toMap().value(QStringLiteral("action")).toString());
        }
        QCOMPARE(actions, (QStringList{QStringLiteral("sync"), QStringLiteral("sendClipboard"),
                                       QStringLiteral("rename"), QString(), QStringLiteral("unpair"),
                                       QStringLiteral("block")}));
        p.m().selectDevice(kLaptop);
        p.m().computerAction(kLaptop, action);
        p.fleet.advance(0.1);
        QCOMPARE(p.toasts.message(), toast);
        const auto listed = [&] {
            for (const QVariant& row : p.m().sidebarDevices()) {
                if (row.toMap().value(QStringLiteral("id")).toString() == kLaptop) {
                    return true;
                }
            }
            return false;
        };
        QCOMPARE(listed(), staysListed);
        QCOMPARE(test::probe(p.studio.c()).connectedDeviceIDs().contains(kLaptop), staysListed);
        // The grid is no longer limited to a computer that has no row.
        QCOMPARE(p.m().deviceFilter(), staysListed ? kLaptop : QString());
        const QString id = p.copy(QStringLiteral("after the menu"));
        p.m().setSelectedID(id);
        QCOMPARE(p.m().sendTargets().size(), staysListed ? 1 : 0);
    }

    // Rename from the row's menu opens the sheet; Escape leaves the name, Rename gives the new one.
    void renamingFromTheRowMenu() {
        Pair p;
        const auto rowName = [&] {
            for (const QVariant& row : p.m().sidebarDevices()) {
                if (row.toMap().value(QStringLiteral("id")).toString() == kLaptop) {
                    return row.toMap().value(QStringLiteral("name")).toString();
                }
            }
            return QString();
        };
        p.m().computerAction(kLaptop, QStringLiteral("rename"));
        QCOMPARE(p.m().renaming().value(QStringLiteral("name")).toString(), QStringLiteral("Laptop"));
        QVERIFY(p.m().escape());
        QVERIFY(p.m().renaming().isEmpty());
        QCOMPARE(rowName(), QStringLiteral("Laptop"));
        p.m().computerAction(kLaptop, QStringLiteral("rename"));
        p.m().finishRename(QStringLiteral("Ada's desk"));
        QVERIFY(p.m().renaming().isEmpty());
        QCOMPARE(rowName(), QStringLiteral("Ada's desk"));
        QCOMPARE(p.toasts.message(), QStringLiteral("Laptop is now called Ada's desk."));
    }

    // A card's menu offers what fits its clip; a link opens only when it is a web or mail address;
    // an image is saved byte for byte where the person chose, a failure said; a paste with no
    // application to go back to is said.
    void cardMenus() {
        Pair p;
        QList<QUrl> opened;
        QString savePath;
        QList<QUuid> pasted;
        bool previousApp = true;
        p.m().clipActions()->setDesktop({
            [&](const QUuid& id) {
                pasted.append(id);
                return previousApp;
            },
            [&](const QUrl& url) {
                opened.append(url);
                return true;
            },
            [&](const QString&) { return savePath; },
        });
        const auto actions = [&](const QString& id) {
            QStringList out;
            for (const QVariant& e : p.m().clipActions()->menu(id)) {
                out.append(e.toMap().value(QStringLiteral("action")).toString());
            }
            return out;
        };
        const QString text = p.copy(QStringLiteral("a plain text"));
        QCOMPARE(actions(text), (QStringList{QStringLiteral("copy"), QStringLiteral("paste"),
                                             QStringLiteral("pin"), QString(), QStringLiteral("delete")}));
        const QString link = p.copy(QStringLiteral("https://example.org/a?b=1"));
        QVERIFY(actions(link).contains(QStringLiteral("openLink")));
        p.m().clipActions()->openLink(link);
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/a?b=1"))});
        p.m().clipActions()->openLink(text);  // no address: nothing opens
        QCOMPARE(opened.size(), 1);

        p.studio.pasteboard.clearContents();
        const QByteArray png = pngBytes(6, 4);
        p.studio.pasteboard.setData(png, PasteboardType::png);
        p.fleet.advance(0.3);
        const QString image = p.studio.c().clipboardHistory().front().id.toString(QUuid::WithoutBraces);
        QVERIFY(actions(image).contains(QStringLiteral("saveImage")));
        QTemporaryDir folder;
        const QString before = p.toasts.message();
        p.m().clipActions()->saveImage(image);  // cancelled: nothing written, nothing said
        QCOMPARE(p.toasts.message(), before);
        QVERIFY(QDir(folder.path()).isEmpty());
        savePath = folder.path() + QStringLiteral("/picture.png");
        p.m().clipActions()->saveImage(image);
        QCOMPARE(readFile(savePath), png);
        QCOMPARE(p.toasts.message(), QStringLiteral("Image saved"));
        savePath = folder.path() + QStringLiteral("/no such folder/picture.png");
        p.m().clipActions()->saveImage(image);
        QVERIFY(p.toasts.message().startsWith(QStringLiteral("Could not save the image: ")));

        p.m().clipActions()->paste(text);
        QCOMPARE(pasted, QList<QUuid>{QUuid::fromString(text)});
        previousApp = false;
        p.m().clipActions()->paste(text);
        QCOMPARE(p.toasts.message(), QStringLiteral("No application to paste into"));
    }

    // A dragged card carries what another application can take: its text, its address, its picture,
    // or its files while they are on this computer; nothing of a received clip's paths.
    void dragCarriesTheClip() {
        QTemporaryDir folder;
        const QString file = folder.path() + QStringLiteral("/notes.txt");
        QVERIFY(writeFile(file, "notes"));
        ClipboardPayload text;
        text.text = QStringLiteral("dragged words");
        ClipboardPayload link;
        link.kind = ClipboardPayloadKind::link;
        link.urlString = QStringLiteral("https://example.org/page");
        ClipboardPayload image;
        image.kind = ClipboardPayloadKind::image;
        image.imageData = pngBytes(3, 2);
        ClipboardPayload files;
        files.kind = ClipboardPayloadKind::file;
        files.attachments = {{QUuid::createUuid(), QStringLiteral("notes.txt"), file, false, 5, {}, {}},
                             {QUuid::createUuid(),
                              QStringLiteral("gone.txt"),
                              folder.path() + QStringLiteral("/gone"),
                              false,
                              1,
                              {},
                              {}}};
        ClipboardPayload goneFiles = files;
        goneFiles.attachments.removeFirst();

        auto data = ClipActions::dragData(text, false);
        QVERIFY(data);
        QCOMPARE(data->text(), QStringLiteral("dragged words"));
        data = ClipActions::dragData(link, false);
        QCOMPARE(data->urls(), QList<QUrl>{QUrl(QStringLiteral("https://example.org/page"))});
        QCOMPARE(data->text(), QStringLiteral("https://example.org/page"));
        data = ClipActions::dragData(image, false);
        QCOMPARE(data->data(QStringLiteral("image/png")), *image.imageData);
        data = ClipActions::dragData(files, false);
        QCOMPARE(data->urls(), QList<QUrl>{QUrl::fromLocalFile(file)});  // only what is there
        QVERIFY(!ClipActions::dragData(files, true));                    // the sender's paths
        QVERIFY(!ClipActions::dragData(goneFiles, false));
        QVERIFY(!ClipActions::dragData(ClipboardPayload(), false));  // no text at all
        ClipboardPayload fileLink = link;  // a link to a file of this computer drops as text only
        fileLink.urlString = QStringLiteral("file:///home/someone/.ssh/id_ed25519");
        data = ClipActions::dragData(fileLink, true);
        QVERIFY(data->urls().isEmpty());
        QCOMPARE(data->text(), *fileLink.urlString);
    }

    // Only web and mail addresses are opened from a clip: it may come from any application or computer.
    void openableLinks_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://example.org/path" << true;
        QTest::newRow("http") << "http://192.168.1.4:8080/" << true;
        QTest::newRow("mail") << "mailto:someone@example.org" << true;
        QTest::newRow("a local file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("another program's scheme") << "steam://run/1" << false;
        QTest::newRow("no host") << "https:///nothing" << false;
        QTest::newRow("not an address") << "hello there" << false;
    }
    void openableLinks() {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        PayloadSummary payload;
        payload.kind = ClipboardPayloadKind::link;
        payload.urlString = address;
        QCOMPARE(ClipActions::openableUrl(payload).has_value(), opens);
    }

    // A mail address keeps what a message is, never a file to attach.
    void mailLinksKeepOnlyTheMessage() {
        const auto url = ClipActions::openableUrl(QStringLiteral(
            "mailto:a@example.org?subject=Hi&attach=/home/u/.ssh/id_rsa&Attachment=x&body=See"));
        QVERIFY(url);
        const QUrlQuery query(*url);
        QCOMPARE(query.queryItemValue(QStringLiteral("subject")), QStringLiteral("Hi"));
        QCOMPARE(query.queryItemValue(QStringLiteral("body")), QStringLiteral("See"));
        QVERIFY(!url->toString().contains(QStringLiteral("attach"), Qt::CaseInsensitive));
        QCOMPARE(url->path(), QStringLiteral("a@example.org"));
    }

    // A card's receipts follow the delivery: waiting while the other computer is away, then what it
    // answered, as a change of that card alone.
    void cardReceiptsFollowTheDelivery() {
        Pair p;
        ClipListModel grid(p.m());
        const auto receipts = [&] {
            QStringList out;
            for (const QVariant& r : grid.data(grid.index(0), ClipListModel::receiptsRole).toList()) {
                const QVariantMap row = r.toMap();
                out.append(row.value(QStringLiteral("name")).toString() + QLatin1Char(':') +
                           row.value(QStringLiteral("label")).toString());
            }
            return out;
        };
        p.fleet.network.setLinkDown(test::probe(p.studio.c()).peerID(), test::probe(p.laptop.c()).peerID(),
                                    true);
        p.copy(QStringLiteral("while the laptop is away"));
        QCOMPARE(receipts(), QStringList{QStringLiteral("Laptop:Sending…")});
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        p.fleet.network.setLinkDown(test::probe(p.studio.c()).peerID(), test::probe(p.laptop.c()).peerID(),
                                    false);
        p.fleet.advance(5);
        QCOMPARE(receipts(), QStringList{QStringLiteral("Laptop:On its clipboard")});
        QVERIFY(!changed.isEmpty());
        QCOMPARE(changed.back().front().value<QModelIndex>().row(), 0);
        p.m().setSelectedID(grid.data(grid.index(0), ClipListModel::itemIDRole).toString());
        QCOMPARE(p.m().selectedItem().value(QStringLiteral("receipts")).toList().size(), 1);
    }

    // The quick-search panel on a coordinator: made once, placed under the pointer's screen, opened
    // and closed with spotlightPresented, fed by new clips, driven by keys.
    void quickSearchPanel() {
        CoordinatorHarness h;
        PastiqCoordinator& c = h.make();
        c.start();
        for (const char* text : {"first clip", "second clip"}) {
            h.pasteboard.copyString(QString::fromLatin1(text));
            h.advance(0.3);
        }
        struct Windowing final : SpotlightWindowing {
            QList<quint32> activations;
            QList<quint32> windowsActivated;
            void keepOutOfTaskbar(QWindow&) override {}
            void activate(QWindow&, quint32 time) override { activations.append(time); }
            quint32 userTime() override { return 4242; }
            quint32 activeWindow() override { return 77; }
            void activateWindow(quint32 window) override { windowsActivated.append(window); }
            bool compositing() override { return false; }
            bool held = false;
            QList<TypedKey> typedWhileHeld;
            bool holdKeyboard(quint32 time) override {
                held = time == 4242;
                return held;
            }
            QList<TypedKey> releaseKeyboard() override {
                held = false;
                return std::exchange(typedWhileHeld, {});
            }
        } windowing;
        QQmlEngine engine;
        ThemePalette palette;
        installDesignSystem(engine, palette);
        SpotlightController spotlight;
        spotlight.install({c, c, c, c}, engine, windowing);

        c.setSpotlightPresented(true);
        QQuickWindow* panel = spotlight.panel();
        QVERIFY(spotlight.isShown() && panel != nullptr && panel->isVisible());
        QCOMPARE(panel->size(), QSize(720, 496));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(panel->position(),
                 QPoint(screen.x() + (screen.width() - 720) / 2, screen.y() + int(0.16 * screen.height())));
        QTRY_COMPARE(windowing.activations, QList<quint32>{4242});  // with the shortcut's time

        spotlight.setQuery(QStringLiteral("clip"));
        spotlight.show();  // shown again while shown: the query stays
        QCOMPARE(spotlight.query(), QStringLiteral("clip"));
        QCOMPARE(spotlight.resultCount(), 2);
        h.pasteboard.copyString(QStringLiteral("third clip"));
        h.advance(0.3);
        QCOMPARE(spotlight.resultCount(), 3);  // a new clip shows at once
        QCOMPARE(spotlight.resultCountText(), QStringLiteral("3 results"));

        QTest::keyClick(panel, Qt::Key_Down);
        QTest::keyClick(panel, Qt::Key_Return);
        h.advance(0.01);
        QCOMPARE(*h.pasteboard.stringForType(PasteboardType::string), QStringLiteral("second clip"));
        QVERIFY(!c.spotlightPresented() && !spotlight.isShown() && !panel->isVisible());

        c.setSpotlightPresented(true);
        QCOMPARE(spotlight.panel(), panel);  // made once
        QCOMPARE(spotlight.query(), QString());
        QCOMPARE(spotlight.selectedIndex(), 0);
        QTest::keyClick(panel, Qt::Key_Escape);
        QVERIFY(!c.spotlightPresented() && !panel->isVisible());

        // Ctrl and a digit as X11 sends it: no text, the digit is the key's.
        c.setSpotlightPresented(true);
        QTest::sendKeyEvent(QTest::KeyAction::Click, panel, Qt::Key_3, QString(), Qt::ControlModifier);
        h.advance(0.01);
        QCOMPARE(*h.pasteboard.stringForType(PasteboardType::string), QStringLiteral("first clip"));
        QVERIFY(!c.spotlightPresented());

        // Shift+Return: the window that was in front gets the keyboard back, then the clip and Ctrl+V.
        c.setSpotlightPresented(true);
        QTest::keyClick(panel, Qt::Key_Down);
        QTest::keyClick(panel, Qt::Key_Return, Qt::ShiftModifier);
        QTRY_COMPARE(h.system.pastes, 1);
        QCOMPARE(windowing.windowsActivated, QList<quint32>{77});
        QCOMPARE(*h.pasteboard.stringForType(PasteboardType::string), QStringLiteral("third clip"));
        QVERIFY(!c.spotlightPresented());

        // Keys typed before the panel had the keyboard reach it in order ("t" leaves the third and the
        // first clip); those after a key that closed it were not meant for it.
        windowing.typedWhileHeld = {{Qt::Key_T, {}, QStringLiteral("t")},
                                    {Qt::Key_Down, {}, QString()},
                                    {Qt::Key_Return, {}, QStringLiteral("\r")},
                                    {Qt::Key_Q, {}, QStringLiteral("q")}};
        c.setSpotlightPresented(true);
        QVERIFY(windowing.held);
        QTRY_VERIFY(!c.spotlightPresented());  // once it has the keyboard, or after the hold's timeout
        h.advance(0.01);
        QCOMPARE(*h.pasteboard.stringForType(PasteboardType::string), QStringLiteral("first clip"));
        QCOMPARE(spotlight.query(), QStringLiteral("t"));
        QVERIFY(!windowing.held);
        // Closed while holding: the keyboard is let go at once.
        c.setSpotlightPresented(true);
        QVERIFY(windowing.held);
        c.setSpotlightPresented(false);
        QVERIFY(!windowing.held);
    }

    // Each Escape closes the innermost thing, the search last; a chip closes the sort popover too.
    void escapeClosesTheInnermostFirst() {
        Pair p;
        const QString id = p.copy(QStringLiteral("selected"));
        p.m().setSortOpen(true);
        p.m().setTypeFilter(QStringLiteral("text"));
        QVERIFY(!p.m().sortOpen());
        // Sheets first: they are over the rest (a clip open under them stays open).
        p.m().setSelectedID(id);
        p.m().setSortOpen(true);
        p.studio.c().setSettingsPresented(true);
        p.m().setExcludedAppsPresented(true);
        p.m().openAddComputer();
        QVERIFY(p.m().escape());
        QVERIFY(!p.m().addComputerPresented());
        QVERIFY(p.m().excludedAppsPresented());
        QVERIFY(p.m().escape());
        QVERIFY(!p.m().excludedAppsPresented());
        QVERIFY(p.studio.c().settingsPresented());
        QVERIFY(p.m().escape());
        QVERIFY(!p.studio.c().settingsPresented());
        QCOMPARE(p.m().selectedID(), id);
        QVERIFY(!p.m().sortOpen());  // the sheet closed it as it opened
        p.m().setQuery(QStringLiteral("sel"));
        QVERIFY(p.m().escape());
        QCOMPARE(p.m().selectedID(), QString());
        QCOMPARE(p.m().query(), QStringLiteral("sel"));  // the panel first, then the search
        QVERIFY(p.m().escape());
        QCOMPARE(p.m().query(), QString());
        QVERIFY(!p.m().escape());
    }
};

QTEST_MAIN(TestMainWindowModel)
#include "tst_main_window_model.moc"
