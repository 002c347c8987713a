// SPDX-License-Identifier: GPL-3.0-or-later
// A process killed while it writes its history leaves the previous or the new history, never a torn
// one, with the bytes of every clip; and a clip a running pastiq recorded is on disk however the
// process ends.
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "TestFiles.h"
#include "storage/HistoryStore.h"
#include "model/HistoryIndexJson.h"

using namespace pastiq;

namespace {

// Waits until the process has printed needle; everything it printed so far is in output.
bool waitForOutput(QProcess& process, QByteArray& output, const QByteArray& needle, int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    while (!output.contains(needle)) {
        if (deadline.hasExpired() || process.state() == QProcess::NotRunning) {
            return false;
        }
        process.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
        output += process.readAll();
    }
    return true;
}

// An X server of its own, so the display can be taken away from under pastiq.
struct PrivateDisplay {
    QProcess xvfb;
    QString name;

    bool start() {
        xvfb.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("640x480x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
        QByteArray number;
        if (!waitForOutput(xvfb, number, "\n", 10000)) {
            return false;
        }
        name = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
        return true;
    }
    ~PrivateDisplay() {
        xvfb.kill();
        xvfb.waitForFinished();
    }
};

// A `pastiq --headless --verbose` of its own: display, home and folders, no session bus (the one on
// this machine may already have a Pastiq), and xclip as the application that copies.
struct HeadlessPastiq {
    PrivateDisplay display;
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess process;
    QByteArray log;

    bool start() {
        if (!display.start() || !QDir(home.path()).mkdir(QStringLiteral("runtime"))) {
            return false;
        }
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("DISPLAY"), display.name);
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(PASTIQ_PROGRAM),
                      {QStringLiteral("--headless"), QStringLiteral("--verbose")});
        return waitFor("Approve a nearby", 20000);
    }
    bool waitFor(const QByteArray& needle, int milliseconds) {
        return waitForOutput(process, log, needle, milliseconds);
    }
    bool copy(const QByteArray& text) {
        QProcess xclip;
        xclip.setProcessEnvironment(environment);
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard")});
        xclip.write(text);
        xclip.closeWriteChannel();
        return xclip.waitForFinished(10000);
    }
    void kill(int signal) { ::kill(static_cast<pid_t>(process.processId()), signal); }
    std::optional<QList<ClipboardHistoryItem>> stored() {
        return HistoryStore(home.filePath(QStringLiteral("data")), QString()).storedItems();
    }
};

bool haveXTools() {
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty();
}

}  // namespace

enum class Ending { killed, hangUp, displayLost };
Q_DECLARE_METATYPE(Ending)

class TestHistoryCrash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedWriterLeavesAWholeHistory() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/Pastiq/History");
        QRandomGenerator random(42);
        QList<qsizetype> seen;
        for (int round = 0; round < 8; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(HISTORY_CRASH_WRITER), {dir.path()});
            QVERIFY(writer.waitForReadyRead(10000));
            QTest::qWait(150 + random.bounded(600));
            ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
            QVERIFY(writer.waitForFinished(5000));
            if (!QFile::exists(folder + QStringLiteral("/index.json"))) {
                continue;  // killed before the first write finished
            }
            HistoryStore store(dir.path(), QString());
            const auto items = store.load();
            QVERIFY2(items.has_value(), "the history is torn");
            QVERIFY(items->size() == 24 || items->size() == 23);
            for (const ClipboardHistoryItem& item : *items) {
                QVERIFY2(store.payload(item).has_value(), "a clip lost its bytes");
            }
            seen.append(items->size());
            // Whatever temporary files the writer had open are the only other things in the folder;
            // blobs no item names are gone once the history is written again.
            QVERIFY(store.write(*items, store.nextSequence()).written);
            for (const QString& name : QDir(folder).entryList(QDir::Files)) {
                QVERIFY(name.startsWith(QStringLiteral("index.json")) ||
                        name.startsWith(QStringLiteral("journal")));
            }
            const QStringList blobs = QDir(folder + QStringLiteral("/blobs")).entryList(QDir::Files);
            QCOMPARE(blobs.size(), items->size());
            for (const QString& name : blobs) {
                QVERIFY(isBlobDigest(name));
            }
        }
        QVERIFY(!seen.isEmpty());
    }

    void recordedClipSurvivesTheEnd_data() {
        QTest::addColumn<Ending>("ending");
        QTest::newRow("killed two seconds after the copy") << Ending::killed;
        QTest::newRow("hung up right after the copy") << Ending::hangUp;
        QTest::newRow("display lost right after the copy") << Ending::displayLost;
    }
    void recordedClipSurvivesTheEnd() {
        QFETCH(Ending, ending);
        if (!haveXTools()) {
            QSKIP("needs Xvfb and xclip");
        }
        HeadlessPastiq pastiq;
        QVERIFY2(pastiq.start(), pastiq.log.constData());
        const QByteArray marker =
            "the clip to keep " + QByteArray::number(QRandomGenerator::global()->generate());
        QVERIFY(pastiq.copy(marker));
        QVERIFY2(pastiq.waitFor("history: 1 items", 10000), pastiq.log.constData());

        switch (ending) {
            case Ending::killed:
                QTest::qWait(2000);
                pastiq.kill(SIGKILL);
                break;
            case Ending::hangUp:
                pastiq.kill(SIGHUP);
                break;
            case Ending::displayLost:
                ::kill(static_cast<pid_t>(pastiq.display.xvfb.processId()), SIGKILL);
                break;
        }
        QVERIFY(pastiq.process.waitForFinished(20000));
        pastiq.log += pastiq.process.readAll();
        if (ending == Ending::hangUp) {
            QCOMPARE(pastiq.process.exitStatus(), QProcess::NormalExit);
            QCOMPARE(pastiq.process.exitCode(), 0);
        }
        const auto items = pastiq.stored();
        QVERIFY2(items && !items->isEmpty(), pastiq.log.constData());
        QCOMPARE(items->front().payload.text, std::optional(QString::fromUtf8(marker)));
        QVERIFY2(!pastiq.log.contains(marker), "the log holds what was copied");
    }

    // Copies that keep coming (a person copying every 0.3 s) never hold the write back: killed in
    // the middle of the stream, every clip recorded more than half a second before is on disk.
    void steadyStreamIsWrittenAsItGoes() {
        if (!haveXTools()) {
            QSKIP("needs Xvfb and xclip");
        }
        HeadlessPastiq pastiq;
        QVERIFY2(pastiq.start(), pastiq.log.constData());
        constexpr int kCopies = 20;
        QElapsedTimer clock;
        QList<qint64> recordedAt;
        for (int i = 1; i <= kCopies; ++i) {
            QVERIFY(pastiq.copy("stream " + QByteArray::number(i)));
            QVERIFY2(pastiq.waitFor("history: " + QByteArray::number(i) + " items", 10000),
                     pastiq.log.constData());
            if (recordedAt.isEmpty()) {
                clock.start();
            }
            recordedAt.append(clock.elapsed());
            QTest::qWait(300);
        }
        const qint64 killedAt = clock.elapsed();
        pastiq.kill(SIGKILL);
        QVERIFY(pastiq.process.waitForFinished(20000));
        const auto items = pastiq.stored();
        QVERIFY2(items.has_value(), pastiq.log.constData());
        QSet<QString> kept;
        for (const ClipboardHistoryItem& item : *items) {
            kept.insert(item.payload.text.value_or(QString()));
        }
        // Half a second for the write, and as much again for a loaded machine to finish it.
        for (int i = 1; i <= kCopies; ++i) {
            if (killedAt - recordedAt[i - 1] > 1000) {
                QVERIFY2(kept.contains(QStringLiteral("stream %1").arg(i)),
                         qPrintable(QStringLiteral("copy %1 of %2 is not on disk").arg(i).arg(kCopies)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestHistoryCrash)
#include "tst_history_crash.moc"
