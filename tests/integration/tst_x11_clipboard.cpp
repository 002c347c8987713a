// The real X11 clipboard, with xclip as the other application.
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "CoordinatorHarness.h"
#include "ProcessRunner.h"
#include "TestFiles.h"
#include "pasteboard/ClipboardPayloadReader.h"
#include "pasteboard/ClipboardPayloadWriter.h"
#include "platform/linux/QtClipboardPasteboard.h"

using namespace pastiq;
using namespace pastiq::test;

namespace {

QByteArray utf16(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

}  // namespace

class TestX11Clipboard : public QObject {
    Q_OBJECT
    std::unique_ptr<QtClipboardPasteboard> pasteboard_;
    QTemporaryDir dir_;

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

    qint64 write(const ClipboardPayload& p) {
        return ClipboardPayloadWriter::writePayloadToGeneralPasteboard(*pasteboard_, p, dir_.path());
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

    void writesTextAndLinks() {
        ClipboardPayload text;
        text.text = QStringLiteral("written by us ✓");
        const qint64 before = pasteboard_->changeCount();
        QVERIFY(write(text) > before);
        QCOMPARE(QString::fromUtf8(*pasteWithXclip(QStringLiteral("UTF8_STRING"))), *text.text);

        ClipboardPayload tab;
        tab.kind = ClipboardPayloadKind::browserTab;
        tab.urlString = QStringLiteral("https://example.com/docs");
        tab.linkTitle = QStringLiteral("The Docs");
        tab.text = tab.linkTitle;
        write(tab);
        const QStringList offered = targets();
        QVERIFY2(offered.contains(QStringLiteral("text/uri-list")), qPrintable(offered.join(u' ')));
        QCOMPARE(pasteWithXclip(QStringLiteral("UTF8_STRING"))->trimmed(),
                 QByteArray("https://example.com/docs"));
        QCOMPARE(pasteWithXclip(QStringLiteral("text/uri-list"))->trimmed(),
                 QByteArray("https://example.com/docs"));
        QCOMPARE(*pasteWithXclip(QStringLiteral("_NETSCAPE_URL")),
                 QByteArray("https://example.com/docs\nThe Docs"));
        // Read back as another computer's Pastiq would: a browser tab again.
        const auto again =
            ClipboardPayloadReader::readPayload(*pasteboard_, 8388608, std::nullopt, std::nullopt, 1);
        QCOMPARE(again->kind, ClipboardPayloadKind::browserTab);
        QCOMPARE(*again->linkTitle, QStringLiteral("The Docs"));

        ClipboardPayload bare = tab;
        bare.kind = ClipboardPayloadKind::link;
        bare.linkTitle.reset();
        write(bare);
        QVERIFY(!targets().contains(QStringLiteral("_NETSCAPE_URL")));
    }

    void writesImagesAndFiles() {
        ClipboardPayload image;
        image.kind = ClipboardPayloadKind::image;
        image.imageData = pngBytes(6, 2);
        write(image);
        QVERIFY(targets().contains(QStringLiteral("image/png")));
        const QImage pasted = QImage::fromData(*pasteWithXclip(QStringLiteral("image/png")));
        QCOMPARE(pasted.size(), QSize(6, 2));

        ClipboardPayload files;
        files.kind = ClipboardPayloadKind::file;
        ClipboardAttachment a;
        a.id = QUuid::createUuid();
        a.name = QStringLiteral("report.txt");
        a.originalPath = QStringLiteral("/elsewhere/report.txt");
        a.inlineData = QByteArray("remote bytes");
        files.attachments = {a};
        write(files);
        const QByteArray uris = *pasteWithXclip(QStringLiteral("text/uri-list"));
        const QString staged = QUrl::fromEncoded(uris.trimmed()).toLocalFile();
        QVERIFY2(staged.startsWith(dir_.path() + QStringLiteral("/pastiq-staging/")), qPrintable(staged));
        QVERIFY(staged.endsWith(QStringLiteral("-report.txt")));
        QFile stagedFile(staged);
        QVERIFY(stagedFile.open(QIODevice::ReadOnly));
        QCOMPARE(stagedFile.readAll(), QByteArray("remote bytes"));
        const QByteArray gnome = *pasteWithXclip(QStringLiteral("x-special/gnome-copied-files"));
        QCOMPARE(gnome, "copy\n" + uris.trimmed());
        QCOMPARE(*pasteWithXclip(QStringLiteral("UTF8_STRING")), QByteArray("/elsewhere/report.txt"));
    }

    void ownWritesAreNotCapturedOthersAre() {
        CoordinatorHarness h;
        PastiqCoordinator coordinator({*pasteboard_, *h.defaults, h.clock, h.scheduler, h.executor, h.system,
                                       *h.transport, h.folder.path(), h.folder.path(), h.folder.path()});
        coordinator.start();
        const qsizetype initial = coordinator.clipboardHistory().size();
        ClipboardPayload ours;
        ours.text = QStringLiteral("echo test %1").arg(QCoreApplication::applicationPid());
        coordinator.writeToPasteboard(ours);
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
