// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory of a computer whose connected peer floods it with empty presence frames (2,000,000
// of them, 10 MB on the wire), beside its memory before: at the peak while they arrive, and once they
// are handled, and how many frames its session hands on. The receiver is the real TLS transport on
// 127.0.0.1; its delegate keeps every frame it is given.
// usage: frame_flood [frames]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "ProcFields.h"
#include "RawTlsClient.h"
#include "TlsPeers.h"
#include "platform/fake/ManualScheduler.h"

using namespace pastiq;

namespace {

double mib(qint64 kib) {
    return static_cast<double>(kib) / 1024.0;
}

void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int frames = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 2000000;
    ManualClock clock;
    ManualScheduler scheduler(clock);
    LoopbackServiceDirectory directory;
    test::TlsPeer receiver(QStringLiteral("device-b"), QStringLiteral("Laptop"), directory, clock, scheduler);
    receiver.advertise();
    test::RawClient flooder;
    if (!flooder.connectTo(receiver.transport.serverPort())) {
        std::puts("could not connect");
        return 1;
    }
    flooder.send(test::invitationFrame(QStringLiteral("device-x")));
    if (!flooder.waitAccepted()) {
        std::puts("not accepted");
        return 1;
    }
    test::waitUntil([] { return false; }, 300);
    const qint64 before = bench::procField("/proc/self/status", "VmRSS:");
    resetPeak();
    const QByteArray beat = test::frame(FrameKind::presence, {});
    QByteArray burst;
    for (int i = 0; i < 10000; ++i) {
        burst += beat;
    }
    QElapsedTimer timer;
    timer.start();
    for (int sent = 0; sent < frames; sent += 10000) {
        flooder.send(burst);
    }
    flooder.send(test::frame(FrameKind::message, "after the flood"));
    const bool arrived = test::waitUntil(
        [&receiver] {
            return !receiver.received.isEmpty() && receiver.received.back().second == "after the flood";
        },
        120000);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const qint64 peak = bench::procField("/proc/self/status", "VmHWM:");
    test::waitUntil([] { return false; }, 500);
    const qint64 after = bench::procField("/proc/self/status", "VmRSS:");
    std::printf("%d empty presence frames (%.1f MB): %s in %.2f s; frames handed on: %lld\n", frames,
                frames * 5.0 / 1e6, arrived ? "the next message arrived" : "the next message never came",
                seconds, static_cast<long long>(receiver.received.size()));
    std::printf("resident: before %.1f MiB, peak %.1f MiB (+%.1f), after %.1f MiB (+%.1f)\n", mib(before),
                mib(peak), mib(peak - before), mib(after), mib(after - before));
    return arrived ? 0 : 1;
}
