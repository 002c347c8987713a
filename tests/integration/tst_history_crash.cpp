// A process killed while it writes its history leaves the previous or the new file, never a torn one.
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "model/ClipboardHistoryJson.h"

using namespace pastiq;

class TestHistoryCrash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedWriterLeavesAWholeFile() {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/Pastiq/history.json");
        QRandomGenerator random(42);
        QList<qsizetype> seen;
        for (int round = 0; round < 8; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(HISTORY_CRASH_WRITER), {dir.path()});
            QVERIFY(writer.waitForReadyRead(10000));
            QTest::qWait(150 + random.bounded(600));
            ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
            QVERIFY(writer.waitForFinished(5000));
            QFile file(path);
            if (!file.exists()) {
                continue;  // killed before the first write finished
            }
            QVERIFY(file.open(QIODevice::ReadOnly));
            const auto items = decodeHistoryFile(file.readAll());
            QVERIFY2(items.has_value(), "the history file is torn");
            QVERIFY(items->size() == 24 || items->size() == 23);
            seen.append(items->size());
        }
        QVERIFY(!seen.isEmpty());
        // Whatever temporary files the writer had open are the only other things in the folder.
        for (const QString& name : QDir(dir.path() + QStringLiteral("/Pastiq")).entryList(QDir::Files)) {
            QVERIFY(name.startsWith(QStringLiteral("history.json")));
        }
    }
};

QTEST_GUILESS_MAIN(TestHistoryCrash)
#include "tst_history_crash.moc"
