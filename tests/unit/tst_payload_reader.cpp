// SPDX-License-Identifier: GPL-3.0-or-later
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "TestFiles.h"
#include "pasteboard/ClipboardPayloadReader.h"
#include "platform/fake/InMemoryPasteboard.h"

using namespace pastiq;

namespace {

// Bytes, equal to 8 * 1024 * 1024. A file of exactly this size is still carried inline and one
// byte more is not, as filesAndFolders checks. Four files of this size make 33554432 bytes, the
// whole total a clip may inline, so inlinedBytesHaveATotal depends on this value too.
constexpr qint64 kInline = 8388608;

// Reads with one fixed source app and time, so that textClips can compare sourceAppBundleID and
// the 42 in createdAt exactly. An empty result means the pasteboard held nothing worth a clip.
std::optional<ClipboardPayload> read(const InMemoryPasteboard& pasteboard) {
    return ClipboardPayloadReader::readPayload(pasteboard, kInline, QStringLiteral("org.example.Editor"),
                                               QStringLiteral("Editor"), 42);
}

// Gives the file its length with resize instead of writing a buffer, as the tests look at sizes
// and not at content. A failed QVERIFY returns from this helper alone; the calling test is marked
// as failed but runs on.
void writeFile(const QString& path, qint64 size) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(size));
}

}  // namespace

// Each test fills an in-memory pasteboard, runs it through the reader and checks the resulting
// payload; the two detection tests call the reader's static functions directly. Qt Test finds the
// private slots by name and runs a slot once for each row of the matching _data slot, so the pairs
// must keep their names, and each QFETCH must match a column in name and type.
class TestPayloadReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codeLanguage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");  // empty: plain text
        QTest::newRow("json array") << QStringLiteral("[1, 2, 3]") << QStringLiteral("json");
        QTest::newRow("json object padded")
            << QStringLiteral("  {\"a\": {\"b\": null}}\n") << QStringLiteral("json");
        // An opening bracket is not enough: text that doesn't parse as JSON gets no language from
        // it.
        QTest::newRow("broken json") << QStringLiteral("[1, 2,") << QString();
        // The next three rows belong together. One line with let is plain text, even with a
        // semicolon at its end, while a second line turns the same statement into code.
        QTest::newRow("one-line let") << QStringLiteral("let x = 1") << QString();
        QTest::newRow("two-line let") << QStringLiteral("let x = 1\nlet y = 2") << QStringLiteral("code");
        QTest::newRow("semicolon one line") << QStringLiteral("let x = 1;") << QString();
        QTest::newRow("sql") << QStringLiteral("SELECT name FROM t;") << QStringLiteral("sql");
        QTest::newRow("css") << QStringLiteral("body { color: red; }") << QStringLiteral("css");
        QTest::newRow("zsh shebang") << QStringLiteral("#!/bin/zsh\nls") << QStringLiteral("bash");
        QTest::newRow("export") << QStringLiteral("export PATH=/x;") << QStringLiteral("bash");
        QTest::newRow("swift") << QStringLiteral("import SwiftUI\nstruct A {}") << QStringLiteral("swift");
        // The text begins with the letters of Swift's func, so a match on the prefix alone would
        // pick the wrong language.
        QTest::newRow("func not function")
            << QStringLiteral("function go() {}") << QStringLiteral("javascript");
        QTest::newRow("arrow") << QStringLiteral("x => x;") << QStringLiteral("javascript");
        QTest::newRow("html") << QStringLiteral("<div>\n</div>") << QStringLiteral("html");
        // Here from follows a semicolon directly, without a space before it, and must not count as
        // a keyword.
        QTest::newRow("from needs spaces") << QStringLiteral("a;from b") << QString();
        // The same two statements as in the two-line row, but joined by CR LF, which doesn't count
        // as a line break here. The next row adds a lone LF, and that is enough to make it code.
        QTest::newRow("CR LF is one line") << QStringLiteral("let x = 1\r\nlet y = 2") << QString();
        QTest::newRow("CR LF then LF")
            << QStringLiteral("let x = 1\r\nlet y = 2\nz") << QStringLiteral("code");
        // A line break by itself doesn't make code, otherwise letters and notes would be labelled
        // as such.
        QTest::newRow("prose on lines") << QStringLiteral("Dear Ada,\nthanks") << QString();
    }
    void codeLanguage() {
        QFETCH(QString, text);
        QFETCH(QString, language);
        // No language and an empty one compare equal here, which lets the rows write plain text as
        // an empty string.
        QCOMPARE(ClipboardPayloadReader::detectCodeLanguage(text).value_or(QString()), language);
    }

    void webAddresses_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isURL");
        QTest::newRow("https") << QStringLiteral("https://example.com/a?b=c") << true;
        QTest::newRow("http with port") << QStringLiteral("http://localhost:8080") << true;
        QTest::newRow("ftp") << QStringLiteral("ftp://example.com") << false;
        QTest::newRow("mail") << QStringLiteral("ada@example.com") << false;
        QTest::newRow("mailto") << QStringLiteral("mailto:ada@example.com") << false;
        // The scheme is right but the host between the second and third slash is empty, so a check
        // of the prefix alone would not do.
        QTest::newRow("no host") << QStringLiteral("https:///path") << false;
        QTest::newRow("with space") << QStringLiteral("https://example.com/a b") << false;
        // The scheme is matched by case, though URLs in general allow either.
        QTest::newRow("upper-case scheme") << QStringLiteral("HTTP://example.com") << false;
        QTest::newRow("words") << QStringLiteral("hello world") << false;
    }
    void webAddresses() {
        QFETCH(QString, text);
        QFETCH(bool, isURL);
        QCOMPARE(ClipboardPayloadReader::looksLikeURL(text), isURL);
    }

    void textClips() {
        InMemoryPasteboard pb;
        // Whitespace alone makes no clip at all, not an empty one.
        pb.copyString(QStringLiteral(" \n\t "));
        QVERIFY(!read(pb));

        // A link is trimmed, and both text and urlString hold the trimmed form. Plain text further
        // down keeps its outer spaces, so trimming may serve to recognise a link but must not
        // change other text.
        pb.copyString(QStringLiteral("  https://example.com/x \n"));
        auto link = read(pb);
        QCOMPARE(link->kind, ClipboardPayloadKind::link);
        QCOMPARE(*link->text, QStringLiteral("https://example.com/x"));
        QCOMPARE(*link->urlString, QStringLiteral("https://example.com/x"));
        QCOMPARE(*link->sourceAppBundleID, QStringLiteral("org.example.Editor"));
        QCOMPARE(link->createdAt, 42.0);

        pb.copyString(QStringLiteral("  keep my spaces  "));
        auto text = read(pb);
        QCOMPARE(text->kind, ClipboardPayloadKind::text);
        QCOMPARE(*text->text, QStringLiteral("  keep my spaces  "));
        QVERIFY(!text->languageHint);

        pb.clearContents();
        QVERIFY(!read(pb));
    }

    void webLinksAndTitles_data() {
        QTest::addColumn<QVariant>("title");  // null: no title type at all
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("linkTitle");
        const QString url = QStringLiteral("https://example.com/page");
        // A title that is neither blank nor the address itself makes a browserTab, and the trimmed
        // title then takes the place of the address as the clip's text.
        QTest::newRow("page title") << QVariant(QStringLiteral(" Example Page \n"))
                                    << int(ClipboardPayloadKind::browserTab) << QStringLiteral("Example Page")
                                    << QVariant(QStringLiteral("Example Page"));
        QTest::newRow("title equals url")
            << QVariant(url) << int(ClipboardPayloadKind::link) << url << QVariant(url);
        // A blank title is trimmed to an empty linkTitle that is still set, while the row without
        // a title leaves linkTitle unset. In both, the kind stays link and the text is the
        // address.
        QTest::newRow("blank title") << QVariant(QStringLiteral("  ")) << int(ClipboardPayloadKind::link)
                                     << url << QVariant(QString(""));
        QTest::newRow("no title") << QVariant() << int(ClipboardPayloadKind::link) << url << QVariant();
    }
    void webLinksAndTitles() {
        QFETCH(QVariant, title);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QVariant, linkTitle);
        InMemoryPasteboard pb;
        pb.clearContents();
        pb.writeURLs({QUrl(QStringLiteral("https://example.com/page"))});
        if (!title.isNull()) {
            pb.setString(title.toString(), PasteboardType::urlName);
        }
        // Present in every row, so each one also checks that a URL on the pasteboard wins over the
        // plain string beside it.
        pb.setString(QStringLiteral("ignored text"), PasteboardType::string);
        const auto p = read(pb);
        QCOMPARE(int(p->kind), kind);
        QCOMPARE(*p->text, text);
        QCOMPARE(*p->urlString, QStringLiteral("https://example.com/page"));
        // An unset linkTitle becomes a null QVariant, the value the row without a title expects.
        QCOMPARE(p->linkTitle ? QVariant(*p->linkTitle) : QVariant(), linkTitle);
    }

    // The formatted forms beside a text, in the order offered, and only those: a copied picture
    // keeps its image, a form over the inline bound is left out, an empty one is nothing.
    void formattedForms() {
        InMemoryPasteboard pb;
        pb.clearContents();
        // This type must not show up in the result although it is offered first and has content:
        // not every text type counts as a formatted form.
        pb.setData("<html></html>", QStringLiteral("text/_moz_htmlcontext"));
        pb.setData("{\\rtf1 b}", QStringLiteral("application/rtf"));
        pb.setString(QStringLiteral("b"), PasteboardType::string);
        pb.setData("<b>b</b>", QStringLiteral("text/html"));
        pb.setData("", QStringLiteral("text/rtf"));
        auto p = read(pb);
        QCOMPARE(p->kind, ClipboardPayloadKind::text);
        QCOMPARE(p->formattedText,
                 (QList<ClipboardFormattedText>{{QStringLiteral("application/rtf"), "{\\rtf1 b}"},
                                                {QStringLiteral("text/html"), "<b>b</b>"}}));
        // The bound is inclusive. The HTML is 8 bytes long and stays, the RTF is 9 and is left
        // out, and the text still makes a clip.
        auto bounded = ClipboardPayloadReader::readPayload(pb, 8, std::nullopt, std::nullopt, 1);
        QCOMPARE(bounded->formattedText,
                 (QList<ClipboardFormattedText>{{QStringLiteral("text/html"), "<b>b</b>"}}));

        // Code and a link typed as text keep theirs too; a picture does not.
        pb.setString(QStringLiteral("https://example.com/"), PasteboardType::string);
        QCOMPARE(read(pb)->kind, ClipboardPayloadKind::link);
        QCOMPARE(read(pb)->formattedText.size(), 2);
        pb.setData(test::pngBytes(2, 2), PasteboardType::png);
        QCOMPARE(read(pb)->kind, ClipboardPayloadKind::image);
        QVERIFY(read(pb)->formattedText.isEmpty());

        // Formatting without a text is no clip.
        pb.clearContents();
        pb.setData("<b>b</b>", QStringLiteral("text/html"));
        QVERIFY(!read(pb));
    }

    void imageBeatsFilesAndText() {
        InMemoryPasteboard pb;
        pb.clearContents();
        const QByteArray bytes = test::pngBytes(5, 4);
        pb.setData(bytes, PasteboardType::png);
        // The file URL and the string are added after the image to show that the image is chosen
        // while all three are on offer.
        pb.writeURLs({QUrl::fromLocalFile(QStringLiteral("/tmp/x.txt"))});
        pb.setString(QStringLiteral("text"), PasteboardType::string);
        const auto p = read(pb);
        QCOMPARE(p->kind, ClipboardPayloadKind::image);
        QCOMPARE(*p->imageData, bytes);  // PNG bytes are taken as they are
        QCOMPARE(*p->imageWidth, qint64(5));
        QCOMPARE(*p->imageHeight, qint64(4));

        // A pasteboard of its own, as the PNG on the first one would otherwise be there to answer
        // for the TIFF.
        InMemoryPasteboard tiff;
        tiff.clearContents();
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::green);
        QByteArray tiffBytes;
        QBuffer buffer(&tiffBytes);
        buffer.open(QIODevice::WriteOnly);
        // TIFF support is an optional Qt plugin. The skip comes after the PNG checks, so those
        // have run either way.
        if (!image.save(&buffer, "TIFF")) {
            QSKIP("no TIFF image plugin");
        }
        tiff.setData(tiffBytes, PasteboardType::tiff);
        const auto converted = read(tiff);
        QCOMPARE(converted->kind, ClipboardPayloadKind::image);
        // The PNG signature shows that the TIFF was converted. The hex escape ends before the P,
        // which is not a hex digit.
        QVERIFY(converted->imageData->startsWith("\x89PNG"));
        QCOMPARE(*converted->imageWidth, qint64(3));
    }

    void filesAndFolders() {
        QTemporaryDir dir;
        const QString exact = dir.filePath(QStringLiteral("exact.bin"));
        const QString over = dir.filePath(QStringLiteral("over.bin"));
        writeFile(exact, kInline);
        writeFile(over, kInline + 1);
        const QString folder = dir.filePath(QStringLiteral("folder"));
        QDir().mkpath(folder);
        // Never created, so the reader meets a path with nothing behind it.
        const QString gone = dir.filePath(QStringLiteral("gone.txt"));

        InMemoryPasteboard pb;
        pb.clearContents();
        // Five URLs give four attachments: the web address is dropped, while the missing file is
        // kept with its name and path but without size or type. One folder among files leaves the
        // kind at file.
        pb.writeURLs({QUrl::fromLocalFile(exact), QUrl::fromLocalFile(over), QUrl::fromLocalFile(folder),
                      QUrl::fromLocalFile(gone), QUrl(QStringLiteral("https://example.com"))});
        const auto p = read(pb);
        QCOMPARE(p->kind, ClipboardPayloadKind::file);
        QCOMPARE(p->attachments.size(), 4);
        QCOMPARE(p->attachments[0].inlineData->size(), kInline);
        QCOMPARE(*p->attachments[0].byteCount, kInline);
        QVERIFY(!p->attachments[1].inlineData);
        QCOMPARE(*p->attachments[1].byteCount, kInline + 1);
        QVERIFY(p->attachments[2].isDirectory);
        QVERIFY(!p->attachments[2].inlineData);
        QCOMPARE(p->attachments[3].name, QStringLiteral("gone.txt"));
        QCOMPARE(p->attachments[3].originalPath, gone);
        QVERIFY(!p->attachments[3].byteCount && !p->attachments[3].typeIdentifier);
        QVERIFY(p->attachments[0].id != p->attachments[1].id);

        // With folders alone on the pasteboard the kind changes to folder.
        pb.clearContents();
        pb.writeURLs({QUrl::fromLocalFile(folder), QUrl::fromLocalFile(dir.path())});
        QCOMPARE(read(pb)->kind, ClipboardPayloadKind::folder);
    }

    // File managers write folders with and without a trailing slash; both are the folder itself.
    void folderNames_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        // The rows are built before the temporary directory exists, so %1 stands for its path and
        // is filled in by the test. That path begins with a slash on Unix, which gives the URL its
        // third one.
        QTest::newRow("plain") << "file://%1/Photos"
                               << "Photos"
                               << "%1/Photos";
        QTest::newRow("trailing slash") << "file://%1/Photos/"
                                        << "Photos"
                                        << "%1/Photos";
        // The slash has to be removed from the path itself, since no folder exists on disk to ask.
        QTest::newRow("gone, trailing slash") << "file://%1/Gone/"
                                              << "Gone"
                                              << "%1/Gone";
        // The one path whose slash must stay, as nothing would be left without it. It has no %1,
        // so arg returns the strings unchanged.
        QTest::newRow("root") << "file:///"
                              << "/"
                              << "/";
    }
    void folderNames() {
        QFETCH(QString, url);
        QFETCH(QString, name);
        QFETCH(QString, path);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("Photos"))));
        InMemoryPasteboard pb;
        pb.clearContents();
        pb.writeURLs({QUrl(url.arg(dir.path()))});
        const auto p = read(pb);
        QCOMPARE(p->attachments.front().name, name);
        QCOMPARE(p->attachments.front().originalPath, path.arg(dir.path()));
    }

    // Select-all in a folder of large photos: the clip carries what fits in its total, in order; the
    // rest goes by reference.
    void inlinedBytesHaveATotal() {
        QTemporaryDir dir;
        QList<QUrl> urls;
        for (int i = 0; i < 6; ++i) {
            const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(i));
            // The first four files use up the total exactly, 4 * 8388608 bytes. The fifth has just
            // 1000 bytes, far below the bound for a single file, so only the total can keep it
            // out.
            writeFile(path, i == 4 ? 1000 : kInline);
            urls.append(QUrl::fromLocalFile(path));
        }
        InMemoryPasteboard pb;
        pb.clearContents();
        pb.writeURLs(urls);
        const auto p = read(pb);
        QList<bool> inlined;
        qint64 total = 0;
        for (const ClipboardAttachment& a : p->attachments) {
            inlined.append(a.inlineData.has_value());
            total += a.inlineData ? a.inlineData->size() : 0;
            // A file that goes by reference still reports its size.
            QVERIFY(a.byteCount);
        }
        QCOMPARE(inlined, (QList<bool>{true, true, true, true, false, false}));
        QCOMPARE(total, ClipboardPayloadReader::maxInlineTotalBytes);
    }
};

// Runs with a QCoreApplication and needs no display; QImage works without a GUI application. The
// moc include has to follow the class, because Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(TestPayloadReader)
#include "tst_payload_reader.moc"
