// Loading and saving a 500-item history (50 images of 1 MiB, 450 text, link and file clips), beside
// plain file I/O of the same number of bytes; and what a debounced write costs the main thread.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include "BenchHistory.h"
#include "coordinator/HistoryFile.h"
#include "coordinator/PastiqCoordinator.h"
#include "model/ClipboardHistoryJson.h"
#include "platform/DefaultsStore.h"
#include "platform/fake/FakeSystemServices.h"
#include "platform/fake/InMemoryNetwork.h"
#include "platform/fake/InMemoryPasteboard.h"
#include "platform/fake/ManualScheduler.h"
#include "platform/linux/QtScheduling.h"

using namespace pastiq;

namespace {

QList<ClipboardHistoryItem> makeHistory() {
    // One generator serves all 50 images, captured by reference so that its state runs on from
    // call to call and each image gets different noise. A generator made inside the callback would
    // repeat the same bytes.
    QRandomGenerator random(17);
    return bench::makeHistory(
        [&random](int) {
            QByteArray bytes(1 << 20, Qt::Uninitialized);
            random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
            return bytes;
        },
        512, 512);
}

// Built on the first call and then shared, so the benchmarks work on the same items with the same
// ids.
const QList<ClipboardHistoryItem>& history() {
    static const QList<ClipboardHistoryItem> items = makeHistory();
    return items;
}

// Static because the benchmark library may call a function several times while it settles on an
// iteration count, and the benchmarks share the folder. It is removed when the program ends.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// The encoded size of the whole history. It sets how much the plain read and write handle and is
// the byte count behind each throughput figure, so the four rates can be compared directly.
qint64 fileBytes() {
    static const qint64 size = encodeHistoryFile(history()).size();
    return size;
}

void BM_SaveHistory(benchmark::State& state) {
    HistoryFile file(folder().path(), QString());
    for (auto _ : state) {
        file.write(history(), file.nextSequence());
    }
    state.SetBytesProcessed(state.iterations() * fileBytes());
}

void BM_LoadHistory(benchmark::State& state) {
    HistoryFile file(folder().path(), QString());
    // Written here so that loading also works when this benchmark is run alone through a filter.
    file.write(history(), file.nextSequence());
    for (auto _ : state) {
        auto items = file.load();
        if (!items || items->size() != 500) {
            state.SkipWithError("load failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * fileBytes());
}

void BM_PlainWrite(benchmark::State& state) {
    const QByteArray bytes(fileBytes(), 'x');
    const QString path = folder().path() + QStringLiteral("/plain.bin");
    for (auto _ : state) {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a new
        // object is needed for each pass.
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.commit();
    }
    state.SetBytesProcessed(state.iterations() * fileBytes());
}

void BM_PlainRead(benchmark::State& state) {
    const QString path = folder().path() + QStringLiteral("/plain.bin");
    {
        // The inner scope closes the file, which flushes Qt's buffer, before the first timed read
        // opens it.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(fileBytes(), 'x'));
    }
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll().size());
    }
    state.SetBytesProcessed(state.iterations() * fileBytes());
}

// A pin toggled on the 500-item history, then the debounce firing: all the main thread does for a write.
void BM_MainThreadShareOfAWrite(benchmark::State& state) {
    int argc = 0;
    static QCoreApplication app(argc, nullptr);
    ManualClock clock;
    ManualScheduler scheduler(clock);
    ThreadPoolExecutor executor(&app);
    InMemoryPasteboard pasteboard;
    FakeSystemServices system;
    InMemoryNetwork network(scheduler);
    auto transport = network.makeTransport(QStringLiteral("bench"));
    DefaultsStore defaults(folder().path() + QStringLiteral("/defaults.json"));
    // The limit and the seeded file must both be in place before the coordinator is constructed:
    // the loop indexes item 250 straight afterwards, without a call to start().
    defaults.setInteger(QStringLiteral("pq.settings.historyLimit"), 500);
    {
        HistoryFile seed(folder().path() + QStringLiteral("/main"), QString());
        seed.write(history(), seed.nextSequence());
    }
    PastiqCoordinator coordinator({pasteboard, defaults, clock, scheduler, executor, system, *transport,
                                   folder().path() + QStringLiteral("/main"), folder().path(),
                                   folder().path()});
    for (auto _ : state) {
        coordinator.togglePin(coordinator.clipboardHistory()[250]);
        // Moves the manual clock on by half a second, so the debounce fires at once instead of
        // being waited for. The executor is a real thread pool, so work handed to it runs off this
        // thread.
        scheduler.advance(0.5);
    }
    // Lets jobs still in Qt's global pool finish before shutdown and before the local objects are
    // destroyed.
    QThreadPool::globalInstance()->waitForDone();
    coordinator.prepareForTermination();
}

}  // namespace

BENCHMARK(BM_SaveHistory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadHistory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();
// No UseRealTime here, unlike the others: the library's CPU time covers the calling thread and
// leaves out the pool's. The fixed 20 iterations bound the number of writes queued.
BENCHMARK(BM_MainThreadShareOfAWrite)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
