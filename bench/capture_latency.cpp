// SPDX-License-Identifier: GPL-3.0-or-later
// Copy-to-record latency on the real X11 clipboard: xclip takes the clipboard, and the clock runs until
// the coordinator's history holds the clip. Prints median and 95th percentile over 200 copies of text
// and of a 2 MiB PNG. The time includes starting xclip, so it is an upper bound.
#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "LiveCoordinator.h"
#include "ThreadedClipboardOwner.h"

using namespace pastiq;

namespace {

QImage noiseOfAbout(qsizetype bytes) {
    // Noise does not compress, so its PNG is about as large as its pixels.
    const int side = static_cast<int>(std::sqrt(bytes / 4.0));
    QImage image(side, side, QImage::Format_ARGB32);
    QRandomGenerator(9).fillRange(reinterpret_cast<quint32*>(image.bits()), image.sizeInBytes() / 4);
    return image;
}

QByteArray png(const QImage& image) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 0);
    return out;
}

void report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-24s copies=%zu median=%.1f ms p95=%.1f ms max=%.1f ms\n", what, ms.size(),
                ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    bench::LiveCoordinator live(app);
    PastiqCoordinator& coordinator = live.coordinator;
    coordinator.setHistoryLimit(500);
    coordinator.start();

    auto measure = [&](const char* what, int copies, auto bytesFor, const QString& type) {
        std::vector<double> ms;
        for (int i = 0; i < copies; ++i) {
            const QByteArray bytes = bytesFor(i);
            const quint64 revision = coordinator.historyRevision();
            QProcess xclip;
            xclip.setStandardOutputFile(QProcess::nullDevice());
            QElapsedTimer timer;
            timer.start();
            xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                                  QStringLiteral("-t"), type, QStringLiteral("-i")});
            xclip.write(bytes);
            xclip.closeWriteChannel();
            while (coordinator.historyRevision() == revision && timer.elapsed() < 5000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
            }
            ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            while (xclip.state() != QProcess::NotRunning) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
        }
        report(what, ms);
    };
    measure(
        "text", 200, [](int i) { return QByteArray("latency sample ") + QByteArray::number(i); },
        QStringLiteral("UTF8_STRING"));
    // A different, whole PNG each time: one pixel changed and encoded again (before the clock runs).
    const QImage noise = noiseOfAbout(2 << 20);
    std::printf("png bytes: %lld\n", static_cast<long long>(png(noise).size()));
    measure(
        "png (2 MiB)", 200,
        [&](int i) {
            QImage image = noise;
            image.setPixel(0, 0, qRgba(i & 0xff, (i >> 8) & 0xff, 7, 255));
            return png(image);
        },
        QStringLiteral("image/png"));
    // Formatted text: the owner takes the clipboard when made; each copy's text differs.
    auto measureOwned = [&](const char* what, int copies, qsizetype htmlBytes) {
        std::string html = "<p><b>bold</b> and <a href=\"https://example.com/\">a link</a></p>";
        while (static_cast<qsizetype>(html.size()) < htmlBytes) {
            html += "<p>Another <i>formatted</i> paragraph of the page, with a <a href=\"#x\">link</a>.</p>";
        }
        std::vector<double> ms;
        for (int i = 0; i < copies; ++i) {
            std::vector<std::pair<std::string, std::string>> contents{
                {"UTF8_STRING", "formatted sample " + std::to_string(i)}};
            if (htmlBytes > 0) {
                contents.emplace_back("text/html", html + std::to_string(i));
            }
            const quint64 revision = coordinator.historyRevision();
            QElapsedTimer timer;
            timer.start();
            testing::ThreadedClipboardOwner owner(contents);
            while (coordinator.historyRevision() == revision && timer.elapsed() < 5000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
            }
            ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        report(what, ms);
    };
    measureOwned("text alone", 100, 0);
    measureOwned("text + 30 KiB HTML", 100, 30 * 1024);
    measureOwned("text + 1 MiB HTML", 100, 1024 * 1024);
    coordinator.prepareForTermination();
    return 0;
}
