// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus of every fuzz target from fixtures like the tests': one payload of every
// kind, history files, the three wire bodies, greetings, settings files, frame streams, clipboard
// contents and texts. Usage: make_seed_corpus DIR (one folder per target is made in DIR).
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>

#include "model/ClipboardHistoryJson.h"
#include "model/ClipboardWireModels.h"
#include "platform/DefaultsStore.h"
#include "platform/Pasteboard.h"
#include "platform/net/PeerFrames.h"
#include "platform/net/PeerGreeting.h"

using namespace pastiq;

namespace {

QDir root;
bool allWritten = true;

void seed(const char* target, const QString& name, const QByteArray& bytes) {
    root.mkpath(QString::fromUtf8(target));
    QFile file(root.filePath(QString::fromUtf8(target) + u'/' + name));
    allWritten = allWritten && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray png(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(30, 120, 200, 180));
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

const QUuid kID = QUuid::fromString(QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E"));

ClipboardPayload payload(ClipboardPayloadKind kind) {
    ClipboardPayload p;
    p.kind = kind;
    p.createdAt = 786000000.25;
    p.sourceAppBundleID = QStringLiteral("org.kde.kate");
    p.sourceAppName = QStringLiteral("Kate");
    switch (kind) {
        case ClipboardPayloadKind::text:
            p.text = QStringLiteral("line one\n\"quoted\"\t\x01 é ✓ 😀");
            p.formattedText = {{QStringLiteral("text/html"), QByteArray("<p>line <b>one</b></p>")},
                               {QStringLiteral("text/rtf"), QByteArray("{\\rtf1 line {\\b one}}")}};
            break;
        case ClipboardPayloadKind::code:
            p.text = QStringLiteral("let x = 1\nlet y = 2");
            p.languageHint = QStringLiteral("code");
            break;
        case ClipboardPayloadKind::link:
            p.text = p.urlString = QStringLiteral("https://example.com/a?b=c#d");
            p.linkTitle = QString();
            break;
        case ClipboardPayloadKind::browserTab:
            p.urlString = QStringLiteral("https://example.com/page");
            p.text = p.linkTitle = QStringLiteral("Example Page");
            break;
        case ClipboardPayloadKind::image:
            p.imageData = png(3, 2);
            p.imageWidth = 3;
            p.imageHeight = 2;
            break;
        case ClipboardPayloadKind::file:
            p.attachments = {{kID, QStringLiteral("a.txt"), QStringLiteral("/home/u/a.txt"), false, 3,
                              QStringLiteral("text/plain"), QByteArray("abc")},
                             {QUuid::fromString(QStringLiteral("1F8FAD5B-D9CB-469F-A165-70867728950E")),
                              QStringLiteral("big.iso"), QStringLiteral("/home/u/big.iso"), false,
                              qint64(9) << 30, std::nullopt, std::nullopt}};
            break;
        case ClipboardPayloadKind::folder:
            p.attachments = {{kID, QStringLiteral("Photos"), QStringLiteral("/home/u/Photos"), true,
                              std::nullopt, QStringLiteral("inode/directory"), std::nullopt}};
            break;
    }
    return p;
}

const QList<ClipboardPayloadKind> kinds = {
    ClipboardPayloadKind::text,       ClipboardPayloadKind::code,  ClipboardPayloadKind::link,
    ClipboardPayloadKind::browserTab, ClipboardPayloadKind::image, ClipboardPayloadKind::file,
    ClipboardPayloadKind::folder,
};

ClipboardHistoryRecord historyItem(ClipboardPayloadKind kind, bool remote) {
    ClipboardHistoryRecord item;
    item.id = QUuid::createUuidV5(kID, QString::fromLatin1(rawValue(kind)));
    item.payload = payload(kind);
    item.fingerprint = item.payload.fingerprint();
    item.source = remote ? QStringLiteral("Laptop") : QStringLiteral("This Mac");
    item.senderName = remote ? QStringLiteral("Laptop") : QString();
    item.date = 786000100.5;
    item.isPinned = kind == ClipboardPayloadKind::code;
    item.wasDeliveredRemotely = !remote;
    if (!remote) {
        item.lastSyncAt = 786000101;
        item.deviceReceipts = {{QStringLiteral("B7E2"), QStringLiteral("B7E2"), QStringLiteral("Laptop"),
                                DeliveryState::clipboardUpdated, 786000101},
                               {QStringLiteral("C9"), QStringLiteral("C9"), QStringLiteral("Desk"),
                                DeliveryState::failed, 786000102}};
    }
    return item;
}

void payloadSeeds() {
    for (auto kind : kinds) {
        const QString name = QString::fromLatin1(rawValue(kind));
        seed("fuzz_payload_json", name, encodeClipboardPayload(payload(kind)));
        seed("fuzz_history_file", name,
             encodeHistoryItem(historyItem(kind, kind == ClipboardPayloadKind::image)));
    }
    seed(
        "fuzz_payload_json", QStringLiteral("nulls-and-unknown-keys"),
        R"({"kind":"text","text":null,"imageData":null,"attachments":[],"createdAt":1,"unknownKey":{"nested":[1,2]}})");
    QList<ClipboardHistoryRecord> items;
    for (auto kind : kinds) {
        items.append(historyItem(kind, items.size() % 2 == 1));
    }
    seed("fuzz_history_file", QStringLiteral("history"), encodeHistoryFile(items));
    seed("fuzz_history_file", QStringLiteral("empty-history"), encodeHistoryFile({}));
}

void wireSeeds() {
    PastiqWireMessage clip;
    clip.kind = PastiqWireMessage::Kind::clipboard;
    clip.clipboard = ClipboardMessage{kID, QStringLiteral("A1B2"), QStringLiteral("Desk"),
                                      payload(ClipboardPayloadKind::browserTab), 786000000.5};
    PastiqWireMessage image = clip;
    image.clipboard->payload = payload(ClipboardPayloadKind::image);
    PastiqWireMessage receipt;
    receipt.kind = PastiqWireMessage::Kind::receipt;
    receipt.receipt = ClipboardReceipt{kID, QStringLiteral("B7E2"), QStringLiteral("Laptop"),
                                       ClipboardReceiptKind::clipboardUpdated, 786000001};
    PastiqWireMessage presence;
    presence.kind = PastiqWireMessage::Kind::presence;
    presence.presence = PeerPresence{QStringLiteral("A1B2"), QStringLiteral("Desk"), 786000002};
    seed("fuzz_wire_message", QStringLiteral("clipboard"), encodeWireMessage(clip));
    seed("fuzz_wire_message", QStringLiteral("clipboard-image"), encodeWireMessage(image));
    seed("fuzz_wire_message", QStringLiteral("receipt"), encodeWireMessage(receipt));
    seed("fuzz_wire_message", QStringLiteral("presence"), encodeWireMessage(presence));

    const QByteArray context = encodeInvitationContext({QStringLiteral("A1B2"), QStringLiteral("Desk ✓")});
    seed("fuzz_invitation_context", QStringLiteral("context"), context);
    seed("fuzz_invitation_context", QStringLiteral("greeting"),
         encodeGreeting({QStringLiteral("A1B2"), QStringLiteral("Desk"), context}));
    seed("fuzz_invitation_context", QStringLiteral("greeting-without-context"),
         encodeGreeting({QStringLiteral("B7E2"), QStringLiteral("Laptop"), std::nullopt}));

    // Frame streams: the bytes, then the phase and cut points the target reads from the end.
    const auto frame = [](FrameKind kind, const QByteArray& body) {
        return frameHeader(kind, quint32(body.size())) + body;
    };
    const auto stream = [](const QByteArray& bytes, quint8 phase, QList<quint16> cuts) {
        QByteArray tail;
        tail.append(char(phase));
        tail.append(char(cuts.size()));
        for (quint16 cut : cuts) {
            tail.append(char(cut >> 8));
            tail.append(char(cut & 0xff));
        }
        std::reverse(tail.begin(), tail.end());
        return bytes + tail;
    };
    seed("fuzz_frame_reader", QStringLiteral("invitation"),
         stream(frame(FrameKind::invitation,
                      encodeGreeting({QStringLiteral("A1B2"), QStringLiteral("Desk"), context})),
                0, {1, 4, 17}));
    seed("fuzz_frame_reader", QStringLiteral("acceptance"),
         stream(frame(FrameKind::acceptance,
                      encodeGreeting({QStringLiteral("B7E2"), QStringLiteral("Laptop"), {}})),
                1, {5}));
    seed("fuzz_frame_reader", QStringLiteral("refusal-then-more"),
         stream(frame(FrameKind::refusal, {}) + frame(FrameKind::acceptance, "{}"), 1, {3}));
    seed("fuzz_frame_reader", QStringLiteral("session"),
         stream(frame(FrameKind::presence, encodeWireMessage(presence)) +
                    frame(FrameKind::message, encodeWireMessage(clip)) +
                    frame(FrameKind::message, encodeWireMessage(receipt)),
                2, {2, 3, 100, 7}));
    seed("fuzz_frame_reader", QStringLiteral("declared-too-long"),
         stream(frameHeader(FrameKind::presence, kPresenceFrameLimit + 1) + "x", 2, {}));
    seed("fuzz_frame_reader", QStringLiteral("declared-long-sent-short"),
         stream(frameHeader(FrameKind::message, 100000) + encodeWireMessage(receipt), 2, {6}));
}

void defaultsSeeds() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    {
        DefaultsStore store(path);
        store.setBool(QStringLiteral("image-sync-enabled"), false);
        store.setInteger(QStringLiteral("history-limit"), 500);
        store.setString(QStringLiteral("device-name"), QStringLiteral("Desk ✓"));
        store.setStringArray(QStringLiteral("trusted-device-ids"),
                             {QStringLiteral("A1B2"), QStringLiteral("B7E2")});
        store.setData(QStringLiteral("trusted-device-fingerprints"), R"({"A1B2":"ab12"})");
        store.setDate(QStringLiteral("sync-window-ends-at"), 786000000.5);
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    seed("fuzz_defaults_store", QStringLiteral("settings"), file.readAll());
    seed(
        "fuzz_defaults_store", QStringLiteral("plain-reads"),
        R"({"a":"YES","b":" 42","c":1.5,"d":-0.0,"e":18446744073709551615,"f":null,"g":[1,"a",{"b":null}],"h":{"x":1}})");
    seed("fuzz_defaults_store", QStringLiteral("truncated"), R"({"image-sync-enabled":fal)");
}

// Clipboard contents for the pasteboard target, written the way the target reads them: strings
// from the front, choices from the back.
class Program {
public:
    void choose(unsigned value) { back_.append(char(value)); }
    void text(const QByteArray& bytes) {
        for (char c : bytes) {
            front_.append(c);
            if (c == '\\') {
                front_.append('\\');
            }
        }
        front_.append("\\.");
    }
    void data(unsigned op, unsigned type, const QByteArray& bytes) {
        choose(op);
        choose(type);
        text(bytes);
    }
    void fileURL(unsigned index) {
        choose(1);
        choose(index);
    }
    QByteArray bytes() const {
        QByteArray tail = back_;
        std::reverse(tail.begin(), tail.end());
        return front_ + tail;
    }

private:
    QByteArray front_;
    QByteArray back_;
};

void pasteboardSeeds() {
    // Type numbers and local files are the target's lists, in their order.
    enum { string = 0, pngType = 1, urlName = 3, passwordHint = 4, uriList = 6 };
    Program text;
    text.data(1, string, "SELECT name FROM t;");
    seed("fuzz_pasteboard_reader", QStringLiteral("text"), text.bytes());

    Program tab;
    tab.choose(2);
    tab.choose(0);  // one URL
    tab.choose(0);  // not a local file
    tab.text("https://example.com/page");
    tab.data(1, urlName, "  Example Page ");
    seed("fuzz_pasteboard_reader", QStringLiteral("browser-tab"), tab.bytes());

    Program files;
    files.choose(2);
    files.choose(2);  // three URLs
    files.fileURL(0);
    files.fileURL(3);
    files.fileURL(5);
    files.data(0, uriList, "file:///tmp/a\r\n");
    seed("fuzz_pasteboard_reader", QStringLiteral("files"), files.bytes());

    Program image;
    image.data(0, pngType, png(2, 2));
    image.data(1, string, "alt text");
    seed("fuzz_pasteboard_reader", QStringLiteral("image"), image.bytes());

    Program secret;
    secret.data(1, string, "hunter2");
    secret.data(0, passwordHint, "secret");
    seed("fuzz_pasteboard_reader", QStringLiteral("password-manager"), secret.bytes());
}

void textSeeds() {
    const QList<QPair<QString, QByteArray>> texts = {
        {QStringLiteral("json"), "[1, 2, 3]"},
        {QStringLiteral("not-json"), "[1, 2,"},
        {QStringLiteral("let-one-line"), "let x = 1;"},
        {QStringLiteral("let-two-lines"), "let x = 1\nlet y = 2"},
        {QStringLiteral("crlf"), "let x = 1\r\nlet y = 2"},
        {QStringLiteral("sql"), "SELECT name FROM t;"},
        {QStringLiteral("css"), "body { color: red; }"},
        {QStringLiteral("bash"), "#!/bin/zsh\necho hi"},
        {QStringLiteral("swift"), "import SwiftUI\nstruct A {}"},
        {QStringLiteral("html"), "<div>a</div>\n"},
        {QStringLiteral("url"), "  https://example.com/a b  "},
        {QStringLiteral("ftp"), "ftp://example.com/"},
        {QStringLiteral("colour"), "  #1a2b3c\n"},
        {QStringLiteral("colour-fullwidth"), "#ＡＢＣ"},
        {QStringLiteral("secret"), "password=Tr0ub4dor&3xyzzy"},
        {QStringLiteral("private-key"),
         "-----BEGIN OPENSSH PRIVATE KEY-----\nabc\n-----END OPENSSH PRIVATE KEY-----"},
        {QStringLiteral("blank"), " \n\t "},
    };
    for (const auto& [name, bytes] : texts) {
        seed("fuzz_clip_text", name, bytes);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seed_corpus DIR\n");
        return 2;
    }
    root = QDir(QString::fromLocal8Bit(argv[1]));
    payloadSeeds();
    wireSeeds();
    defaultsSeeds();
    pasteboardSeeds();
    textSeeds();
    if (!allWritten) {
        std::fprintf(stderr, "some seeds could not be written\n");
        return 1;
    }
    return 0;
}
