// A process killed while it writes its history leaves the previous or the new history, never a torn
// one, with the bytes of every clip; and a clip a running pastiq recorded is on disk however the
// process ends.
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "TestFiles.h"
#include "coordinator/HistoryStore.h"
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
            QVERIFY(store.write(*items, store.nextSequence()));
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
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty()) {
            QSKIP("needs Xvfb and xclip");
        }
        PrivateDisplay display;
        QVERIFY(display.start());
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("runtime")));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("DISPLAY"), display.name);
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        // No session bus: the one on this machine may already have a Pastiq.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")));

        QProcess pastiq;
        pastiq.setProcessEnvironment(environment);
        pastiq.setProcessChannelMode(QProcess::MergedChannels);
        pastiq.start(QStringLiteral(PASTIQ_PROGRAM),
                     {QStringLiteral("--headless"), QStringLiteral("--verbose")});
        QByteArray log;
        QVERIFY2(waitForOutput(pastiq, log, "Approve a nearby", 20000), log.constData());

        const QByteArray marker =
            "the clip to keep " + QByteArray::number(QRandomGenerator::global()->generate());
        QProcess xclip;
        xclip.setProcessEnvironment(environment);
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard")});
        xclip.write(marker);
        xclip.closeWriteChannel();
        QVERIFY(xclip.waitForFinished(10000));
        QVERIFY2(waitForOutput(pastiq, log, "history: 1 items", 10000), log.constData());

        switch (ending) {
            case Ending::killed:
                QTest::qWait(2000);
                ::kill(static_cast<pid_t>(pastiq.processId()), SIGKILL);
                break;
            case Ending::hangUp:
                ::kill(static_cast<pid_t>(pastiq.processId()), SIGHUP);
                break;
            case Ending::displayLost:
                ::kill(static_cast<pid_t>(display.xvfb.processId()), SIGKILL);
                break;
        }
        QVERIFY(pastiq.waitForFinished(20000));
        log += pastiq.readAll();
        if (ending == Ending::hangUp) {
            QCOMPARE(pastiq.exitStatus(), QProcess::NormalExit);
            QCOMPARE(pastiq.exitCode(), 0);
        }
        const auto items = HistoryStore(home.filePath(QStringLiteral("data")), QString()).storedItems();
        QVERIFY2(items && !items->isEmpty(), log.constData());
        QCOMPARE(items->front().payload.text, std::optional(QString::fromUtf8(marker)));
        QVERIFY2(!log.contains(marker), "the log holds what was copied");
    }
};

QTEST_GUILESS_MAIN(TestHistoryCrash)
#include "tst_history_crash.moc"
