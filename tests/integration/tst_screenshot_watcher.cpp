// SPDX-License-Identifier: GPL-3.0-or-later
// The screenshot folder's watcher on a real folder, in real time (it has a thread of its own).
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "TestFiles.h"
#include "platform/ScreenshotWatcher.h"

using namespace pastiq;

namespace {

// What the watcher announced, by file name.
QStringList names(const QSignalSpy& spy) {
    QStringList out;
    for (const QList<QVariant>& call : spy) {
        out.append(QFileInfo(call.front().toString()).fileName());
    }
    out.sort();
    return out;
}

}  // namespace

class TestScreenshotWatcher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new screenshot is announced once it has had time to be written; files there before, other
    // names and other kinds are not, unless the system's records say otherwise.
    void newScreenshotsByNameAndRecords() {
        QTemporaryDir folder;
        QVERIFY(test::writeFile(folder.path() + "/Shot old.png", test::pngBytes(4, 4)));
        const QMap<QString, bool> records{{folder.path() + "/Shot 2.png", false},
                                          {folder.path() + "/picture.jpg", true}};
        ScreenshotWatcher watcher([&records](const QString& path) -> std::optional<bool> {
            const auto it = records.constFind(path);
            return it == records.cend() ? std::nullopt : std::optional(*it);
        });
        QSignalSpy found(&watcher, &ScreenshotSource::screenshotFound);
        watcher.start({folder.path(), QStringLiteral("Shot"), QString()});
        QTest::qWait(100);  // the watch is in place

        QElapsedTimer sinceWritten;
        sinceWritten.start();
        QVERIFY(test::writeFile(folder.path() + "/Shot 1.png", test::pngBytes(3, 3)));
        QVERIFY(test::writeFile(folder.path() + "/Shot 2.png", test::pngBytes(3, 3)));
        QVERIFY(test::writeFile(folder.path() + "/picture.jpg", test::pngBytes(3, 3)));
        QVERIFY(test::writeFile(folder.path() + "/photo.png", test::pngBytes(2, 2)));
        QVERIFY(test::writeFile(folder.path() + "/Shot notes.txt", "text"));
        QTRY_VERIFY_WITH_TIMEOUT(!found.isEmpty(), 5000);
        QVERIFY(sinceWritten.elapsed() >= ScreenshotWatcher::kDeliveryDelayMs - 10);
        QTest::qWait(ScreenshotWatcher::kDeliveryDelayMs + 250);
        QCOMPARE(names(found), (QStringList{"Shot 1.png", "picture.jpg"}));
    }

    // A screenshot gone before its wait is over is not announced; neither is one written while the
    // watcher was stopped, once it is started again.
    void goneOrWrittenWhileStopped() {
        QTemporaryDir folder;
        ScreenshotWatcher watcher([](const QString&) { return std::nullopt; });
        QSignalSpy found(&watcher, &ScreenshotSource::screenshotFound);
        const ScreenshotSettings settings{folder.path(), QStringLiteral("Screenshot"), QString()};
        watcher.start(settings);
        QTest::qWait(100);
        QVERIFY(test::writeFile(folder.path() + "/Screenshot brief.png", test::pngBytes(3, 3)));
        QTest::qWait(50);
        QVERIFY(QFile::remove(folder.path() + "/Screenshot brief.png"));
        watcher.stop();
        QVERIFY(test::writeFile(folder.path() + "/Screenshot while stopped.png", test::pngBytes(3, 3)));
        QTest::qWait(100);
        watcher.start(settings);
        QTest::qWait(100);
        QVERIFY(test::writeFile(folder.path() + "/Screenshot after.png", test::pngBytes(3, 3)));
        QTRY_VERIFY_WITH_TIMEOUT(!found.isEmpty(), 5000);
        QTest::qWait(ScreenshotWatcher::kDeliveryDelayMs + 250);
        QCOMPARE(names(found), QStringList{"Screenshot after.png"});
    }

    // Desktops make ~/Pictures/Screenshots when they save the first screenshot into it: from then on
    // it is the folder watched, and that first screenshot counts.
    void aFolderMadeLaterTakesOver() {
        QTemporaryDir home;
        const QString desktop = home.path() + "/Desktop";
        const QString screenshots = home.path() + "/Pictures/Screenshots";
        QVERIFY(QDir().mkpath(desktop));
        ScreenshotWatcher watcher([](const QString&) { return std::nullopt; });
        QSignalSpy found(&watcher, &ScreenshotSource::screenshotFound);
        watcher.start({desktop, QStringLiteral("Screenshot"), screenshots});
        QTest::qWait(100);
        QVERIFY(QDir().mkpath(screenshots));
        QVERIFY(test::writeFile(screenshots + "/Screenshot first.png", test::pngBytes(8, 6)));
        QTRY_COMPARE_WITH_TIMEOUT(found.size(), 1, 5000);
        QVERIFY(test::writeFile(screenshots + "/Screenshot second.png", test::pngBytes(4, 3)));
        QTRY_COMPARE_WITH_TIMEOUT(found.size(), 2, 5000);
        QVERIFY(test::writeFile(desktop + "/Screenshot elsewhere.png", test::pngBytes(2, 2)));
        QTest::qWait(ScreenshotWatcher::kDeliveryDelayMs + 250);
        QCOMPARE(names(found), (QStringList{"Screenshot first.png", "Screenshot second.png"}));
    }
};

QTEST_MAIN(TestScreenshotWatcher)
#include "tst_screenshot_watcher.moc"
