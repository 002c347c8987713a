// One clip with a 25 MiB image sent to 10 connected computers on the in-memory network: the time of
// the send beside the time of one encode, and the bytes handed to the transport.
#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QTemporaryDir>

#include "coordinator/PastiqCoordinator.h"
#include "platform/DefaultsStore.h"
#include "platform/fake/FakeSystemServices.h"
#include "platform/fake/InMemoryNetwork.h"
#include "platform/fake/InMemoryPasteboard.h"
#include "platform/fake/ManualScheduler.h"

using namespace pastiq;

namespace {

ClipboardPayload bigImage() {
    ClipboardPayload p;
    p.kind = ClipboardPayloadKind::image;
    QByteArray bytes(25 << 20, Qt::Uninitialized);
    QRandomGenerator(3).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    p.imageData = bytes;
    return p;
}

struct Computer {
    QTemporaryDir folder;
    InMemoryPasteboard pasteboard;
    FakeSystemServices system;
    std::unique_ptr<DefaultsStore> defaults;
    std::unique_ptr<PeerTransport> transport;
    std::unique_ptr<PastiqCoordinator> coordinator;
};

void BM_OneEncode(benchmark::State& state) {
    const PastiqWireMessage message{PastiqWireMessage::Kind::clipboard,
                                    ClipboardMessage{QUuid::createUuid(), QStringLiteral("a"), QStringLiteral("A"), bigImage(), 1},
                                    {}, {}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(encodeWireMessage(message).size());
    }
}

void BM_FanOutToTen(benchmark::State& state) {
    ManualClock clock;
    ManualScheduler scheduler(clock);
    InlineExecutor executor;
    InMemoryNetwork network(scheduler);
    std::vector<std::unique_ptr<Computer>> fleet;
    QStringList ids;
    for (int i = 0; i <= 10; ++i) {
        ids.append(QStringLiteral("%1-device").arg(i, 2, 10, QLatin1Char('0')));
    }
    for (int i = 0; i <= 10; ++i) {
        auto c = std::make_unique<Computer>();
        c->system.hostName = QStringLiteral("Computer %1").arg(i);
        c->defaults = std::make_unique<DefaultsStore>(c->folder.path() + QStringLiteral("/d.json"));
        c->defaults->setString(QStringLiteral("device-id"), ids[i]);
        c->defaults->setStringArray(QStringLiteral("trusted-device-ids"), ids);
        c->transport = network.makeTransport(ids[i]);
        c->coordinator = std::make_unique<PastiqCoordinator>(CoordinatorServices{
            c->pasteboard, *c->defaults, clock, scheduler, executor, c->system, *c->transport, c->folder.path(),
            c->folder.path(), c->folder.path()});
        c->coordinator->start();
        fleet.push_back(std::move(c));
    }
    scheduler.advance(0.01);
    PastiqCoordinator& sender = *fleet.front()->coordinator;
    const QList<QString> targets = sender.autoSyncPeerDeviceIDs();
    if (targets.size() != 10) {
        state.SkipWithError("not all connected");
        return;
    }
    const ClipboardPayload payload = bigImage();
    qint64 bytesPerSend = 0;
    for (auto _ : state) {
        const qint64 before = network.bytesSent();
        sender.sendPayload(payload, targets, std::nullopt, false);
        bytesPerSend = network.bytesSent() - before;
        state.PauseTiming();
        scheduler.runPending();  // the ten receivers decode and answer, outside the timing
        state.ResumeTiming();
    }
    state.counters["MiB_handed_to_transport"] = static_cast<double>(bytesPerSend) / (1 << 20);
    state.counters["targets"] = static_cast<double>(targets.size());
}

}  // namespace

BENCHMARK(BM_OneEncode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FanOutToTen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

BENCHMARK_MAIN();
