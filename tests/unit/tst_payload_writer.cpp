// SPDX-License-Identifier: GPL-3.0-or-later
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

#include "TestFiles.h"
#include "pasteboard/ClipboardPayloadWriter.h"
#include "pasteboard/ClipboardThumbnailFactory.h"
#include "pasteboard/FileStaging.h"
#include "platform/fake/InMemoryPasteboard.h"

using namespace pastiq;

namespace {

// Checks what lands on an in-memory pasteboard when a clip is written to it, along with the
// staging of its files and the making of thumbnails. Most pasteboard cases build a payload, send
// it through the write helper and read the result back by type, URL or image. Slots ending in
// _data supply the rows for the slot named without that ending. One temporary directory and one
// staging object serve the whole test object, so files a slot leaves behind are still there for
// the next, and some checks depend on the order of the slots.
QByteArray encoded(const QImage& image, const char* format, QImageIOHandler::Transformations transform = {}) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // For JPEG, Qt leaves the pixels as given and records the transformation as an orientation
    // flag, which is how thumbnails() gets a sideways photo.
    writer.setTransformation(transform);
    writer.write(image);
    return out;
}

QImage filled(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    // QImage leaves its pixels uninitialised, so without the fill the encoded bytes would differ
    // from run to run.
    image.fill(Qt::white);
    return image;
}

// Passing std::nullopt makes an attachment that has only its path, as for a folder or a file too
// large to inline. The fresh id keeps two attachments apart even when name and path are equal.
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

using ClipboardPayloadWriter::ClipOrigin;

// Qt reports the current user's rights next to the owner's, so a 0600 file reads as ReadOwner,
// WriteOwner, ReadUser and WriteUser. Masking the User bits leaves owner, group and other, so a
// comparison with owner bits alone fails as soon as anyone else has access.
QFile::Permissions modeOf(const QString& path) {
    return QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

}  // namespace

class TestPayloadWriter : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Reads dir_.path(), so dir_ has to stay declared above it: members are initialised in
    // declaration order.
    FileStaging staging_{dir_.path() + QStringLiteral("/pastiq-staging")};
    QString staging() const { return staging_.folder(); }

    qint64 write(InMemoryPasteboard& pb, const ClipboardPayload& p,
                 ClipOrigin origin = ClipOrigin::thisComputer) {
        return ClipboardPayloadWriter::writePayloadToGeneralPasteboard(pb, p, staging_, origin);
    }

private Q_SLOTS:
    void textAndLinks() {
        InMemoryPasteboard pb;
        pb.copyString(QStringLiteral("before"));
        const qint64 before = pb.changeCount();
        ClipboardPayload empty;
        // A payload with nothing set still replaces what was there: the count moves, and the
        // string type is present but empty rather than missing.
        const qint64 after = write(pb, empty);
        QVERIFY(after != before);
        QCOMPARE(pb.stringForType(PasteboardType::string), std::optional(QString()));

        ClipboardPayload tab;
        tab.kind = ClipboardPayloadKind::browserTab;
        tab.urlString = QStringLiteral("https://example.com/a");
        tab.linkTitle = QStringLiteral("A page");
        write(pb, tab);
        QCOMPARE(pb.readURLs(), QList<QUrl>{QUrl(QStringLiteral("https://example.com/a"))});
        QCOMPARE(*pb.stringForType(PasteboardType::string), QStringLiteral("https://example.com/a"));
        QCOMPARE(*pb.stringForType(PasteboardType::urlName), QStringLiteral("A page"));

        ClipboardPayload link = tab;
        link.kind = ClipboardPayloadKind::link;
        // Without a title the urlName type is left out altogether, not written as an empty string.
        link.linkTitle.reset();
        write(pb, link);
        QVERIFY(!pb.types().contains(PasteboardType::urlName));

        // When urlString gives no usable URL, the text goes on alone as a plain string. Once the
        // text is gone too, the pasteboard ends with no types at all, unlike the default payload
        // above, which leaves an empty string.
        ClipboardPayload broken;
        broken.kind = ClipboardPayloadKind::link;
        broken.urlString = QStringLiteral("not a url");
        broken.text = QStringLiteral("typed text");
        write(pb, broken);
        QVERIFY(pb.readURLs().isEmpty());
        QCOMPARE(pb.types(), QStringList{PasteboardType::string});
        QCOMPARE(*pb.stringForType(PasteboardType::string), QStringLiteral("typed text"));
        broken.text.reset();
        write(pb, broken);
        QVERIFY(pb.types().isEmpty());
    }

    // A formatted text goes back under the types it came with, beside its plain text; a link too.
    void formattedText() {
        InMemoryPasteboard pb;
        ClipboardPayload p;
        p.text = QStringLiteral("bold");
        p.formattedText = {{QStringLiteral("text/html"), "<b>bold</b>"},
                           {QStringLiteral("text/rtf"), "{\\rtf1 b}"}};
        write(pb, p);
        // The order is part of the check: plain text first, then the formatted types in the order
        // the payload lists them.
        QCOMPARE(pb.types(), (QStringList{PasteboardType::string, QStringLiteral("text/html"),
                                          QStringLiteral("text/rtf")}));
        QCOMPARE(*pb.stringForType(PasteboardType::string), QStringLiteral("bold"));
        QCOMPARE(*pb.dataForType(QStringLiteral("text/html")), QByteArray("<b>bold</b>"));
        QCOMPARE(*pb.dataForType(QStringLiteral("text/rtf")), QByteArray("{\\rtf1 b}"));

        // The same payload is reused, so formattedText is still set; turning it into a link must
        // add the URL without losing the HTML.
        p.kind = ClipboardPayloadKind::link;
        p.text = p.urlString = QStringLiteral("https://example.com/");
        write(pb, p);
        QCOMPARE(*pb.dataForType(QStringLiteral("text/html")), QByteArray("<b>bold</b>"));
        QCOMPARE(pb.readURLs(), QList<QUrl>{QUrl(QStringLiteral("https://example.com/"))});
    }

    void images() {
        InMemoryPasteboard pb;
        ClipboardPayload image;
        image.kind = ClipboardPayloadKind::image;
        image.imageData = encoded(filled(4, 3), "png");
        write(pb, image);
        QCOMPARE(pb.readImages().front().size(), QSize(4, 3));

        pb.refuseWrites = true;  // an image object the pasteboard will not take: the bytes go as PNG
        write(pb, image);
        pb.refuseWrites = false;
        QCOMPARE(pb.types(), QStringList{PasteboardType::png});
        // The fallback hands over the payload's own bytes, not a re-encoded image, so they must
        // match exactly.
        QCOMPARE(pb.dataForType(PasteboardType::png), image.imageData);
    }

    // Whatever its header says, an image that does not decode never goes on the clipboard as one;
    // the clipboard is left empty, as for any clip that cannot be represented.
    void undecodableImages_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray png = test::pngBytes(64, 48);
        QByteArray flipped = png;
        // IDAT is the four-byte chunk type, so offset 10 is the seventh byte of the chunk's data,
        // past the two-byte zlib header. XOR with 0x55 always changes the byte, while the file's
        // length and image header stay intact.
        flipped[png.indexOf("IDAT") + 10] = static_cast<char>(flipped[png.indexOf("IDAT") + 10] ^ 0x55);
        QTest::newRow("garbage") << QByteArray("garbage");
        // The closing IEND chunk takes 12 bytes, so cutting 30 also removes the 18 bytes before
        // it.
        QTest::newRow("truncated PNG") << png.left(png.size() - 30);
        // A chunk's four-byte length stands before its type, so stepping back 4 ends the data
        // exactly where the previous chunk ends.
        QTest::newRow("PNG header only") << png.left(png.indexOf("IDAT") - 4);
        QTest::newRow("damaged PNG") << flipped;
        QTest::newRow("truncated GIF") << encoded(filled(40, 40), "gif").left(30);
    }
    void undecodableImages() {
        QFETCH(QByteArray, bytes);
        InMemoryPasteboard pb;
        pb.copyString(QStringLiteral("before"));
        ClipboardPayload image;
        image.kind = ClipboardPayloadKind::image;
        image.imageData = bytes;
        // The second pass refuses image objects, which is what triggers the raw PNG fallback in
        // images(); undecodable bytes must not get through that way either.
        for (const bool refuseObjects : {false, true}) {
            pb.refuseWrites = refuseObjects;
            // Taken anew in each pass: the second starts from an already empty pasteboard, so only
            // the count can show that a write took place.
            const qint64 before = pb.changeCount();
            write(pb, image);
            QVERIFY(pb.changeCount() != before);
            QCOMPARE(pb.types(), QStringList());
            QVERIFY(pb.readImages().isEmpty());
        }
    }

    // A JPEG, or a PNG with bytes after its end, decodes and goes on.
    void decodableImages() {
        InMemoryPasteboard pb;
        ClipboardPayload image;
        image.kind = ClipboardPayloadKind::image;
        image.imageData = encoded(filled(9, 4), "jpeg");
        write(pb, image);
        QCOMPARE(pb.readImages().front().size(), QSize(9, 4));
        // A PNG decoder is done at the IEND chunk, so the extra bytes do no harm. The size differs
        // from the JPEG's, which proves this write replaced the earlier one.
        image.imageData = test::pngBytes(5, 5) + QByteArray("trailing");
        write(pb, image);
        QCOMPARE(pb.readImages().front().size(), QSize(5, 5));
    }

    // Received files are recreated in staging under their own names, one folder per write (and one
    // more for a name already taken in it); nothing escapes the staging folder.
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
        write(pb, files, ClipOrigin::anotherComputer);
        const QList<QUrl> urls = pb.readURLs();
        // Five attachments give three files: "../escape" is refused for its name, and the folder
        // "gone" has no content to recreate.
        QCOMPARE(urls.size(), 3);
        QStringList contents;
        for (const QUrl& url : urls) {
            const QFileInfo info(url.toLocalFile());
            // The layout is staging, then a folder, then the file, so going up twice from each
            // file must arrive at the staging folder itself.
            QCOMPARE(QFileInfo(info.absolutePath()).absolutePath(), staging());
            QCOMPARE(modeOf(info.filePath()), QFile::ReadOwner | QFile::WriteOwner);
            contents.append(QString::fromUtf8(test::readFile(info.filePath())));
        }
        // Files are offered in attachment order, with the two that were dropped simply left out.
        QCOMPARE(contents, QStringList({"one", "two", "three"}));
        QCOMPARE(QFileInfo(urls[0].toLocalFile()).fileName(), QStringLiteral("a.txt"));
        QCOMPARE(QFileInfo(urls[1].toLocalFile()).fileName(), QStringLiteral("a.txt"));
        QVERIFY(urls[0] != urls[1]);  // same name, never the same file
        // An attachment without a name gets a generated one in the form of a UUID without braces:
        // 36 characters, hex digits in upper case.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F-]{36}$"))
                    .match(QFileInfo(urls[2].toLocalFile()).fileName())
                    .hasMatch());
        // The text lists the original path of each attachment, including the two that produced no
        // file.
        QCOMPARE(
            *pb.stringForType(PasteboardType::string),
            QStringLiteral(
                "/Users/ada/a.txt\n/Users/ada/b/a.txt\n/Users/ada/x\n/no/such/folder\n/Users/ada/unnamed"));
        // Holds only while no earlier slot has put a plain file directly into dir_; the slots that
        // create mine.txt and alpha.txt there come later.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(modeOf(staging()), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A path from another computer names a file on its disk: whatever this computer has there (its
    // whole tree at "/", a file of its own) is never put on the clipboard.
    void referencesFromAnotherComputerAreNeverLookedUp() {
        InMemoryPasteboard pb;
        const QString mine = dir_.filePath(QStringLiteral("mine.txt"));
        QVERIFY(test::writeFile(mine, "private"));
        ClipboardPayload p;
        p.kind = ClipboardPayloadKind::folder;
        // Both paths exist on the machine running the test, so a lookup on disk would find them
        // and offer them.
        p.attachments = {attachment(QStringLiteral("/"), QStringLiteral("/"), std::nullopt, true),
                         attachment(QStringLiteral("here"), dir_.path(), std::nullopt, true)};
        write(pb, p, ClipOrigin::anotherComputer);
        QVERIFY(pb.readURLs().isEmpty());
        QCOMPARE(*pb.stringForType(PasteboardType::string), QStringLiteral("/\n") + dir_.path());
        p.kind = ClipboardPayloadKind::file;
        // The same kind of attachment, an existing file without inline bytes, is offered at its
        // own path when the clip was copied here, as the "too large to inline" row of
        // filesCopiedHere shows. Only the origin makes the difference.
        p.attachments = {attachment(QStringLiteral("mine.txt"), mine, std::nullopt)};
        write(pb, p, ClipOrigin::anotherComputer);
        QVERIFY(pb.readURLs().isEmpty());
    }

    // A clip copied here offers its files where they are, as the file manager did, while they are
    // what was copied; a copy from the clip's content, under the same name, otherwise.
    void filesCopiedHere_data() {
        QTest::addColumn<QString>("change");  // what happened to the file since it was copied
        QTest::addColumn<bool>("inlined");
        QTest::addColumn<bool>("original");  // offered at its own path; else a staged copy, or none
        QTest::addColumn<bool>("offered");
        QTest::newRow("unchanged") << "" << true << true << true;
        QTest::newRow("edited") << "edit" << true << false << true;
        // "as copied" and "AS COPIED" are both 9 bytes long, so comparing sizes would miss the
        // change; the contents have to be compared.
        QTest::newRow("same size, other bytes") << "same size" << true << false << true;
        QTest::newRow("deleted") << "delete" << true << false << true;
        // With no inline bytes there is nothing to compare the file with, so being there is enough
        // for it to be offered.
        QTest::newRow("too large to inline") << "" << false << true << true;
        QTest::newRow("too large to inline, deleted") << "delete" << false << false << false;
    }
    void filesCopiedHere() {
        QFETCH(QString, change);
        QFETCH(bool, inlined);
        QFETCH(bool, original);
        QFETCH(bool, offered);
        const QString path = dir_.filePath(QStringLiteral("alpha.txt"));
        // Written again for each row, because the directory is shared and an earlier row may have
        // edited or deleted the file.
        QVERIFY(test::writeFile(path, "as copied"));
        ClipboardPayload p;
        p.kind = ClipboardPayloadKind::file;
        p.attachments = {attachment(QStringLiteral("alpha.txt"), path,
                                    inlined ? std::optional(QByteArray("as copied")) : std::nullopt)};
        if (change == "edit") {
            QVERIFY(test::writeFile(path, "edited later"));
        } else if (change == "same size") {
            QVERIFY(test::writeFile(path, "AS COPIED"));
        } else if (change == "delete") {
            QVERIFY(QFile::remove(path));
        }
        InMemoryPasteboard pb;
        write(pb, p);
        const QList<QUrl> urls = pb.readURLs();
        QCOMPARE(urls.size(), offered ? 1 : 0);
        // Nothing was offered, so urls.front() below would read from an empty list.
        if (!offered) {
            return;
        }
        const QString offeredPath = urls.front().toLocalFile();
        QCOMPARE(offeredPath == path, original);
        QCOMPARE(QFileInfo(offeredPath).fileName(), QStringLiteral("alpha.txt"));
        if (!original) {
            QCOMPARE(test::readFile(offeredPath), QByteArray("as copied"));
        }

        ClipboardPayload folder;
        folder.kind = ClipboardPayloadKind::folder;
        // A folder carries no inline content, so it can only be offered in place, whatever
        // happened to the files inside it.
        folder.attachments = {attachment(QStringLiteral("here"), dir_.path(), std::nullopt, true)};
        write(pb, folder);
        QCOMPARE(pb.readURLs(), QList<QUrl>{QUrl::fromLocalFile(dir_.path())});
    }

    // Staged files stay while their clip is kept (in the history, or the latest write while it is on
    // the clipboard); a new write of the same clip replaces its earlier files.
    void stagedFilesGoWithTheirClip() {
        const QString folder = dir_.filePath(QStringLiteral("own-staging"));
        // Uses a staging folder of its own, since keepOnly and removeAll would otherwise delete
        // files staged by other slots through staging_.
        FileStaging staging(folder);
        // Files staged from here on belong to the clip named in the latest beginWrite, so each
        // beginWrite has to come before its stage call.
        staging.beginWrite(QStringLiteral("kept"));
        const QString kept = *staging.stage(QStringLiteral("k.txt"), "k").path;
        staging.beginWrite(QStringLiteral("dropped"));
        const QString dropped = *staging.stage(QStringLiteral("d.txt"), "d").path;
        staging.beginWrite(QStringLiteral("latest"));
        const QString latest = *staging.stage(QStringLiteral("l.txt"), "l").path;
        // "kept" survives through the list and "latest" through the flag, which protects the most
        // recent write; "dropped" has neither, so its file goes, and the folder made for it too.
        staging.keepOnly({QStringLiteral("kept")}, true);
        QVERIFY(QFileInfo::exists(kept) && QFileInfo::exists(latest));
        QVERIFY(!QFileInfo::exists(dropped) && !QFileInfo::exists(QFileInfo(dropped).path()));
        staging.keepOnly({QStringLiteral("kept")}, false);
        QVERIFY(!QFileInfo::exists(latest));
        // Starting a write for the same clip already removes its earlier file, before anything new
        // is staged.
        staging.beginWrite(QStringLiteral("kept"));
        QVERIFY(!QFileInfo::exists(kept));
        staging.removeAll();
        QVERIFY(!QFileInfo::exists(folder));
    }

    // The staging folder is this user's alone: a folder left open to others is closed, and a link in
    // its place (someone else's doing) is never written through.
    void stagingFolderIsPrivate() {
        const QString folder = dir_.filePath(QStringLiteral("open-staging"));
        QVERIFY(QDir().mkpath(folder));
        // Qt keeps one hex digit each for owner, user, group and other, so 0x7777 grants read,
        // write and execute to all of them.
        QVERIFY(QFile::setPermissions(folder, QFile::Permissions(0x7777)));
        FileStaging open(folder);
        open.beginWrite(QStringLiteral("x"));
        QVERIFY(open.stage(QStringLiteral("x.txt"), "x").path);
        QCOMPARE(modeOf(folder), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        const QString elsewhere = dir_.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        const QString link = dir_.filePath(QStringLiteral("linked-staging"));
        QVERIFY(QFile::link(elsewhere, link));
        FileStaging linked(link);
        linked.beginWrite(QStringLiteral("y"));
        const FileStaging::StagedFile staged = linked.stage(QStringLiteral("y.txt"), "y");
        // Refusal shows as a missing path with an error text, so callers have to check path before
        // dereferencing it.
        QVERIFY(!staged.path);
        QVERIFY(!staged.error.isEmpty());
        // The link's target must remain empty: refusing only after creating something inside it
        // would fail here.
        QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void refusedNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("separator") << QStringLiteral("a/b");
        QTest::newRow("parent") << QStringLiteral("..");
        // The NUL is joined in as a QChar to make it part of the string. C file calls stop at a
        // NUL, so such a name would reach the disk as just "a".
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    }
    void refusedNames() {
        QFETCH(QString, name);
        staging_.beginWrite(QStringLiteral("refused"));
        const auto staged = staging_.stage(name, "x");
        QVERIFY(!staged.path);
        QVERIFY(!staged.error.isEmpty());
    }

    void thumbnails() {
        // The longer side is brought down to the limit and the other follows in proportion: 4000
        // becomes 512, and 1000 * 512 / 4000 gives 128.
        const auto wide = ClipboardThumbnailFactory::thumbnailData(encoded(filled(4000, 1000), "png"), 512);
        QVERIFY(wide && wide->startsWith("\x89PNG"));
        QCOMPARE(QImage::fromData(*wide).size(), QSize(512, 128));
        // An image already within the limit keeps its size; it is never enlarged to 512.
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
        // The stored 600x200 image is shown as 200x600 after the quarter turn, and a limit of 300
        // halves that to 100x300. The white band, 100 of 600 pixels, becomes the top 50 rows, so
        // row 10 is white and row 290 black.
        const QByteArray jpeg = encoded(photo, "jpeg", QImageIOHandler::TransformationRotate90);
        const QImage upright = QImage::fromData(*ClipboardThumbnailFactory::thumbnailData(jpeg, 300));
        QCOMPARE(upright.size(), QSize(100, 300));
        // The thresholds of 200 and 60 leave room for JPEG loss and scaling, which keep white and
        // black from being exact.
        QVERIFY(qGray(upright.pixel(50, 10)) > 200);  // turned clockwise: the white band is on top
        QVERIFY(qGray(upright.pixel(50, 290)) < 60);
    }

    void fullImages() {
        ClipboardPayload file;
        file.kind = ClipboardPayloadKind::file;
        file.attachments = {
            attachment(QStringLiteral("p.png"), QStringLiteral("/x/p.png"), encoded(filled(7, 5), "png"))};
        // The picture comes from the attachment's inline bytes; the path is only a label here.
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
