// Copies of received clips as files: where they go, what they are called, what the status says.
#include <QtTest>

#include "TestFiles.h"
#include "coordinator/ReceivedItemDiskStore.h"

using namespace pastiq;
using Result = SaveReceivedPayloadResult;

namespace {

ClipboardPayload textPayload(ClipboardPayloadKind kind, const QString& text,
                             std::optional<QString> languageHint = std::nullopt) {
    ClipboardPayload p;
    p.kind = kind;
    p.text = text;
    p.languageHint = std::move(languageHint);
    return p;
}

ClipboardAttachment inlined(const QString& name, const QByteArray& bytes) {
    ClipboardAttachment a;
    a.name = name;
    a.originalPath = QStringLiteral("/nowhere/on/this/computer/") + name;
    a.inlineData = bytes;
    return a;
}

ClipboardAttachment reference(const QString& path, bool isDirectory = false) {
    ClipboardAttachment a;
    a.name = QFileInfo(path).fileName();
    a.originalPath = path;
    a.isDirectory = isDirectory;
    return a;
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

class ReceivedItemDiskStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    ReceivedItemDiskSettings settings_;

    Result save(const ClipboardPayload& payload) {
        return ReceivedItemDiskStore::save(payload, 736000000.0, settings_, home_.path());
    }

private Q_SLOTS:
    void init() {
        QVERIFY(home_.isValid());
        QDir(home_.path()).removeRecursively();
        QDir().mkpath(home_.path());
        settings_ = {home_.path() + QStringLiteral("/Saved"), true, true, true, true};
    }

    void nothingIsWrittenWhenOff() {
        settings_.isEnabled = false;
        QCOMPARE(save(textPayload(ClipboardPayloadKind::text, "hello")), Result::notSaved());
        settings_.isEnabled = true;
        settings_.saveText = false;
        QCOMPARE(save(textPayload(ClipboardPayloadKind::text, "hello")), Result::notSaved());
        QVERIFY(!QFileInfo::exists(home_.path() + QStringLiteral("/Saved")));
    }

    void textsAreNamedAfterTheirTitle_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("forbidden characters") << "notes: final?" << QStringList{"notes- final-.txt"};
        QTest::newRow("a single slash is not empty") << "/" << QStringList{"-.txt"};
        QTest::newRow("60 characters at most")
            << QString(100, QLatin1Char('x')) << QStringList{QString(60, 'x') + ".txt"};
    }
    void textsAreNamedAfterTheirTitle() {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QCOMPARE(save(textPayload(ClipboardPayloadKind::text, text)), Result::saved("Saved to Text."));
        QCOMPARE(filesIn(settings_.baseDirectoryPath + "/Text"), names);
        QCOMPARE(test::readFile(settings_.baseDirectoryPath + "/Text/" + names[0]), text.toUtf8());
    }

    void sameTitleNeverOverwrites() {
        save(textPayload(ClipboardPayloadKind::text, "notes: final?"));
        save(textPayload(ClipboardPayloadKind::text, "notes: final?"));
        save(textPayload(ClipboardPayloadKind::text, "notes: final?"));
        QCOMPARE(filesIn(settings_.baseDirectoryPath + "/Text"),
                 (QStringList{"notes- final--2.txt", "notes- final--3.txt", "notes- final-.txt"}));
    }

    void codeExtensionsFollowTheLanguage_data() {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("extension");
        QTest::newRow("swift") << "swift"
                               << "swift";
        QTest::newRow("Bash, any case") << "Bash"
                                        << "sh";
        QTest::newRow("javascript") << "javascript"
                                    << "js";
        QTest::newRow("unknown") << "code"
                                 << "txt";
    }
    void codeExtensionsFollowTheLanguage() {
        QFETCH(QString, hint);
        QFETCH(QString, extension);
        QCOMPARE(ReceivedItemDiskStore::textFileExtension(textPayload(ClipboardPayloadKind::code, "x", hint)),
                 extension);
    }

    void imagesAreWrittenByteForByte() {
        ClipboardPayload p;
        p.kind = ClipboardPayloadKind::image;
        p.imageData = QByteArray("\xff\xd8\xff not really a PNG", 20);
        QCOMPARE(save(p), Result::saved("Saved to Images."));
        const QStringList names = filesIn(settings_.baseDirectoryPath + "/Images");
        QCOMPARE(names.size(), 1);
        QVERIFY(names[0].endsWith(".png"));
        QCOMPARE(test::readFile(settings_.baseDirectoryPath + "/Images/" + names[0]), *p.imageData);
    }

    void filesAndReferences() {
        const QString here = home_.path() + QStringLiteral("/here");
        QVERIFY(test::writeFile(here + "/report.final.pdf", "pdf"));
        QVERIFY(test::writeFile(here + "/project/src/main.c", "int main;"));

        ClipboardPayload p;
        p.kind = ClipboardPayloadKind::file;
        p.attachments = {inlined("a.txt", "A"), inlined("b.txt", "B"), reference("/not/here/c.txt")};
        QCOMPARE(save(p), Result::saved("Saved 2 files. Some references were skipped."));

        p.attachments = {inlined("one.txt", "1")};
        QCOMPARE(save(p), Result::saved("Saved to Files."));

        p.kind = ClipboardPayloadKind::folder;
        p.attachments = {reference(here + "/project", true), reference(here + "/report.final.pdf")};
        QCOMPARE(save(p), Result::saved("Saved 2 files to Files."));
        QCOMPARE(test::readFile(settings_.baseDirectoryPath + "/Files/project/src/main.c"),
                 QByteArray("int main;"));
        QVERIFY(QFileInfo::exists(settings_.baseDirectoryPath + "/Files/report.final.pdf"));

        p.attachments = {reference("/not/here/d.txt")};
        QCOMPARE(save(p), Result::saved("Some file references could not be saved."));
    }

    void blankBaseFolderMeansPastiqInHome() {
        settings_.baseDirectoryPath = QStringLiteral("   ");
        save(textPayload(ClipboardPayloadKind::text, "hello"));
        QCOMPARE(filesIn(home_.path() + "/Pastiq/Text"), QStringList{"hello.txt"});
    }

    void failuresSayWhy() {
        QVERIFY(test::writeFile(home_.path() + "/blocked", "a file where a folder should be"));
        settings_.baseDirectoryPath = home_.path() + QStringLiteral("/blocked");
        const Result result = save(textPayload(ClipboardPayloadKind::text, "hello"));
        QCOMPARE(result.kind, Result::Kind::failed);
        QVERIFY2(result.message.startsWith("Could not save a copy: "), qPrintable(result.message));
    }

    void timestampsUseTheFixedPattern() {
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}-\\d{6}$"))
                    .match(ReceivedItemDiskStore::timestampString(736000000.0))
                    .hasMatch());
    }
};

QTEST_MAIN(ReceivedItemDiskStoreTest)
#include "tst_received_item_disk_store.moc"
