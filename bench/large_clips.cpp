// SPDX-License-Identifier: GPL-3.0-or-later
// Large clips copied by another application (xclip) on the real X11 clipboard, with the coordinator
// running here on the real pasteboard and worker pool. For each clip it prints the time from starting
// xclip until the history holds the clip, the longest lateness of a 5 ms timer on the main thread
// meanwhile (the longest time the program could not answer anything), the most CPU time the main
// thread spent between two of the timer's turns (its own work, apart from waiting for a core on a busy
// machine), and resident memory: idle before the copy and the peak until the clip is recorded (and,
// for images, its thumbnail made).
// Needs a display (DISPLAY) and xclip.
// usage: large_clips [SIZE-LIST]   e.g. "text:5,text:50,text:200,image:10,image:30,image:100" (MiB)
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "CoordinatorProbe.h"
#include "LiveCoordinator.h"
#include "ProcFields.h"
#include "TestFiles.h"

using namespace pastiq;

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// Lines of words, as a log or a dump someone copies; different for every seed.
QByteArray textOf(qint64 bytes, int seed) {
    static const char* const words[] = {"Clipboard", "history", "sync", "between", "computers",  "large",
                                        "Text",      "copied",  "from", "another", "application"};
    QByteArray out;
    out.reserve(bytes + 128);
    QRandomGenerator random(static_cast<quint32>(seed));
    out.append("seed ").append(QByteArray::number(seed)).append('\n');
    while (out.size() < bytes) {
        for (int i = 0; i < 10; ++i) {
            out.append(words[random.bounded(11)]).append(' ');
        }
        out.append(QByteArray::number(random.generate())).append('\n');
    }
    out.resize(bytes);
    return out;
}

void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) {
        refs.write("5");
    }
}

// One turn of the event loop that sleeps until something happens (the probe's 5 ms timer at the
// latest). processEvents with a time limit drops WaitForMoreEvents and would spin, keeping the main
// thread busy all the time and the busy figure at the timer's period.
void waitForEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// The main thread's responsiveness: a 5 ms timer, and how late it fired at worst. A second probe
// writes a time stamp into a pipe every 5 ms from a thread of its own and takes how long the main
// thread left it unread: event loops nested inside a blocking call run timers but leave sockets (the
// D-Bus connection among them) waiting, which the timer alone would not show.
class StallProbe : public QObject {
public:
    StallProbe() {
        if (::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) == 0) {
            notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
            connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
                std::int64_t sent[64];
                ssize_t got = 0;
                while ((got = ::read(pipe_[0], sent, sizeof sent)) > 0) {
                    const std::int64_t now = nowNs();
                    for (ssize_t i = 0; i < got / 8; ++i) {
                        // How long the stamp lay unread: it was written when it was taken.
                        worst_ = std::max(worst_, static_cast<double>(now - sent[i]) / 1e6);
                    }
                }
            });
            writer_ = std::thread([this] {
                while (!stop_) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    const std::int64_t now = nowNs();
                    [[maybe_unused]] const ssize_t written = ::write(pipe_[1], &now, sizeof now);
                }
            });
        }
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            const double ms = static_cast<double>(since_.nsecsElapsed()) / 1e6;
            worst_ = std::max(worst_, ms - 5.0);
            since_.restart();
            const std::int64_t cpu = threadCpuNs();
            worstBusy_ = std::max(worstBusy_, static_cast<double>(cpu - cpuAt_) / 1e6);
            cpuAt_ = cpu;
        });
        since_.start();
        timer_.start();
    }
    ~StallProbe() override {
        stop_ = true;
        if (writer_.joinable()) {
            writer_.join();
        }
    }
    void reset() {
        QCoreApplication::processEvents();
        worst_ = 0;
        worstBusy_ = 0;
        since_.restart();
        cpuAt_ = threadCpuNs();
    }
    double worst() const { return worst_; }
    double worstBusy() const { return worstBusy_; }

private:
    static std::int64_t nowNs() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    static std::int64_t threadCpuNs() {
        timespec t{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
    }

    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    std::thread writer_;
    std::atomic<bool> stop_{false};
    QTimer timer_;
    QElapsedTimer since_;
    double worst_ = 0;
    double worstBusy_ = 0;
    std::int64_t cpuAt_ = threadCpuNs();
};

struct Clip {
    bool image = false;
    qint64 mebibytes = 0;
};

QList<Clip> parseClips(const QString& list) {
    QList<Clip> clips;
    for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList kv = part.split(QLatin1Char(':'));
        clips.append({kv.value(0) == QLatin1String("image"), kv.value(1).toLongLong()});
    }
    return clips;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QList<Clip> clips = parseClips(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                                  : QStringLiteral("text:5,text:50,text:200,image:10,"
                                                                   "image:30,image:100"));
    bench::LiveCoordinator live(app);
    PastiqCoordinator& coordinator = live.coordinator;
    const QTemporaryDir& home = live.home;
    coordinator.start();
    StallProbe probe;
    QProcess xclip;

    std::printf("%-12s %10s %12s %14s %12s %10s %10s %12s  %s\n", "clip", "bytes", "recorded ms",
                "longest stall", "longest busy", "idle MiB", "peak MiB", "peak-idle", "status");
    int seed = static_cast<int>(QCoreApplication::applicationPid());
    for (const Clip& clip : clips) {
        ++seed;
        const QByteArray bytes = clip.image
                                     ? test::noisePng(clip.mebibytes * kMiB, static_cast<quint32>(seed))
                                     : textOf(clip.mebibytes * kMiB, seed);
        const QString file = home.filePath(QStringLiteral("clip"));
        {
            QFile out(file);
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
        }
        const QByteArray sha = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
        // Told by size here; the bytes are compared once the figures are taken.
        auto recorded = [&] {
            const auto& history = coordinator.clipboardHistory();
            if (history.isEmpty()) {
                return false;
            }
            const PayloadSummary& p = history.front().payload;
            return clip.image ? p.imageByteCount == bytes.size()
                              : p.longText && p.longText->utf8ByteCount == bytes.size();
        };
        // From the history's store, as a restore reads it.
        auto exact = [&] {
            std::optional<ClipboardPayload> whole;
            bool loaded = false;
            coordinator.loadPayload(coordinator.clipboardHistory().front().id,
                                    [&](std::optional<ClipboardPayload> p) {
                                        whole = std::move(p);
                                        loaded = true;
                                    });
            while (!loaded) {
                waitForEvents();
            }
            if (!whole) {
                return false;
            }
            const QByteArray held = clip.image ? *whole->imageData : whole->text->toUtf8();
            return QCryptographicHash::hash(held, QCryptographicHash::Sha256) == sha;
        };
        malloc_trim(0);
        QCoreApplication::processEvents();
        resetPeak();
        const qint64 idle = bench::procField("/proc/self/status", "VmRSS:");
        const quint64 before = coordinator.historyRevision();
        if (xclip.state() != QProcess::NotRunning) {
            xclip.waitForFinished(100);  // leaves when the new copy takes the clipboard
        }
        probe.reset();
        QElapsedTimer timer;
        timer.start();
        xclip.setStandardOutputFile(QProcess::nullDevice());
        xclip.start(QStringLiteral("xclip"),
                    {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                     clip.image ? QStringLiteral("image/png") : QStringLiteral("UTF8_STRING"),
                     QStringLiteral("-i"), file});
        double recordedMs = -1;
        while (timer.elapsed() < 120000) {
            waitForEvents();
            if (coordinator.historyRevision() != before && recorded()) {
                recordedMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
                break;
            }
        }
        if (clip.image && recordedMs >= 0) {  // the thumbnail is made afterwards, also part of a copy
            const QString fingerprint = coordinator.clipboardHistory().front().fingerprint;
            while (timer.elapsed() < 120000 &&
                   !coordinator.imageThumbnailByFingerprint().contains(fingerprint) &&
                   test::probe(coordinator).isThumbnailPending(fingerprint)) {
                waitForEvents();
            }
        }
        // The probes take in a stall only when the loop runs again after it.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 50) {
            waitForEvents();
        }
        const double stall = probe.worst();
        const qint64 peak = bench::procField("/proc/self/status", "VmHWM:");
        const QString name =
            QStringLiteral("%1 %2 MiB").arg(clip.image ? "image" : "text").arg(clip.mebibytes);
        const bool same = recordedMs >= 0 && exact();
        std::printf("%-12s %10lld %12s %11.1f ms %9.1f ms %10.1f %10.1f %9.1f MiB  %s%s\n", qPrintable(name),
                    static_cast<long long>(bytes.size()),
                    recordedMs < 0 ? "not recorded" : qPrintable(QString::number(recordedMs, 'f', 0)), stall,
                    probe.worstBusy(), static_cast<double>(idle) / 1024.0, static_cast<double>(peak) / 1024.0,
                    static_cast<double>(peak - idle) / 1024.0, same ? "" : "(bytes differ) ",
                    qPrintable(coordinator.statusText()));
        std::fflush(stdout);
        if (!coordinator.clipboardHistory().isEmpty() && recordedMs >= 0) {
            coordinator.deleteHistoryItem(coordinator.clipboardHistory().front().id);
        }
    }
    xclip.kill();
    xclip.waitForFinished();
    coordinator.prepareForTermination();
    return 0;
}
