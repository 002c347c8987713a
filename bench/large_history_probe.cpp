// SPDX-License-Identifier: GPL-3.0-or-later
// Measures a running Pastiq from outside, as large_history.sh starts it: this program owns the
// display's clipboard as any application would and asks Pastiq over D-Bus for its newest clip.
//   copy recorded   the time from taking the clipboard until the history's newest item (after the
//                   pinned ones) is that text, less half a poll's round trip (the poll itself takes
//                   that long to see it)
//   burst           200 copies 5 ms apart: how many of them the history holds afterwards
//   query of 50     one HistoryPage of 50 items, round trip
//   resident        VmRSS of the process, after all that
// usage: large_history_probe PID COPIES      prints one line of figures
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "XClipboardOwner.h"

namespace {

struct Owner {
    xcb_connection_t* c = nullptr;
    xcb_window_t window = 0;
    std::unique_ptr<pastiq::testing::XClipboardOwner> clipboard;

    Owner() {
        c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            std::fprintf(stderr, "no X display\n");
            std::exit(1);
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        window = xcb_generate_id(c);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &events);
        xcb_flush(c);
        clipboard = std::make_unique<pastiq::testing::XClipboardOwner>(c, window);
    }
    void copy(const QByteArray& text) {
        const std::string bytes = text.toStdString();
        clipboard->copy({{"UTF8_STRING", bytes}, {"text/plain;charset=utf-8", bytes}});
    }
    void serve() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            clipboard->handle(event);
            std::free(event);
        }
    }
};

QString page(int limit, double* roundTripMs = nullptr) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.pastiq.Pastiq"), QStringLiteral("/org/pastiq/Pastiq"),
        QStringLiteral("org.pastiq.Pastiq1"), QStringLiteral("HistoryPage"));
    call << uint(limit) << 0u << QString() << QString();
    QElapsedTimer timer;
    timer.start();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 30000);
    if (roundTripMs != nullptr) {
        *roundTripMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    return reply.arguments().value(0).toString();
}

// How many pinned clips head the history: the newest copy comes right after them.
int pinnedCount() {
    int pinned = 0;
    for (const QJsonValue& item : QJsonDocument::fromJson(page(0).toUtf8()).array()) {
        pinned += item.toObject().value(QStringLiteral("pinned")).toBool() ? 1 : 0;
    }
    return pinned;
}

QStringList titles(const QString& json) {
    QStringList out;
    for (const QJsonValue& item : QJsonDocument::fromJson(json.toUtf8()).array()) {
        out.append(item.toObject().value(QStringLiteral("title")).toString());
    }
    return out;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0
                          : values[std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()))];
}

void waitServing(Owner& owner, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        owner.serve();
        usleep(200);
    }
}

long residentKiB(const QByteArray& pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(QString::fromLatin1(pid)));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: large_history_probe PID COPIES\n");
        return 2;
    }
    const QByteArray pid = argv[1];
    const int copies = std::max(1, QByteArray(argv[2]).toInt());
    Owner owner;
    const int head = pinnedCount() + 1;

    // Each copy: the clipboard taken, then Pastiq's requests answered and its newest clip asked for
    // until it is this one.
    std::vector<double> recorded;
    std::vector<double> polls;
    for (int i = 0; i < copies + 5; ++i) {
        const QByteArray text = "large history probe copy " + QByteArray::number(i) + " " + pid;
        owner.copy(text);
        QElapsedTimer timer;
        timer.start();
        double roundTrip = 0;
        bool seen = false;
        while (!seen && timer.elapsed() < 10000) {
            owner.serve();
            seen = titles(page(head, &roundTrip)).value(head - 1) == QString::fromUtf8(text);
            polls.push_back(roundTrip);
        }
        if (!seen) {
            std::fprintf(stderr, "copy %d never recorded\n", i);
            return 1;
        }
        if (i >= 5) {  // the first few warm the caches
            recorded.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6 - roundTrip / 2);
        }
        waitServing(owner, 60);
    }

    // A burst: 200 copies 5 ms apart, then a pause for the last to land.
    QSet<QString> burst;
    for (int i = 0; i < 200; ++i) {
        const QByteArray text = "large history probe burst " + QByteArray::number(i) + " " + pid;
        burst.insert(QString::fromUtf8(text));
        owner.copy(text);
        waitServing(owner, 5);
    }
    waitServing(owner, 2000);
    int kept = 0;
    for (const QString& title : titles(page(head + 400))) {
        kept += burst.contains(title) ? 1 : 0;
    }

    std::vector<double> queries;
    for (int i = 0; i < 21; ++i) {
        double roundTrip = 0;
        page(50, &roundTrip);
        queries.push_back(roundTrip);
    }
    std::printf(
        "copy recorded median %.1f ms p95 %.1f ms (poll %.2f ms) | burst %d of 200 kept | "
        "query of 50 %.2f ms | resident %.0f MiB\n",
        percentile(recorded, 0.5), percentile(recorded, 0.95), percentile(polls, 0.5), kept,
        percentile(queries, 0.5), static_cast<double>(residentKiB(pid)) / 1024);
    return 0;
}
