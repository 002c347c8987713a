// SPDX-License-Identifier: GPL-3.0-or-later
// One clip with a 25 MiB image sent to 10 connected computers on the in-memory network: the time of
// the send beside the time of one encode, and the bytes handed to the transport.
#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include "CoordinatorProbe.h"
#include "Fleet.h"

using namespace pastiq;

namespace {

// The bytes are random rather than a real picture, and the fixed seed makes them the same on each
// call. 25 << 20 is 26,214,400 bytes, or 6,553,600 whole 32-bit words, so the fill leaves no
// uninitialized byte at the end.
ClipboardPayload bigImage() {
    ClipboardPayload p;
    p.kind = ClipboardPayloadKind::image;
    QByteArray bytes(25 << 20, Qt::Uninitialized);
    QRandomGenerator(3).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    p.imageData = bytes;
    return p;
}

void BM_OneEncode(benchmark::State& state) {
    // Built before the loop, so making the random image is not part of the encode time.
    const PastiqWireMessage message{
        PastiqWireMessage::Kind::clipboard,
        ClipboardMessage{QUuid::createUuid(), QStringLiteral("a"), QStringLiteral("A"), bigImage(), 1},
        {},
        {}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(encodeWireMessage(message).size());
    }
}

// Sets up one sender and ten receivers, then times only the sendPayload call. It stands beside
// BM_OneEncode to show how much a send to ten costs over a single encode.
void BM_FanOutToTen(benchmark::State& state) {
    test::Fleet fleet;
    QStringList ids;
    // Runs to 10 inclusive for eleven ids, "00-device" to "10-device". The list must be complete
    // before the next loop, because each computer is given the whole of it.
    for (int i = 0; i <= 10; ++i) {
        ids.append(QStringLiteral("%1-device").arg(i, 2, 10, QLatin1Char('0')));
    }
    for (int i = 0; i <= 10; ++i) {
        fleet.add(QStringLiteral("Computer %1").arg(i), ids[i], ids).c().start();
    }
    fleet.advance(0.01);
    PastiqCoordinator& sender = fleet.computers.front()->c();
    InMemoryNetwork& network = fleet.network;
    test::Fleet& scheduler = fleet;
    const QList<QString> targets = test::probe(sender).autoSyncPeerDeviceIDs();
    // With fewer targets the time would not be that of a ten-way send, so the benchmark ends with
    // an error instead of reporting a number.
    if (targets.size() != 10) {
        state.SkipWithError("not all connected");
        return;
    }
    const ClipboardPayload payload = bigImage();
    qint64 bytesPerSend = 0;
    for (auto _ : state) {
        const qint64 before = network.bytesSent();
        test::probe(sender).peers().sendPayload(payload, targets, std::nullopt, false);
        // bytesSent() is a running total, so the difference belongs to this send alone. It is
        // overwritten each round, and the counter below shows the last one.
        bytesPerSend = network.bytesSent() - before;
        state.PauseTiming();
        scheduler.advance(0);  // the ten receivers decode and answer, outside the timing
        state.ResumeTiming();
    }
    state.counters["MiB_handed_to_transport"] = static_cast<double>(bytesPerSend) / (1 << 20);
    state.counters["targets"] = static_cast<double>(targets.size());
}

}  // namespace

BENCHMARK(BM_OneEncode)->Unit(benchmark::kMillisecond)->UseRealTime();
// Five rounds are fixed here instead of letting the library choose how many to run.
BENCHMARK(BM_FanOutToTen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

BENCHMARK_MAIN();
