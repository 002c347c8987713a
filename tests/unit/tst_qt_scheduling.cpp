// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt timers behind every wait of the running program: a wait longer than a timer can count (int
// milliseconds, under 25 days) goes in steps and ends at its deadline, neither never nor early. And the
// thread pool behind every background task: the work runs elsewhere, its result reaches the main
// thread whole, and nothing reaches a context that is gone.
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "platform/fake/ManualScheduler.h"
#include "platform/linux/QtScheduling.h"

using namespace pastiq;

class TestQtScheduling : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What the one timer of a fresh wait is armed with.
    void armedInterval_data() {
        QTest::addColumn<double>("delaySeconds");
        QTest::addColumn<int>("armedMilliseconds");
        const int step = QtScheduler::kLongestStepMilliseconds;
        QTest::newRow("a poll") << 0.3 << 300;
        QTest::newRow("now") << 0.0 << 0;
        QTest::newRow("in the past") << -5.0 << 0;
        QTest::newRow("just under a step") << step / 1000.0 - 0.001 << step - 1;
        QTest::newRow("20 days") << 20 * 86400.0 << step;
        QTest::newRow("30 days") << 30 * 86400.0 << step;
        QTest::newRow("60 days") << 60 * 86400.0 << step;
        QTest::newRow("ten years") << 3650 * 86400.0 << step;
    }
    void armedInterval() {
        QFETCH(double, delaySeconds);
        QFETCH(int, armedMilliseconds);
        QObject context;
        QtScheduler scheduler(&context);
        scheduler.schedule(delaySeconds, [] {});
        const QList<QTimer*> timers = context.findChildren<QTimer*>();
        QCOMPARE(timers.size(), 1);
        QVERIFY(timers.front()->isActive());
        QCOMPARE(timers.front()->interval(), armedMilliseconds);
    }

    // Time of a clock of the test's own, steps of 5 ms: the work runs once the monotonic deadline
    // has come, whatever number of steps that took, and not a step before.
    void longWaitEndsAtItsDeadline() {
        QObject context;
        ManualClock clock;
        QtScheduler scheduler(&context, clock, 5);
        int runs = 0;
        const TaskHandle task = scheduler.schedule(40 * 86400.0, [&runs] { ++runs; });
        QTest::qWait(50);
        QCOMPARE(runs, 0);
        clock.advance(40 * 86400.0 - 1);
        QTest::qWait(50);
        QCOMPARE(runs, 0);
        QVERIFY(task.isPending());
        clock.advance(1);
        QTRY_COMPARE(runs, 1);
        QVERIFY(!task.isPending());
        QTest::qWait(50);
        QCOMPARE(runs, 1);
        QTRY_VERIFY(context.findChildren<QTimer*>().isEmpty());
    }

    void cancelledLongWaitStopsStepping() {
        QObject context;
        ManualClock clock;
        QtScheduler scheduler(&context, clock, 5);
        bool ran = false;
        TaskHandle task = scheduler.schedule(40 * 86400.0, [&ran] { ran = true; });
        QTest::qWait(20);
        task.cancel();
        clock.advance(41 * 86400.0);
        QTRY_VERIFY(context.findChildren<QTimer*>().isEmpty());
        QVERIFY(!ran);
    }

    void backgroundWorkHandsItsResultToTheMainThread() {
        QObject context;
        ThreadPoolExecutor executor(&context);
        constexpr int kTasks = 200;
        QThread* const main = QThread::currentThread();
        int done = 0;
        bool allElsewhere = true;
        bool allWhole = true;
        for (int i = 0; i < kTasks; ++i) {
            auto result = std::make_shared<std::vector<int>>();
            auto ranOn = std::make_shared<QThread*>(nullptr);
            executor.run(
                [result, ranOn, i] {
                    *ranOn = QThread::currentThread();
                    result->assign(1000, i);
                },
                [&, result, ranOn, i] {
                    QCOMPARE(QThread::currentThread(), main);
                    allElsewhere &= *ranOn != main;
                    allWhole &= result->size() == 1000 && result->front() == i && result->back() == i;
                    ++done;
                });
        }
        QTRY_COMPARE(done, kTasks);
        QVERIFY(allElsewhere);
        QVERIFY(allWhole);
    }

    void nothingReachesAContextThatIsGone() {
        auto context = std::make_unique<QObject>();
        ThreadPoolExecutor executor(context.get());
        auto release = std::make_shared<QSemaphore>();
        auto finished = std::make_shared<QSemaphore>();
        bool reachedMain = false;
        executor.run(
            [release, finished] {
                release->acquire();
                finished->release();
            },
            [&reachedMain] { reachedMain = true; });
        context.reset();
        release->release();
        QVERIFY(finished->tryAcquire(1, 10000));
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QVERIFY(!reachedMain);
    }
};

QTEST_GUILESS_MAIN(TestQtScheduling)
#include "tst_qt_scheduling.moc"
