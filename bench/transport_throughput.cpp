// SPDX-License-Identifier: GPL-3.0-or-later
// The TLS transport on 127.0.0.1, between two processes as between two computers:
//  - connection set-up: TCP + TLS 1.3 + invitation until both sides are connected;
//  - 25 MiB clip messages from send until the other process has decoded them (it answers each);
//  - beside them, a plain TLS copy of the same bytes through a bare QSslSocket pair, also between
//    two processes.
// Usage: transport_throughput [--messages N]   (--receiver and --plain-receiver are the child modes)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSslServer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include "TlsPeers.h"
#include "model/ClipboardWireModels.h"
#include "platform/linux/QtScheduling.h"

using namespace pastiq;

namespace {

// The program runs in one of three roles: the measuring parent, or a child started from the same
// executable with --receiver or --plain-receiver. A child prints its port as its first line of
// output, and the parent must read that line before it can connect. The parent sets up the
// connection over and over, keeps the last one for the clip messages, ends that child and then
// times the plain copy of the same encoded bytes. Waits on the network go through waitUntil, which
// runs the event loop, since transport and sockets make progress only there.
constexpr qsizetype kImageBytes = 25 << 20;
constexpr int kConnections = 20;

// Tests the condition before it handles events, then polls without sleeping, so no wake-up delay
// enters the measured times; the price is a busy core. After 120 s it ends the whole process with
// status 1, which also stops a receiver that has had no message for that long.
void waitUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (timer.elapsed() > 120000) {
            std::fprintf(stderr, "transport_throughput: timed out\n");
            std::exit(1);
        }
    }
}

// Takes the list by value, so sorting leaves the caller's order alone. With an even count it gives
// the upper of the two middle values: for 20 samples index 10, the eleventh smallest. An empty
// list gives 0.
double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// The index is rounded down: 25 samples give 25 * 95 / 100 = 23, the second largest, while 20
// samples give 19, which is simply the largest.
double percentile95(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[std::min<qsizetype>(values.size() - 1, values.size() * 95 / 100)];
}

QByteArray clipMessage() {
    ClipboardPayload payload;
    payload.kind = ClipboardPayloadKind::image;
    QByteArray bytes(kImageBytes, Qt::Uninitialized);
    // The fixed seed gives the same image bytes in every run, and random bytes leave nothing for
    // compression to gain. fillRange counts 32-bit words, so kImageBytes must stay a multiple of 4
    // or the last bytes would remain uninitialized: 26214400 / 4 = 6553600 words.
    QRandomGenerator(5).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    payload.imageData = bytes;
    return encodeWireMessage({PastiqWireMessage::Kind::clipboard,
                              ClipboardMessage{QUuid::createUuid(), QStringLiteral("sender"),
                                               QStringLiteral("Sender"), payload, 1},
                              {},
                              {}});
}

// The other computer: accepts every invitation, decodes every message and answers with its size.
int runReceiver() {
    SystemClock clock;
    QtScheduler scheduler(QCoreApplication::instance());
    // The sending process has a directory object of its own, so advertising here is not enough for
    // it to find this peer. It enters the receiver by hand, from the line printed below.
    LoopbackServiceDirectory directory;
    test::TlsPeer peer(QStringLiteral("receiver"), QStringLiteral("Receiver"), directory, clock, scheduler);
    peer.advertise();
    // Port and fingerprint are separated by one space, which is where the parent splits the line.
    std::printf("%u %s\n", peer.transport.serverPort(), qPrintable(peer.identity.fingerprint));
    // Standard output is a pipe here and therefore buffered. Without the flush the parent would
    // wait its 10 s in vain and give up.
    std::fflush(stdout);
    // Index of the next message to answer. Entries are emptied after use but not removed, so the
    // size of the list keeps counting all messages received.
    qsizetype handled = 0;
    while (true) {
        waitUntil([&] { return peer.received.size() > handled; });
        const auto [from, data] = peer.received.at(handled++);
        const auto decoded = decodeWireMessage(data);
        // The answer is the image size as decimal text, or -1 when decoding fails, and the sender
        // compares it with kImageBytes. Clipboard and image are read without a check, so only
        // image clips may be sent to this process.
        const QByteArray answer =
            QByteArray::number(decoded ? decoded->clipboard->payload.imageData->size() : -1);
        peer.session->sendData(answer, from, SendMode::reliable);
        peer.received[handled - 1].second = QByteArray();  // keep memory flat
    }
}

// The plain TLS reference: a bare QSslServer that reads everything and answers one byte per message.
int runPlainReceiver(qsizetype messageSize) {
    QTemporaryDir folder;
    const TlsIdentity identity = TlsIdentity::loadOrCreate(folder.path());
    QSslServer server;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(identity.certificate);
    configuration.setPrivateKey(identity.privateKey);
    configuration.setProtocol(QSsl::TlsV1_3OrLater);
    // The connecting socket has no certificate of its own to show, so none is asked for.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server.setSslConfiguration(configuration);
    // Port 0 lets the system choose a free port, which the line below passes on to the parent.
    server.listen(QHostAddress::LocalHost, 0);
    std::printf("%u\n", server.serverPort());
    std::fflush(stdout);
    // Bytes that have arrived but do not yet make up an answered message. The lambdas hold it by
    // reference, which works because exec() keeps this function's frame alive while they can run.
    qint64 received = 0;
    QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        socket->setReadBufferSize(0);
        QObject::connect(socket, &QIODevice::readyRead, [&received, socket, messageSize] {
            while (socket->bytesAvailable() > 0) {
                received += socket->read(4 << 20).size();
                // One read can end one message and begin the next, so the remainder is carried
                // over: with a messageSize of 10, 25 bytes give two answers and leave 5.
                // messageSize must be above zero, or this loop would not end.
                while (received >= messageSize) {
                    received -= messageSize;
                    socket->write("!", 1);
                }
            }
        });
    });
    return QCoreApplication::exec();
}

// Seconds per message through a bare QSslSocket to runPlainReceiver in another process, written the
// way any careful writer would: in chunks, paced by what TLS has taken.
QList<double> plainCopySeconds(const QByteArray& message, int messages) {
    QProcess receiver;
    receiver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    receiver.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--plain-receiver"), QString::number(message.size())});
    receiver.waitForReadyRead(10000);
    const quint16 port = static_cast<quint16>(receiver.readLine().trimmed().toUInt());
    QSslSocket socket;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The child makes its certificate in a new temporary folder, and nothing here knows it in
    // advance, so verification would refuse the connection.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    configuration.setProtocol(QSsl::TlsV1_3OrLater);
    socket.setSslConfiguration(configuration);
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    // The handshake is finished before the first clock starts, so the figures hold only the
    // copying.
    waitUntil([&] { return socket.isEncrypted(); });
    QList<double> seconds;
    for (int i = 0; i < messages; ++i) {
        QElapsedTimer timer;
        timer.start();
        qsizetype offset = 0;
        const auto pump = [&] {
            // Counts both the plain bytes TLS has yet to take and the encrypted bytes the network
            // has yet to take. A chunk is added only while the sum is below 1 MiB, so at most
            // about 1.25 MiB is queued at a time.
            while (offset < message.size() &&
                   socket.bytesToWrite() + socket.encryptedBytesToWrite() < (1 << 20)) {
                const qint64 n = std::min<qint64>(256 * 1024, message.size() - offset);
                offset += socket.write(message.constData() + offset, n);
            }
        };
        // Each time encrypted bytes leave, the queue is topped up. The connection has to be cut at
        // the end of the round, because pump refers to this round's offset.
        const auto connection = QObject::connect(&socket, &QSslSocket::encryptedBytesWritten, pump);
        // The first call must be made by hand: the signal comes only after something has been
        // written.
        pump();
        // The child answers only when the whole message has been read, so this one byte stops the
        // clock for the full copy.
        waitUntil([&] { return socket.bytesAvailable() > 0; });
        socket.read(1);
        QObject::disconnect(connection);
        seconds.append(timer.nsecsElapsed() / 1e9);
    }
    receiver.kill();
    receiver.waitForFinished();
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The child modes are settled before anything else, so a child never goes on to start children
    // itself.
    if (args.contains(QStringLiteral("--receiver"))) {
        return runReceiver();
    }
    if (args.contains(QStringLiteral("--plain-receiver"))) {
        return runPlainReceiver(
            args.value(args.indexOf(QStringLiteral("--plain-receiver")) + 1).toLongLong());
    }
    const qsizetype at = args.indexOf(QStringLiteral("--messages"));
    // Enough samples that one slow turn of a shared machine does not move the median.
    const int messages = at >= 0 ? args.value(at + 1).toInt() : 25;

    QProcess receiver;
    receiver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    receiver.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--receiver")});
    if (!receiver.waitForReadyRead(10000)) {
        std::fprintf(stderr, "transport_throughput: the receiver did not start\n");
        return 1;
    }
    const QStringList announced = QString::fromLatin1(receiver.readLine()).trimmed().split(QLatin1Char(' '));

    SystemClock clock;
    QtScheduler scheduler(&app);
    LoopbackServiceDirectory directory;
    test::TlsPeer sender(QStringLiteral("sender"), QStringLiteral("Sender"), directory, clock, scheduler);
    directory.announce(QStringLiteral("_pastiq._tcp"),
                       {QStringLiteral("Receiver"),
                        {{QStringLiteral("deviceID"), QStringLiteral("receiver")},
                         {QStringLiteral("fingerprint"), announced.value(1)}},
                        QHostAddress(QHostAddress::LocalHost),
                        static_cast<quint16>(announced.value(0).toUInt())});
    sender.browse();
    // The peer turns up through events after browse(), and the dereference below relies on this
    // wait.
    waitUntil([&] { return sender.foundPeer(QStringLiteral("receiver")).has_value(); });
    const TransportPeerID receiverPeer = *sender.foundPeer(QStringLiteral("receiver"));

    QList<double> setUp;
    for (int i = 0; i < kConnections; ++i) {
        QElapsedTimer timer;
        timer.start();
        sender.browser->invitePeer(receiverPeer, *sender.session, std::nullopt, 10);
        waitUntil([&] { return sender.isConnectedTo(QStringLiteral("receiver")); });
        setUp.append(timer.nsecsElapsed() / 1e6);
        // The last of the 20 connections stays open, because the clip messages below are sent over
        // it.
        if (i + 1 < kConnections) {
            sender.session->disconnect();
            // Outside the timed span, this gives the other process a moment to see the connection
            // go before the next invitation.
            QThread::msleep(20);
            QCoreApplication::processEvents();
        }
    }

    const QByteArray message = clipMessage();
    QList<double> seconds;
    for (int i = 0; i < messages; ++i) {
        // The answer arrives as one more received entry, so growth beyond this count ends the
        // wait. The time covers sending, decoding in the other process and the short way back.
        const qsizetype before = sender.received.size();
        QElapsedTimer timer;
        timer.start();
        sender.session->sendData(message, receiverPeer, SendMode::reliable);
        waitUntil([&] { return sender.received.size() > before; });
        seconds.append(timer.nsecsElapsed() / 1e9);
        if (sender.received.back().second.toLongLong() != kImageBytes) {
            std::fprintf(stderr, "transport_throughput: the receiver could not decode the clip\n");
            return 1;
        }
    }
    // The receiver loops without end and must be killed. Doing it before the plain copy also
    // matters for the figures, since its polling would otherwise keep a core busy during that
    // measurement.
    receiver.kill();
    receiver.waitForFinished();

    const QList<double> plain = plainCopySeconds(message, messages);

    // The size of the encoded message, not of the image alone. Both copies carry exactly these
    // bytes, so the two rates can be compared.
    const double mib = message.size() / double(1 << 20);
    const double oursMiBs = mib / median(seconds);
    const double plainMiBs = mib / median(plain);
    QTextStream out(stdout);
    out << "connection set-up (TCP + TLS 1.3 + invitation), " << kConnections << " times: median "
        << QString::number(median(setUp), 'f', 2) << " ms, p95 "
        << QString::number(percentile95(setUp), 'f', 2) << " ms\n";
    out << "clip message of " << QString::number(mib, 'f', 1)
        << " MiB (25 MiB image), send -> decoded on the "
        << "other process, " << messages << " times: median "
        << QString::number(median(seconds) * 1000, 'f', 1) << " ms = " << QString::number(oursMiBs, 'f', 0)
        << " MiB/s\n";
    out << "plain TLS copy of the same bytes (bare QSslSocket to another process, which answers each): "
           "median "
        << QString::number(median(plain) * 1000, 'f', 1) << " ms = " << QString::number(plainMiBs, 'f', 0)
        << " MiB/s\n";
    // Above 1 means the transport is slower than the plain copy: 600 MiB/s against 400 MiB/s gives
    // 1.50x and still meets the goal. The unrounded ratio decides, so 1.504 prints as 1.50x and
    // counts as missed.
    const double ratio = plainMiBs / oursMiBs;
    out << "plain copy / ours: " << QString::number(ratio, 'f', 2) << "x (goal: at most 1.5x) — "
        << (ratio <= 1.5 ? "met" : "MISSED") << '\n';
    // A missed goal does not change the exit status; only the printed line tells.
    return 0;
}
