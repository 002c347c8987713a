#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

#include "pasteboard/ClipboardPayloadWriter.h"
#include "pasteboard/ClipboardThumbnailFactory.h"
#include "platform/fake/InMemoryPasteboard.h"

using namespace pastiq;

namespace {

QByteArray encoded(const QImage& image, const char* format, QImageIOHandler::Transformations transform = {}) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setTransformation(transform);
    writer.write(image);
    return out;
}

QImage filled(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

ClipboardAttachment attachment(const QString& name, const QString& path, std::optional<QByteArray> inlineData,
                               bool folder = false) {
    ClipboardAttachment a;
    a.id = QUuid::createUuid();
    a.name = name;
    a.originalPath = path;
    a.isDirectory = folder;
    a.inlineData = std::move(inlineData);
    return a;
}

}  // namespace

class TestPayloadWriter : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString staging() const { return dir_.path() + QStringLiteral("/pastiq-staging"); }

private Q_SLOTS:
    void textAndLinks() {
        InMemoryPasteboard pb;
        pb.copyString(QStringLiteral("before"));
        const qint64 before = pb.changeCount();
        ClipboardPayload empty;
        const qint64 after = ClipboardPayloadWriter::writePayloadToGeneralPasteboard(pb, empty, dir_.path());
        QVERIFY(after != before);
        QCOMPARE(pb.stringForType(PasteboardType::string), std::optional(QString()));

        ClipboardPayload tab;
        tab.kind = ClipboardPayloadKind::browserTab;
        tab.urlString = QStringLiteral("https://example.com/a");
        tab.linkTitle = QStringLiteral("A page");
        ClipboardPayloadWriter::writePayloadToGeneralPasteboard(pb, tab, dir_.path());
        QCOMPARE(pb.readURLs(), QList<QUrl>{QUrl(QStringLiteral("https://example.com/a"))});
        QCOMPARE(*pb.stringForType(PasteboardType::string), QStringLiteral("https://example.com/a"));
        QCOMPARE(*pb.stringForType(PasteboardType::urlName), QStringLiteral("A page"));

        ClipboardPayload link = tab;
        link.kind = ClipboardPayloadKind::link;
        link.linkTitle.reset();
        ClipboardPayloadWriter::writePayloadToGeneralPasteboard(pb, link, dir_.path());
        QVERIFY(!pb.types().contains(PasteboardType::urlName));

        ClipboardPayload broken;
        broken.kind = ClipboardPayloadKind::link;
        broken.urlString = QStringLiteral("not a url");
        broken.text = QStringLiteral("typed text");
        ClipboardPayloadWriter::writePayloadToGeneralPasteboard(pb, broken, dir_.path());
        QVERIFY(pb.readURLs().isEmpty());
        QCOMPARE(pb.types(), QStringList{PasteboardType::string});
        QCOMPARE(*pb.stringForType(PasteboardType::string), QStringLiteral("typed text"));
        broken.text.reset();
        ClipboardPayloadWriter::writePayloadToGeneralPasteboard(pb, broken, dir_.path());
        QVERIFY(pb.types().isEmpty());
    }

    void images() {
        InMemoryPasteboard pb;
        ClipboardPayload image;
        image.kind = ClipboardPayloadKind::image;
        image.imageData = encoded(filled(4, 3), "png");
        ClipboardPayloadWriter::writePayloadToGeneralPasteboard(pb, image, dir_.path());
        QCOMPARE(pb.readImages().front().size(), QSize(4, 3));

        pb.refuseWrites = true;  // an image object the pasteboard will not take: the bytes go as PNG
        ClipboardPayloadWriter::writePayloadToGeneralPasteboard(pb, image, dir_.path());
        pb.refuseWrites = false;
        QCOMPARE(pb.types(), QStringList{PasteboardType::png});
        QCOMPARE(pb.dataForType(PasteboardType::png), image.imageData);

        image.imageData = QByteArray("garbage");
        const qint64 before = pb.changeCount();
        ClipboardPayloadWriter::writePayloadToGeneralPasteboard(pb, image, dir_.path());
        QVERIFY(pb.changeCount() != before);
        QVERIFY(pb.types().isEmpty() && pb.readImages().isEmpty());
    }

    void filesFromAnotherComputer() {
        InMemoryPasteboard pb;
        ClipboardPayload files;
        files.kind = ClipboardPayloadKind::file;
        files.attachments = {
            attachment(QStringLiteral("a.txt"), QStringLiteral("/Users/ada/a.txt"), QByteArray("one")),
            attachment(QStringLiteral("a.txt"), QStringLiteral("/Users/ada/b/a.txt"), QByteArray("two")),
            attachment(QStringLiteral("../escape"), QStringLiteral("/Users/ada/x"), QByteArray("no")),
            attachment(QStringLiteral("gone"), QStringLiteral("/no/such/folder"), std::nullopt, true),
            attachment(QString(), QStringLiteral("/Users/ada/unnamed"), QByteArray("three"))};
        ClipboardPayloadWriter::writePayloadToGeneralPasteboard(pb, files, dir_.path());
        const QList<QUrl> urls = pb.readURLs();
        QCOMPARE(urls.size(), 3);
        QStringList contents;
        for (const QUrl& url : urls) {
            const QFileInfo info(url.toLocalFile());
            QCOMPARE(info.absolutePath(), staging());
            QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F-]{36}-")).match(info.fileName()).hasMatch());
            QFile file(info.filePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            contents.append(QString::fromUtf8(file.readAll()));
        }
        QCOMPARE(contents, QStringList({"one", "two", "three"}));
        QVERIFY(urls[0] != urls[1]);  // same name, never the same file
        QCOMPARE(
            *pb.stringForType(PasteboardType::string),
            QStringLiteral(
                "/Users/ada/a.txt\n/Users/ada/b/a.txt\n/Users/ada/x\n/no/such/folder\n/Users/ada/unnamed"));
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files),
                 QStringList());  // nothing escaped the staging folder

        ClipboardPayload folder;
        folder.kind = ClipboardPayloadKind::folder;
        folder.attachments = {attachment(QStringLiteral("here"), dir_.path(), std::nullopt, true)};
        ClipboardPayloadWriter::writePayloadToGeneralPasteboard(pb, folder, dir_.path());
        QCOMPARE(pb.readURLs(), QList<QUrl>{QUrl::fromLocalFile(dir_.path())});
    }

    void refusedNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("separator") << QStringLiteral("a/b");
        QTest::newRow("parent") << QStringLiteral("../up");
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    }
    void refusedNames() {
        QFETCH(QString, name);
        const auto staged = ClipboardPayloadWriter::temporaryFileURL(name, "x", dir_.path());
        QVERIFY(!staged.path);
        QVERIFY(!staged.error.isEmpty());
    }

    void thumbnails() {
        const auto wide = ClipboardThumbnailFactory::thumbnailData(encoded(filled(4000, 1000), "png"), 512);
        QVERIFY(wide && wide->startsWith("\x89PNG"));
        QCOMPARE(QImage::fromData(*wide).size(), QSize(512, 128));
        const auto small = ClipboardThumbnailFactory::thumbnailData(encoded(filled(30, 20), "png"), 512);
        QCOMPARE(QImage::fromData(*small).size(), QSize(30, 20));
        QVERIFY(!ClipboardThumbnailFactory::thumbnailData("not an image", 512));

        // A photo stored sideways with an orientation flag comes out upright.
        QImage photo = filled(600, 200);
        photo.fill(Qt::black);
        for (int x = 0; x < 100; ++x) {
            for (int y = 0; y < 200; ++y) {
                photo.setPixel(x, y, qRgb(255, 255, 255));  // white on the left of the stored image
            }
        }
        const QByteArray jpeg = encoded(photo, "jpeg", QImageIOHandler::TransformationRotate90);
        const QImage upright = QImage::fromData(*ClipboardThumbnailFactory::thumbnailData(jpeg, 300));
        QCOMPARE(upright.size(), QSize(100, 300));
        QVERIFY(qGray(upright.pixel(50, 10)) > 200);  // turned clockwise: the white band is on top
        QVERIFY(qGray(upright.pixel(50, 290)) < 60);
    }

    void fullImages() {
        ClipboardPayload file;
        file.kind = ClipboardPayloadKind::file;
        file.attachments = {
            attachment(QStringLiteral("p.png"), QStringLiteral("/x/p.png"), encoded(filled(7, 5), "png"))};
        QCOMPARE(ClipboardThumbnailFactory::image(file).size(), QSize(7, 5));
        QVERIFY(ClipboardThumbnailFactory::imageSourceData(file));
        file.attachments[0].inlineData.reset();  // too large to have been inlined
        QVERIFY(ClipboardThumbnailFactory::image(file).isNull());
        QVERIFY(!ClipboardThumbnailFactory::imageSourceData(file));
        ClipboardPayload garbage;
        garbage.kind = ClipboardPayloadKind::image;
        garbage.imageData = QByteArray("junk");
        QVERIFY(ClipboardThumbnailFactory::image(garbage).isNull());
    }
};

QTEST_GUILESS_MAIN(TestPayloadWriter)
#include "tst_payload_writer.moc"
