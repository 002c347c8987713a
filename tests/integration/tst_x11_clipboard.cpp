// SPDX-License-Identifier: GPL-3.0-or-later
// The real X11 clipboard, with xclip as the other application.
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QStringConverter>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "CoordinatorHarness.h"
#include "CoordinatorProbe.h"
#include "ProcessRunner.h"
#include "TestFiles.h"
#include "ThreadedClipboardOwner.h"
#include "pasteboard/ClipboardPayloadReader.h"
#include "pasteboard/ClipboardPayloadWriter.h"
#include "pasteboard/FileStaging.h"
#include "platform/linux/MozUrl.h"
#include "platform/linux/QtClipboardPasteboard.h"
#include "platform/linux/X11SelectionReader.h"

using namespace pastiq;
using namespace pastiq::test;
using ClipboardPayloadWriter::ClipOrigin;

namespace {

QByteArray utf16(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

ClipboardAttachment attachment(const QString& path, bool folder, std::optional<QByteArray> bytes) {
    ClipboardAttachment a;
    a.id = QUuid::createUuid();
    a.name = QFileInfo(path).fileName();
    a.originalPath = path;
    a.isDirectory = folder;
    a.inlineData = std::move(bytes);
    return a;
}

// Lines of text as a log someone copies, about this many bytes.
QByteArray linesOfText(qsizetype bytes) {
    QByteArray out;
    out.reserve(bytes + 64);
    for (int i = 0; out.size() < bytes; ++i) {
        out.append("line ").append(QByteArray::number(i)).append(" of a long copied log\n");
    }
    return out;
}

// Reads the current contents on a thread of its own, as the coordinator's workers do.
template <typename Read>
auto onWorker(QtClipboardPasteboard& pasteboard, qint64 maxBytes, Read read) {
    Pasteboard::ContentsReader reader = pasteboard.contentsReader(maxBytes);
    decltype(read(std::declval<const PasteboardContents&>())) result;
    std::thread([&] {
        const std::unique_ptr<PasteboardContents> contents = reader();
        result = read(*contents);
    }).join();
    return result;
}

// Runs the GTK program of the tests: nothing when GTK is missing.
std::optional<QByteArray> gtk(const QStringList& arguments) {
    return runProcess(QStringLiteral("/usr/bin/python3"),
                      QStringList{QStringLiteral(GTK_CLIPBOARD_SCRIPT)} + arguments);
}

}  // namespace

class TestX11Clipboard : public QObject {
    Q_OBJECT
    std::unique_ptr<QtClipboardPasteboard> pasteboard_;
    QTemporaryDir dir_;
    FileStaging staging_{dir_.path() + QStringLiteral("/pastiq-staging")};

    std::optional<ClipboardPayload> copyAndRead(const QString& type, const QByteArray& bytes) {
        const qint64 before = pasteboard_->changeCount();
        if (!copyWithXclip(type, bytes)) {
            return std::nullopt;
        }
        if (!QTest::qWaitFor([&] { return pasteboard_->changeCount() > before; }, 5000)) {
            return std::nullopt;
        }
        return ClipboardPayloadReader::readPayload(*pasteboard_, 8388608, std::nullopt, std::nullopt, 1);
    }

    qint64 write(const ClipboardPayload& p, ClipOrigin origin = ClipOrigin::thisComputer) {
        return ClipboardPayloadWriter::writePayloadToGeneralPasteboard(*pasteboard_, p, staging_, origin);
    }

    // A clip of each kind, as the table below names them.
    ClipboardPayload clip(const QString& name) {
        ClipboardPayload p;
        const QString url = QStringLiteral("https://example.com/docs?a=1");
        const QString folder = dir_.filePath(QStringLiteral("Photos"));
        QDir().mkpath(folder);
        const QString alpha = dir_.filePath(QStringLiteral("alpha.txt"));
        const QString beta = dir_.filePath(QStringLiteral("beta.txt"));
        writeFile(alpha, "alpha");
        writeFile(beta, "beta");
        if (name == "text" || name == "code") {
            p.kind = name == "text" ? ClipboardPayloadKind::text : ClipboardPayloadKind::code;
            p.text = QStringLiteral("let x = 1\nlet y = 2");
        } else if (name.startsWith("link")) {
            p.kind = ClipboardPayloadKind::link;
            p.urlString = url;
            p.text = url;
            if (name == "link with a title") {
                p.linkTitle = url;
            } else if (name == "link with a blank title") {
                p.linkTitle = QString();
            }
        } else if (name == "browser tab") {
            p.kind = ClipboardPayloadKind::browserTab;
            p.urlString = url;
            p.linkTitle = QStringLiteral("The Docs");
            p.text = p.linkTitle;
        } else if (name == "image") {
            p.kind = ClipboardPayloadKind::image;
            p.imageData = pngBytes(6, 2);
        } else if (name == "one file") {
            p.kind = ClipboardPayloadKind::file;
            p.attachments = {attachment(alpha, false, QByteArray("alpha"))};
        } else if (name == "several files") {
            p.kind = ClipboardPayloadKind::file;
            p.attachments = {attachment(alpha, false, QByteArray("alpha")),
                             attachment(beta, false, QByteArray("beta"))};
        } else if (name == "a folder") {
            p.kind = ClipboardPayloadKind::folder;
            p.attachments = {attachment(folder, true, std::nullopt)};
        } else if (name == "received file") {
            p.kind = ClipboardPayloadKind::file;
            p.attachments = {attachment(QStringLiteral("/home/ada/report.txt"), false, QByteArray("remote"))};
        } else if (name == "received folder") {
            p.kind = ClipboardPayloadKind::folder;
            p.attachments = {attachment(folder, true, std::nullopt)};  // the same path here means nothing
        }
        return p;
    }

    QStringList targets() {
        const auto out = pasteWithXclip(QStringLiteral("TARGETS"));
        return out ? QString::fromUtf8(*out).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
    }

private Q_SLOTS:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("needs an X11 display");
        }
        pasteboard_ = std::make_unique<QtClipboardPasteboard>(QGuiApplication::clipboard());
    }

    void readsText() {
        const auto p = copyAndRead(QStringLiteral("UTF8_STRING"), QStringLiteral("héllo wörld").toUtf8());
        QVERIFY(p);
        QCOMPARE(p->kind, ClipboardPayloadKind::text);
        QCOMPARE(*p->text, QStringLiteral("héllo wörld"));
        const auto plain = copyAndRead(QStringLiteral("text/plain"), "https://example.com/x");
        QCOMPARE(plain->kind, ClipboardPayloadKind::link);
    }

    void readsImages() {
        const QByteArray bytes = pngBytes(5, 4);
        const auto p = copyAndRead(QStringLiteral("image/png"), bytes);
        QVERIFY(p);
        QCOMPARE(p->kind, ClipboardPayloadKind::image);
        QCOMPARE(*p->imageData, bytes);
        QCOMPARE(*p->imageWidth, qint64(5));

        QImage other(3, 7, QImage::Format_RGB32);
        other.fill(Qt::yellow);
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        other.save(&buffer, "BMP");
        const auto converted = copyAndRead(QStringLiteral("image/bmp"), bmp);
        QCOMPARE(converted->kind, ClipboardPayloadKind::image);
        QVERIFY(converted->imageData->startsWith("\x89PNG"));
        QCOMPARE(*converted->imageHeight, qint64(7));
    }

    void readsFilesAndLinks() {
        const QString path = dir_.filePath(QStringLiteral("a b.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("abc");
        file.close();
        const auto files =
            copyAndRead(QStringLiteral("text/uri-list"), QUrl::fromLocalFile(path).toEncoded() + "\r\n");
        QCOMPARE(files->kind, ClipboardPayloadKind::file);
        QCOMPARE(files->attachments.front().originalPath, path);
        QCOMPARE(*files->attachments.front().inlineData, QByteArray("abc"));

        const auto tab = copyAndRead(QStringLiteral("text/x-moz-url"),
                                     utf16(QStringLiteral("https://example.com/page\nExample Page")));
        QCOMPARE(tab->kind, ClipboardPayloadKind::browserTab);
        QCOMPARE(*tab->urlString, QStringLiteral("https://example.com/page"));
        QCOMPARE(*tab->linkTitle, QStringLiteral("Example Page"));
    }

    // What each kind of clip offers, beside what the applications that make such clips offer:
    // browsers give a link as text ("Copy Link") and a titled one also as text/x-moz-url (a
    // bookmark), never as text/uri-list, which they take for a list of files; "Copy Image" gives
    // image/png; file managers give text/uri-list and x-special/gnome-copied-files.
    void offeredTargets_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<int>("origin");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("notOffered");
        const int here = int(ClipOrigin::thisComputer);
        const int received = int(ClipOrigin::anotherComputer);
        const QStringList text{"UTF8_STRING", "text/plain", "STRING"};
        const QStringList files{"text/uri-list", "x-special/gnome-copied-files", "UTF8_STRING"};
        const QStringList notText{"text/uri-list", "text/x-moz-url", "_NETSCAPE_URL", "image/png"};
        const QStringList notLink{"text/uri-list", "_NETSCAPE_URL", "x-special/gnome-copied-files"};
        QTest::newRow("text") << "text" << here << text << notText;
        QTest::newRow("code") << "code" << here << text << notText;
        QTest::newRow("link") << "link" << here << text << notText;
        QTest::newRow("link, blank title") << "link with a blank title" << here << text << notText;
        QTest::newRow("link with a title")
            << "link with a title" << here << text + QStringList{"text/x-moz-url"} << notLink;
        QTest::newRow("browser tab") << "browser tab" << here << text + QStringList{"text/x-moz-url"}
                                     << notLink;
        QTest::newRow("received browser tab")
            << "browser tab" << received << text + QStringList{"text/x-moz-url"} << notLink;
        QTest::newRow("image") << "image" << here << QStringList{"image/png"}
                               << QStringList{"text/uri-list", "UTF8_STRING"};
        QTest::newRow("one file") << "one file" << here << files << QStringList{"image/png"};
        QTest::newRow("several files") << "several files" << here << files << QStringList{"image/png"};
        QTest::newRow("a folder") << "a folder" << here << files << QStringList{"image/png"};
        QTest::newRow("received file") << "received file" << received << files << QStringList{"image/png"};
        QTest::newRow("received folder") << "received folder" << received << QStringList{"UTF8_STRING"}
                                         << QStringList{"text/uri-list", "x-special/gnome-copied-files"};
    }
    void offeredTargets() {
        QFETCH(QString, clip);
        QFETCH(int, origin);
        QFETCH(QStringList, offered);
        QFETCH(QStringList, notOffered);
        write(this->clip(clip), ClipOrigin(origin));
        const QStringList targets = this->targets();
        for (const QString& target : offered) {
            QVERIFY2(targets.contains(target), qPrintable(target + " missing from " + targets.join(u' ')));
        }
        for (const QString& target : notOffered) {
            QVERIFY2(!targets.contains(target), qPrintable(target + " offered: " + targets.join(u' ')));
        }
    }

    // A link pastes as its address; a title goes with it as browsers give one, and another
    // computer's Pastiq reads it back as the same browser tab.
    void writesLinksAsBrowsersDo() {
        write(clip(QStringLiteral("browser tab")));
        QCOMPARE(*pasteWithXclip(QStringLiteral("UTF8_STRING")), QByteArray("https://example.com/docs?a=1"));
        QCOMPARE(*pasteWithXclip(QStringLiteral("text/plain")), QByteArray("https://example.com/docs?a=1"));
        QCOMPARE(MozUrl::decode(*pasteWithXclip(QStringLiteral("text/x-moz-url"))),
                 (QStringList{"https://example.com/docs?a=1", "The Docs"}));
        QCOMPARE(*pasteWithXclip(QStringLiteral("text/x-moz-url")),
                 utf16(QStringLiteral("https://example.com/docs?a=1\nThe Docs")));
        const auto again =
            ClipboardPayloadReader::readPayload(*pasteboard_, 8388608, std::nullopt, std::nullopt, 1);
        QCOMPARE(again->kind, ClipboardPayloadKind::browserTab);
        QCOMPARE(*again->urlString, QStringLiteral("https://example.com/docs?a=1"));
        QCOMPARE(*again->linkTitle, QStringLiteral("The Docs"));
    }

    void writesTextImagesAndFiles() {
        ClipboardPayload text;
        text.text = QStringLiteral("written by us ✓\nsecond line");
        const qint64 before = pasteboard_->changeCount();
        QVERIFY(write(text) > before);
        QCOMPARE(QString::fromUtf8(*pasteWithXclip(QStringLiteral("UTF8_STRING"))), *text.text);

        write(clip(QStringLiteral("image")));
        const QImage pasted = QImage::fromData(*pasteWithXclip(QStringLiteral("image/png")));
        QCOMPARE(pasted.size(), QSize(6, 2));

        // A received file: a copy of its own, under its own name, in this user's staging folder.
        write(clip(QStringLiteral("received file")), ClipOrigin::anotherComputer);
        const QByteArray uris = *pasteWithXclip(QStringLiteral("text/uri-list"));
        const QString staged = QUrl::fromEncoded(uris.trimmed()).toLocalFile();
        QVERIFY2(staged.startsWith(staging_.folder() + QLatin1Char('/')), qPrintable(staged));
        QCOMPARE(QFileInfo(staged).fileName(), QStringLiteral("report.txt"));
        QCOMPARE(readFile(staged), QByteArray("remote"));
        QCOMPARE(*pasteWithXclip(QStringLiteral("x-special/gnome-copied-files")), "copy\n" + uris.trimmed());
        QCOMPARE(*pasteWithXclip(QStringLiteral("UTF8_STRING")), QByteArray("/home/ada/report.txt"));

        // A file copied here, still as it was: offered where it is, as the file manager offered it.
        const ClipboardPayload local = clip(QStringLiteral("one file"));
        write(local);
        QCOMPARE(QUrl::fromEncoded(pasteWithXclip(QStringLiteral("text/uri-list"))->trimmed()).toLocalFile(),
                 local.attachments.front().originalPath);
    }

    // Text copied in a GTK application reads as copied (GTK turns line ends into CR LF in
    // text/plain, not in UTF8_STRING), and our text pastes there with its own line ends.
    void textWithGtkApplications() {
        if (!gtk({QStringLiteral("paste")})) {
            QSKIP("no GTK for Python (python3-gi, gir1.2-gtk-3.0)");
        }
        const qint64 before = pasteboard_->changeCount();
        QProcess owner;
        owner.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(GTK_CLIPBOARD_SCRIPT), QStringLiteral("copy"),
                     QStringLiteral("first line\nsecond line\n\nlast"), QStringLiteral("10")});
        QTRY_VERIFY_WITH_TIMEOUT(pasteboard_->changeCount() > before, 10000);
        const auto copied =
            ClipboardPayloadReader::readPayload(*pasteboard_, 8388608, std::nullopt, std::nullopt, 1);
        owner.kill();
        owner.waitForFinished();
        QCOMPARE(*copied->text, QStringLiteral("first line\nsecond line\n\nlast"));

        ClipboardPayload ours;
        ours.text = QStringLiteral("one\ntwo\n");
        write(ours);
        QCOMPARE(*gtk({QStringLiteral("paste")}), QByteArray("one\ntwo\n"));
    }

    // A page title read on our own connection: an answer that comes after its request gave up is
    // never taken for the answer to the next request, and UTF-16 in either byte order reads right.
    void lateAnswersAreNotTakenForLaterOnes() {
        std::vector<xcb_selection_request_event_t> held;
        testing::ThreadedClipboardOwner owner(
            {{"text/x-moz-url", ""}}, [&](testing::ThreadedClipboardOwner& self, const auto& request) {
                if (request.target != self.atom("text/x-moz-url")) {
                    self.answer(request);
                    return;
                }
                held.push_back(request);
                if (held.size() == 2) {  // the first answer comes late, just before the second
                    self.answer(held[0], utf16(QStringLiteral("https://old.example\nOld")).toStdString());
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    self.answer(held[1], utf16(QStringLiteral("https://new.example\nNew")).toStdString());
                }
            });
        X11SelectionReader reader;
        QVERIFY(!reader.read("text/x-moz-url", 200));  // no answer in time
        QCOMPARE(MozUrl::decode(reader.read("text/x-moz-url", 2000).value_or(QByteArray())),
                 (QStringList{"https://new.example", "New"}));
    }

    // Large contents come in pieces (INCR), from xclip as from an owner whose pieces split characters
    // (and an invalid sequence) in two; read on a worker, they are whole and exact.
    void readsLargeClipsInPieces_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("pieceSize");  // 0: xclip is the owner
        QTest::newRow("text from xclip") << QStringLiteral("UTF8_STRING") << linesOfText(24 << 20) << 0;
        QTest::newRow("PNG from xclip") << QStringLiteral("image/png") << noisePng(12 << 20) << 0;
        QByteArray mixed = "\xEF\xBB\xBF";  // a byte-order mark first, as some editors write
        while (mixed.size() < (1 << 20)) {
            mixed.append(QStringLiteral("Zürich — 東京 😀 \r\n").toUtf8()).append("\xE2\x82 broken ");
        }
        QTest::newRow("multibyte text in odd pieces") << QStringLiteral("UTF8_STRING") << mixed << 4093;
    }
    void readsLargeClipsInPieces() {
        QFETCH(QString, target);
        QFETCH(QByteArray, bytes);
        QFETCH(int, pieceSize);
        const qint64 before = pasteboard_->changeCount();
        std::unique_ptr<testing::ThreadedClipboardOwner> owner;
        if (pieceSize == 0) {
            QVERIFY(copyWithXclip(target, bytes));
        } else {
            owner = std::make_unique<testing::ThreadedClipboardOwner>(
                std::vector<std::pair<std::string, std::string>>{{target.toStdString(), bytes.toStdString()}},
                testing::ThreadedClipboardOwner::Handler(), std::size_t(pieceSize));
        }
        // The change is in once the new owner offers the target (xclip takes the clipboard after its
        // first process has left, and a previous owner leaving counts as a change too).
        const QString type =
            target == QLatin1String("image/png") ? PasteboardType::png : PasteboardType::string;
        QTRY_VERIFY_WITH_TIMEOUT(pasteboard_->changeCount() > before && pasteboard_->types().contains(type),
                                 5000);
        if (target == QLatin1String("image/png")) {
            const auto png = onWorker(*pasteboard_, 0, [](const PasteboardContents& c) {
                return c.dataForType(PasteboardType::png);
            });
            QVERIFY(png == bytes);
        } else {
            const auto text = onWorker(*pasteboard_, 0, [](const PasteboardContents& c) {
                return c.stringForType(PasteboardType::string);
            });
            QVERIFY(text == QString::fromUtf8(bytes));
        }
        if (owner) {
            QCOMPARE(owner->transfersUnderWay(), std::size_t(0));
        }
    }

    // A browser's formatted copy: the text keeps the HTML and RTF beside it, in the order offered,
    // and nothing else a browser adds; one over its bound is left out without losing the text. Put
    // back, it is offered under the same types with the same bytes, the plain text beside it.
    void formattedTextBothWays() {
        const std::string html =
            "<meta charset='utf-8'><b>bold</b> and <a href=\"https://example.com/\">a link</a>";
        const std::string rtf = "{\\rtf1\\ansi {\\b bold} and a link}";
        const auto offer = [&](const std::string& htmlBytes) {
            const qint64 before = pasteboard_->changeCount();
            auto owner = std::make_unique<testing::ThreadedClipboardOwner>(
                std::vector<std::pair<std::string, std::string>>{{"text/_moz_htmlcontext", "<html></html>"},
                                                                 {"text/html", htmlBytes},
                                                                 {"UTF8_STRING", "bold and a link"},
                                                                 {"text/rtf", rtf}});
            [&] { QTRY_VERIFY_WITH_TIMEOUT(pasteboard_->changeCount() > before, 5000); }();
            return owner;
        };
        auto owner = offer(html);
        auto read = onWorker(*pasteboard_, 1 << 20, [](const PasteboardContents& c) {
            return std::make_pair(
                ClipboardPayloadReader::readPayload(c, 8388608, std::nullopt, std::nullopt, 1),
                c.oversizedBytes());
        });
        QVERIFY(read.first);
        const ClipboardPayload copied = *read.first;
        QCOMPARE(*copied.text, QStringLiteral("bold and a link"));
        QCOMPARE(copied.formattedText, (QList<ClipboardFormattedText>{
                                           {QStringLiteral("text/html"), QByteArray::fromStdString(html)},
                                           {QStringLiteral("text/rtf"), QByteArray::fromStdString(rtf)}}));
        QVERIFY(!read.second);

        // Over the bound a form has (here 100 bytes), and over the clip's own bound: left out, the text
        // kept, and the clip not too large.
        owner.reset();
        owner = offer(std::string(3 << 20, 'h'));
        read = onWorker(*pasteboard_, 1 << 20, [](const PasteboardContents& c) {
            return std::make_pair(ClipboardPayloadReader::readPayload(c, 100, std::nullopt, std::nullopt, 1),
                                  c.oversizedBytes());
        });
        QVERIFY(read.first);
        QCOMPARE(*read.first->text, QStringLiteral("bold and a link"));
        QCOMPARE(read.first->formattedText.size(), 1);
        QCOMPARE(read.first->formattedText.front().type, QStringLiteral("text/rtf"));
        QVERIFY(!read.second);
        owner.reset();

        write(copied);
        const QStringList offered = targets();
        for (const QString target : {"text/html", "text/rtf", "UTF8_STRING", "text/plain"}) {
            QVERIFY2(offered.contains(target), qPrintable(target + " missing from " + offered.join(u' ')));
        }
        QVERIFY(!offered.contains(QStringLiteral("application/rtf")));
        QVERIFY(!offered.contains(QStringLiteral("text/_moz_htmlcontext")));
        QCOMPARE(*pasteWithXclip(QStringLiteral("text/html")), QByteArray::fromStdString(html));
        QCOMPARE(*pasteWithXclip(QStringLiteral("text/rtf")), QByteArray::fromStdString(rtf));
        QCOMPARE(*pasteWithXclip(QStringLiteral("UTF8_STRING")), QByteArray("bold and a link"));
        // And our own clipboard reads back as the same clip.
        const auto again = onWorker(*pasteboard_, 1 << 20, [](const PasteboardContents& c) {
            return ClipboardPayloadReader::readPayload(c, 8388608, std::nullopt, std::nullopt, 1);
        });
        QVERIFY(again);
        QCOMPARE(again->formattedText, copied.formattedText);
    }

    // A clip over the bound is not kept, and its owner is taken to the end of the transfer: the next
    // application still gets all of it.
    void clipOverTheBoundIsLeftToItsOwner() {
        const QByteArray text = linesOfText(3 << 20);
        const qint64 before = pasteboard_->changeCount();
        QVERIFY(copyWithXclip(QStringLiteral("UTF8_STRING"), text));
        QTRY_VERIFY_WITH_TIMEOUT(
            pasteboard_->changeCount() > before && pasteboard_->types().contains(PasteboardType::string),
            5000);
        const auto read = onWorker(*pasteboard_, 1 << 20, [](const PasteboardContents& c) {
            auto kept = c.stringForType(PasteboardType::string);  // first: it finds the size out
            return std::make_pair(kept, c.oversizedBytes());
        });
        QVERIFY(!read.first);
        QCOMPARE(read.second.value_or(-1), qint64(text.size()));
        QVERIFY(pasteWithXclip(QStringLiteral("UTF8_STRING")) == text);
    }

    // The clipboard poll and Qt's notices do not fetch a clip again once it was refused.
    void refusedClipIsReadOnce() {
        CoordinatorHarness h;
        h.storedDefaults().setInteger(QStringLiteral("pq.settings.maxClipBytes"), 1000);
        PastiqCoordinator coordinator({*pasteboard_, *h.defaults, h.clock, h.scheduler, h.executor, h.system,
                                       *h.transport, h.historyStore(), h.folder.path(), h.folder.path()});
        coordinator.start();
        std::atomic<int> asked{0};
        testing::ThreadedClipboardOwner owner(
            {{"UTF8_STRING", std::string(5000, 'r')}},
            [&](testing::ThreadedClipboardOwner& self, const auto& request) {
                if (request.target == self.atom("UTF8_STRING")) {
                    ++asked;
                }
                self.answer(request);
            });
        QTRY_VERIFY_WITH_TIMEOUT(coordinator.statusText().startsWith(QLatin1String("This clip is too large")),
                                 5000);
        for (int i = 0; i < 5; ++i) {
            h.advance(1);  // polls
            QTest::qWait(100);
        }
        QCOMPARE(asked.load(), 1);
        QVERIFY(coordinator.clipboardHistory().isEmpty() ||
                coordinator.clipboardHistory().front().payload.text != QString(5000, QLatin1Char('r')));
    }

    // A large text and image copied by another application come back exactly when restored.
    void largeClipsRestoreExactly_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("50 MB text") << QStringLiteral("UTF8_STRING") << linesOfText(50 << 20);
        QTest::newRow("10 MB PNG") << QStringLiteral("image/png") << noisePng(10 << 20);
    }
    void largeClipsRestoreExactly() {
        QFETCH(QString, target);
        QFETCH(QByteArray, bytes);
        CoordinatorHarness h;
        PastiqCoordinator coordinator({*pasteboard_, *h.defaults, h.clock, h.scheduler, h.executor, h.system,
                                       *h.transport, h.historyStore(), h.folder.path(), h.folder.path()});
        coordinator.start();
        h.advance(1);  // each copy a second after the one before
        QVERIFY(copyWithXclip(target, bytes));
        const auto copied = [&] {
            const PayloadSummary& p = coordinator.clipboardHistory().front().payload;
            return p.imageByteCount == bytes.size() ||
                   (p.longText && p.longText->utf8ByteCount == bytes.size());
        };
        QTRY_VERIFY_WITH_TIMEOUT(!coordinator.clipboardHistory().isEmpty() && copied(), 10000);
        const ClipboardHistoryItem item = coordinator.clipboardHistory().front();
        h.advance(1);
        QVERIFY(copyWithXclip(QStringLiteral("UTF8_STRING"), "something else"));
        QTRY_COMPARE_WITH_TIMEOUT(coordinator.clipboardHistory().front().payload.text,
                                  std::optional(QStringLiteral("something else")), 5000);
        coordinator.restoreHistoryItem(item.id);
        QVERIFY(pasteWithXclip(target) == bytes);
    }

    void mozUrlEncodings_data() {
        QTest::addColumn<QByteArray>("raw");
        const QString text = QStringLiteral("https://example.com/\nÜber uns");
        const QByteArray le = QStringEncoder(QStringConverter::Utf16LE)(text);
        const QByteArray be = QStringEncoder(QStringConverter::Utf16BE)(text);
        QTest::newRow("UTF-16LE") << le;
        QTest::newRow("UTF-16BE") << be;
        QTest::newRow("UTF-16LE with mark") << QByteArray("\xff\xfe") + le;
        QTest::newRow("UTF-16BE with mark") << QByteArray("\xfe\xff") + be;
        QTest::newRow("UTF-8") << text.toUtf8();
    }
    void mozUrlEncodings() {
        QFETCH(QByteArray, raw);
        QCOMPARE(MozUrl::decode(raw), (QStringList{"https://example.com/", "Über uns"}));
    }

    // Qt's notice of a change can be missed; the owner watch still tells of the new owner, without
    // anybody asking, and a change both see counts once.
    void changesTheNoticeMissedAreStillTold() {
        QTest::qWait(300);  // news of earlier tests' owners is in
        qint64 before = pasteboard_->changeCount();
        QVERIFY(copyWithXclip(QStringLiteral("UTF8_STRING"), "noticed"));
        QTRY_VERIFY_WITH_TIMEOUT(pasteboard_->changeCount() > before, 5000);
        const qint64 noticed = pasteboard_->changeCount();
        QCOMPARE(noticed, before + 1);
        QTest::qWait(500);
        QCOMPARE(pasteboard_->changeCount(), noticed);

        ClipboardPayload ours;
        ours.text = QStringLiteral("ours");
        const qint64 written = write(ours);
        QTest::qWait(300);
        QCOMPARE(pasteboard_->changeCount(), written);

        QObject::disconnect(QGuiApplication::clipboard(), nullptr, pasteboard_.get(), nullptr);
        QVERIFY(pasteboard_->notifiesEveryChange());
        int told = 0;
        pasteboard_->setChangeHandler([&] { ++told; });
        before = pasteboard_->changeCount();
        QVERIFY(copyWithXclip(QStringLiteral("UTF8_STRING"), "missed by Qt"));
        QTRY_VERIFY_WITH_TIMEOUT(told > 0, 5000);  // nothing asks the count meanwhile
        QCOMPARE(pasteboard_->changeCount(), before + 1);
        QCOMPARE(*pasteboard_->stringForType(PasteboardType::string), QStringLiteral("missed by Qt"));
        pasteboard_ = std::make_unique<QtClipboardPasteboard>(QGuiApplication::clipboard());
    }

    void ownWritesAreNotCapturedOthersAre() {
        CoordinatorHarness h;
        PastiqCoordinator coordinator({*pasteboard_, *h.defaults, h.clock, h.scheduler, h.executor, h.system,
                                       *h.transport, h.historyStore(), h.folder.path(), h.folder.path()});
        coordinator.start();
        const qsizetype initial = coordinator.clipboardHistory().size();
        ClipboardPayload ours;
        ours.text = QStringLiteral("echo test %1").arg(QCoreApplication::applicationPid());
        test::probe(coordinator).writeToPasteboard(ours);
        QTest::qWait(300);  // Qt's notice of our own write arrives in a few milliseconds
        h.advance(1);       // and polls run
        QCOMPARE(coordinator.clipboardHistory().size(), initial);

        // Another application writes the same text: that is a copy of the user's, captured at once.
        QVERIFY(copyWithXclip(QStringLiteral("UTF8_STRING"), ours.text->toUtf8()));
        QTRY_COMPARE_WITH_TIMEOUT(coordinator.clipboardHistory().size(), initial + 1, 5000);
        QCOMPARE(*coordinator.clipboardHistory().front().payload.text, *ours.text);
    }
};

QTEST_MAIN(TestX11Clipboard)
#include "tst_x11_clipboard.moc"
