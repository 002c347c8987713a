// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory around large clips, as the running program meets them: before, at the peak and
// after they are gone, for a 20 MB JSON text copied and synced, and for 100 images of 25 MiB synced
// one after the other (each deleted once it has arrived, as bench/e2e_latency.sh does). Two
// coordinators in this process: the sender decodes nothing, the receiver decodes on the thread pool
// as the program does. Beside the memory figures, the encode and decode time of one 25 MiB image's
// wire message, so that neither is bought with the other.
// usage: memory_return [image-count] [--glibc-defaults]   (the latter leaves out the program's own
// allocation policy, to compare)
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "CoordinatorProbe.h"
#include "Fleet.h"
#include "model/ClipboardWireModels.h"
#include "platform/linux/LargeAllocations.h"
#include "platform/linux/QtScheduling.h"

using namespace pastiq;

namespace {

const QString kSender = QStringLiteral("9f000000-0000-4000-8000-00000000000a");
const QString kReceiver = QStringLiteral("10a00000-0000-4000-8000-00000000000b");
constexpr double kMiB = 1 << 20;

// "VmRSS" or "VmHWM" (the peak since the last resetPeak) of this process, in MiB.
double statusMiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(static_cast<qsizetype>(std::strlen(field)) + 1)
                       .trimmed()
                       .split(' ')
                       .front()
                       .toDouble() /
                   1024;
        }
    }
    return 0;
}
double residentMiB() {
    return statusMiB("VmRSS:");
}
double peakMiB() {
    return statusMiB("VmHWM:");
}
void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

// A PNG of noise, stored without compression, just under 25 MiB: what a large screenshot or photo
// copied from an image editor comes to.
QByteArray noisePng() {
    QImage image(2048, 4200, QImage::Format_RGB888);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        random.fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), image.bytesPerLine() / 4);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 100);
    return png;
}

// 20 MB of JSON as a developer copies it from a log or an API answer: records of numbers and words.
QString jsonText() {
    QString text = QStringLiteral("[");
    QRandomGenerator random(11);
    for (int i = 0; text.size() < 20'000'000; ++i) {
        text += QStringLiteral(R"({"id":%1,"score":%2,"tags":["a%3","b%4"],"ok":true},)")
                    .arg(i)
                    .arg(random.bounded(1000000))
                    .arg(random.bounded(100))
                    .arg(random.bounded(100));
    }
    text.chop(1);
    return text + QLatin1Char(']');
}

// Lets virtual time run and the thread pool finish until done() holds (at most 60 s of real time).
bool runUntil(test::Fleet& fleet, const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 60000) {
            return false;
        }
        fleet.advance(0);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The pending history writes and decodings of the receiver, done.
void settle(test::Fleet& fleet) {
    for (int i = 0; i < 3; ++i) {
        fleet.advance(1);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
}

void forgetEverything(test::Fleet& fleet) {
    for (auto& computer : fleet.computers) {
        while (!computer->c().clipboardHistory().isEmpty()) {
            computer->c().deleteHistoryItem(computer->c().clipboardHistory().front().id);
        }
    }
}

// What the clips still held take: the histories and the clipboards of both computers.
double keptMiB(test::Fleet& fleet) {
    qint64 bytes = 0;
    for (auto& computer : fleet.computers) {
        // The history holds summaries; large bytes stay in the history store on disk.
        for (const ClipboardHistoryItem& item : computer->c().clipboardHistory()) {
            bytes += item.payload.text.value_or(QString()).size() * 2;
        }
        for (const QString& type : computer->pasteboard.types()) {
            bytes += computer->pasteboard.dataForType(type).value_or(QByteArray()).size();
        }
        for (const QImage& image : computer->pasteboard.readImages()) {
            bytes += image.sizeInBytes();
        }
    }
    return static_cast<double>(bytes) / kMiB;
}

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Best and median: the best is what the work costs on a quiet machine.
QString bestAndMedian(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return QStringLiteral("%1 ms (median %2 ms)")
        .arg(values.front(), 0, 'f', 1)
        .arg(values[values.size() / 2], 0, 'f', 1);
}

void report(const char* what, double baseline, double peak, double after, double kept) {
    std::printf(
        "%-34s baseline %6.1f MiB  peak %7.1f MiB  after %6.1f MiB  (clips still held %.1f MiB; "
        "goal after <= %.1f MiB: %s)\n",
        what, baseline, peak, after, kept, baseline + kept + 32,
        after <= baseline + kept + 32 ? "met" : "missed");
}

}  // namespace

int main(int argc, char** argv) {
    const bool glibcDefaults = argc > 2 && std::strcmp(argv[2], "--glibc-defaults") == 0;
    if (!glibcDefaults) {
        returnLargeAllocationsWhenFreed();  // as pastiq's main does
    }
    QCoreApplication app(argc, argv);
    const int images = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const QByteArray png = noisePng();
    const QString json = jsonText();

    test::Fleet fleet;
    ThreadPoolExecutor pool(&app);
    auto& sender = fleet.add(QStringLiteral("Studio"), kSender, {kReceiver});
    auto& receiver = fleet.add(QStringLiteral("Laptop"), kReceiver, {kSender}, {}, &pool);
    sender.c().start();
    receiver.c().start();
    settle(fleet);
    if (test::probe(sender.c()).autoSyncPeerDeviceIDs() != QList<QString>{kReceiver}) {
        std::fputs("the two computers did not connect\n", stderr);
        return 1;
    }
    auto received = [&receiver](const QString& fingerprint) {
        return [&receiver, fingerprint] {
            const auto& history = receiver.c().clipboardHistory();
            return std::any_of(history.cbegin(), history.cend(),
                               [&](const ClipboardHistoryItem& i) { return i.fingerprint == fingerprint; });
        };
    };
    auto copyText = [&](const QString& text) {
        sender.pasteboard.copyString(text);
        fleet.advance(PastiqCoordinator::clipboardPollInterval);
        return sender.c().clipboardHistory().isEmpty() ? QString()
                                                       : sender.c().clipboardHistory().front().fingerprint;
    };
    std::printf("%s; 25 MiB image: PNG of %.1f MiB; JSON text: %.1f MB; thread pool of %d threads\n",
                glibcDefaults ? "glibc's own allocation policy" : "the program's allocation policy",
                static_cast<double>(png.size()) / kMiB, static_cast<double>(json.toUtf8().size()) / 1e6,
                QThreadPool::globalInstance()->maxThreadCount());

    // A 20 MB JSON text copied here and synced to the other computer.
    double baseline = residentMiB();
    resetPeak();
    if (!runUntil(fleet, received(copyText(json)))) {
        std::fputs("the JSON text did not arrive\n", stderr);
        return 1;
    }
    settle(fleet);
    forgetEverything(fleet);
    runUntil(fleet, received(copyText(QStringLiteral("a short text after the JSON"))));
    settle(fleet);
    report("20 MB JSON text", baseline, peakMiB(), residentMiB(), keptMiB(fleet));

    // 25 MiB images, one after the other, each forgotten on both sides once it has arrived.
    baseline = residentMiB();
    resetPeak();
    for (int i = 1; i <= images; ++i) {
        sender.pasteboard.clearContents();
        sender.pasteboard.setData(png + QByteArray(i, 'x'), PasteboardType::png);  // another image each time
        fleet.advance(PastiqCoordinator::clipboardPollInterval);
        if (sender.c().clipboardHistory().isEmpty() ||
            !runUntil(fleet, received(sender.c().clipboardHistory().front().fingerprint))) {
            std::fprintf(stderr, "image %d did not arrive\n", i);
            return 1;
        }
        settle(fleet);
        forgetEverything(fleet);
    }
    runUntil(fleet, received(copyText(QStringLiteral("a short text after the images"))));
    settle(fleet);
    char what[64];
    std::snprintf(what, sizeof what, "%d images of 25 MiB received", images);
    report(what, baseline, peakMiB(), residentMiB(), keptMiB(fleet));

    // One image's wire message, encoded and decoded on this thread.
    ClipboardMessage message{QUuid::createUuid(), kSender, QStringLiteral("Studio"), {}, 1};
    message.payload.kind = ClipboardPayloadKind::image;
    message.payload.imageData = png;
    const PastiqWireMessage wire{PastiqWireMessage::Kind::clipboard, message, {}, {}};
    // Wall time, and the CPU time of this thread (page faults included), which load elsewhere on the
    // machine leaves alone.
    std::vector<double> encodeMs, decodeMs, encodeCpuMs, decodeCpuMs;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer timer;
        timer.start();
        double cpu = threadCpuMs();
        const QByteArray encoded = encodeWireMessage(wire);
        encodeMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        encodeCpuMs.push_back(threadCpuMs() - cpu);
        timer.restart();
        cpu = threadCpuMs();
        const auto decoded = decodeWireMessage(encoded);
        decodeMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        decodeCpuMs.push_back(threadCpuMs() - cpu);
        if (!decoded || decoded->clipboard->payload.imageData->size() != png.size()) {
            std::fputs("the image message did not decode\n", stderr);
            return 1;
        }
    }
    std::printf("25 MiB image wire message, 7 times: encode %s, decode %s\n",
                qUtf8Printable(bestAndMedian(encodeMs)), qUtf8Printable(bestAndMedian(decodeMs)));
    std::printf("  the same in CPU time of the thread: encode %s, decode %s\n",
                qUtf8Printable(bestAndMedian(encodeCpuMs)), qUtf8Printable(bestAndMedian(decodeCpuMs)));
    std::printf("after all:                          resident %.1f MiB\n", residentMiB());
    return 0;
}
