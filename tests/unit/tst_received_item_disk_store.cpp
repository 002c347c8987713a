// SPDX-License-Identifier: GPL-3.0-or-later
// Copies of received clips as files: where they go, what they are called, what the status says.
#include <QtTest>

#include <sys/stat.h>

#include "TestFiles.h"
#include "storage/ReceivedItemDiskStore.h"

using namespace pastiq;
using Result = SaveReceivedPayloadResult;

namespace {

// The language hint stays unset unless a test passes one, so plain text payloads and code payloads
// share this helper and differ only in kind and hint.
ClipboardPayload textPayload(ClipboardPayloadKind kind, const QString& text,
                             std::optional<QString> languageHint = std::nullopt) {
    ClipboardPayload p;
    p.kind = kind;
    p.text = text;
    p.languageHint = std::move(languageHint);
    return p;
}

// An attachment that carries its own bytes. Its originalPath points into a folder that is not
// expected to exist, so a saved file with the right content can have got it only from inlineData.
ClipboardAttachment inlined(const QString& name, const QByteArray& bytes) {
    ClipboardAttachment a;
    a.name = name;
    a.originalPath = QStringLiteral("/nowhere/on/this/computer/") + name;
    a.inlineData = bytes;
    return a;
}

// An attachment with a path but no inlineData, which is what makes it a reference to the store.
// For "/" the name comes out empty, because QFileInfo finds no file name after the last slash.
ClipboardAttachment reference(const QString& path, bool isDirectory = false) {
    ClipboardAttachment a;
    a.name = QFileInfo(path).fileName();
    a.originalPath = path;
    a.isDirectory = isDirectory;
    return a;
}

// Owner, group and others, as ls shows them (Qt adds this user's own rights on top).
QFile::Permissions modeOf(const QString& path) {
    // Without the mask a file of mode 0600 would also report ReadUser and WriteUser, and the exact
    // comparisons in savedCopiesArePrivate would fail.
    return QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// Folders are listed along with files, so a folder created by mistake shows up in the exact
// comparisons too. The order is by name, and a folder that does not exist gives an empty list.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

// Each test builds a payload, saves it through save() into a temporary home, and then compares the
// returned status with what is really on disk. The tests share home_ and settings_, which init()
// puts back before each test function and each data row, so a test may change settings_ freely.
class ReceivedItemDiskStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    ReceivedItemDiskSettings settings_;

    // The temporary folder is passed as the home, so the fallback for a blank base folder also
    // lands there and not in the real home of whoever runs the tests. The fixed date keeps the
    // input the same from run to run.
    Result save(const ClipboardPayload& payload) {
        return ReceivedItemDiskStore::save(payload, 736000000.0, settings_, home_.path());
    }

private Q_SLOTS:
    void init() {
        QVERIFY(home_.isValid());
        // removeRecursively deletes the folder itself as well as its content, so it has to be made
        // again before the next test. The base folder "Saved" is deliberately not created: saving
        // has to do that.
        QDir(home_.path()).removeRecursively();
        QDir().mkpath(home_.path());
        // Everything is switched on, so a test turns off only the switch it is about.
        settings_ = {home_.path() + QStringLiteral("/Saved"), true, true, true, true};
    }

    // The two switches are tried one at a time: first the general one with texts still on, then
    // texts alone with the general one back on. Neither save may leave even an empty base folder
    // behind.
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
        // The colon and the question mark each become a hyphen, while the space stays: "notes:
        // final?" gives "notes- final-" and then ".txt".
        QTest::newRow("forbidden characters") << "notes: final?" << QStringList{"notes- final-.txt"};
        QTest::newRow("a single slash is not empty") << "/" << QStringList{"-.txt"};
        // The limit applies to the title without its extension: 100 letters are cut to 60, so the
        // whole file name has 64 characters.
        QTest::newRow("60 characters at most")
            << QString(100, QLatin1Char('x')) << QStringList{QString(60, 'x') + ".txt"};
    }
    void textsAreNamedAfterTheirTitle() {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QCOMPARE(save(textPayload(ClipboardPayloadKind::text, text)), Result::saved("Saved to Text."));
        QCOMPARE(filesIn(settings_.baseDirectoryPath + "/Text"), names);
        // Only the name is cleaned and cut. The content must be the full text as it came, for
        // example all 100 letters behind a name of 60.
        QCOMPARE(test::readFile(settings_.baseDirectoryPath + "/Text/" + names[0]), text.toUtf8());
    }

    // The number goes between title and extension and starts at 2 for the second copy. The
    // numbered names sort first in the expected list because after "notes- final-" they go on with
    // a hyphen, which comes before the dot of the unnumbered name.
    void sameTitleNeverOverwrites() {
        save(textPayload(ClipboardPayloadKind::text, "notes: final?"));
        save(textPayload(ClipboardPayloadKind::text, "notes: final?"));
        save(textPayload(ClipboardPayloadKind::text, "notes: final?"));
        QCOMPARE(filesIn(settings_.baseDirectoryPath + "/Text"),
                 (QStringList{"notes- final--2.txt", "notes- final--3.txt", "notes- final-.txt"}));
    }

    // A hint is matched whatever its case and mapped to the usual extension of the language. One
    // that is not known, here "code", falls back to "txt".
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
        // The explicit length is 3 bytes from the escapes plus 17 characters, 20 in all, without
        // the closing null. The bytes are no valid PNG, so they can only come back equal if the
        // store writes them without decoding them.
        p.imageData = QByteArray("\xff\xd8\xff not really a PNG", 20);
        QCOMPARE(save(p), Result::saved("Saved to Images."));
        const QStringList names = filesIn(settings_.baseDirectoryPath + "/Images");
        QCOMPARE(names.size(), 1);
        QVERIFY(names[0].endsWith(".png"));
        QCOMPARE(test::readFile(settings_.baseDirectoryPath + "/Images/" + names[0]), *p.imageData);
    }

    // The four saves go into the same Files folder, each with names of its own, so no earlier save
    // causes a numbered name later. The message depends on how many attachments had content and
    // whether some had none.
    void filesAndReferences() {
        ClipboardPayload p;
        p.kind = ClipboardPayloadKind::file;
        p.attachments = {inlined("a.txt", "A"), inlined("b.txt", "B"), reference("/not/here/c.txt")};
        QCOMPARE(save(p), Result::saved("Saved 2 files. Some references were skipped."));

        p.attachments = {inlined("one.txt", "1")};
        QCOMPARE(save(p), Result::saved("Saved to Files."));

        // Two equal names inside one payload must not overwrite each other either. The number goes
        // before the last extension only: "report.final.pdf" becomes "report.final-2.pdf".
        p.attachments = {inlined("report.final.pdf", "pdf"), inlined("report.final.pdf", "pdf 2")};
        QCOMPARE(save(p), Result::saved("Saved 2 files to Files."));
        QCOMPARE(test::readFile(settings_.baseDirectoryPath + "/Files/report.final-2.pdf"),
                 QByteArray("pdf 2"));

        // With nothing but references no file is written, yet the result is still of the saved
        // kind, with a message that says so. It is not a failure.
        p.attachments = {reference("/not/here/d.txt")};
        QCOMPARE(save(p), Result::saved("Some file references could not be saved."));
    }

    // A file sent without its content is a path on the sender's disk. Whatever this computer has at
    // that path (the whole tree at "/", a pipe that never ends, a folder linking to itself, a file of
    // its own) is not what was sent and is never read.
    void referencesAreNeverResolvedHere_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("isDirectory");
        QTest::newRow("root") << "/" << true;
        // The %1 is replaced by the test with the folder it builds under the temporary home.
        QTest::newRow("a pipe") << "%1/pipe" << false;
        QTest::newRow("a folder with a link to itself") << "%1/loop" << true;
        QTest::newRow("a file of ours") << "%1/mine.txt" << false;
    }
    void referencesAreNeverResolvedHere() {
        QFETCH(QString, path);
        QFETCH(bool, isDirectory);
        const QString here = home_.path() + QStringLiteral("/here");
        QVERIFY(test::writeFile(here + "/mine.txt", "private"));
        QVERIFY(QDir().mkpath(here + "/loop"));
        // The link leads back to its own parent folder, so a copy that followed links would go
        // down into loop/self/self and so on.
        QVERIFY(QFile::link(here + "/loop", here + "/loop/self"));
        // Opening a pipe for reading blocks until someone writes to it, so a store that opened
        // this path would hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(here + "/pipe").constData(), 0600), 0);

        ClipboardPayload p;
        p.kind = isDirectory ? ClipboardPayloadKind::folder : ClipboardPayloadKind::file;
        // The root row has no %1, and QString::arg warns when there is no place to fill, so only
        // paths with the marker go through it.
        p.attachments = {reference(path.contains("%1") ? path.arg(here) : path, isDirectory)};
        QCOMPARE(save(p), Result::saved("Some file references could not be saved."));
        // The second round adds one attachment with content to the same reference. The reference
        // must not stop that file from being saved, and the message counts only the file that was.
        p.kind = ClipboardPayloadKind::file;
        p.attachments.append(inlined("sent.txt", "sent"));
        QCOMPARE(save(p), Result::saved("Saved 1 file. Some references were skipped."));
        // An exact list, so not even an empty file or folder under the name of a reference may
        // appear, from this save or the one before.
        QCOMPARE(filesIn(settings_.baseDirectoryPath + "/Files"), QStringList{"sent.txt"});
    }

    // What arrived is the user's alone, like the history.
    void savedCopiesArePrivate() {
        ClipboardPayload image;
        image.kind = ClipboardPayloadKind::image;
        image.imageData = test::pngBytes(2, 2);
        ClipboardPayload files;
        files.kind = ClipboardPayloadKind::file;
        files.attachments = {inlined("a.txt", "A")};
        save(textPayload(ClipboardPayloadKind::text, "hello"));
        save(image);
        save(files);
        const QFile::Permissions file = QFile::ReadOwner | QFile::WriteOwner;
        // The file mode is 0600. A folder adds the owner's execute bit, 0700, without which it
        // could not be entered.
        const QFile::Permissions folder = file | QFile::ExeOwner;
        const QString base = settings_.baseDirectoryPath;
        for (const QString& made : {base, base + "/Text", base + "/Images", base + "/Files"}) {
            QCOMPARE(modeOf(made), folder);
        }
        for (const QString& saved : {base + "/Text/hello.txt", base + "/Files/a.txt"}) {
            QCOMPARE(modeOf(saved), file);
        }
        // The name of a saved image is not fixed in advance, so it is looked up in the folder.
        QCOMPARE(modeOf(base + "/Images/" + filesIn(base + "/Images").front()), file);

        // A base folder the user already had keeps its mode.
        QVERIFY(QDir().mkpath(home_.path() + "/Documents"));
        // The mode is set to 0750 explicitly because what mkpath gives depends on the umask of the
        // process.
        QVERIFY(
            QFile::setPermissions(home_.path() + "/Documents", folder | QFile::ReadGroup | QFile::ExeGroup));
        settings_.baseDirectoryPath = home_.path() + "/Documents";
        save(textPayload(ClipboardPayloadKind::text, "hello"));
        QVERIFY(QFileInfo(home_.path() + "/Documents").permissions() & QFile::ReadGroup);
        // Only the existing base folder is left as it was. The Text folder made inside it is still
        // private.
        QCOMPARE(modeOf(home_.path() + "/Documents/Text"), folder);
    }

    // Spaces alone count as no folder at all, so the copies go to "Pastiq" in the home passed by
    // save().
    void blankBaseFolderMeansPastiqInHome() {
        settings_.baseDirectoryPath = QStringLiteral("   ");
        save(textPayload(ClipboardPayloadKind::text, "hello"));
        QCOMPARE(filesIn(home_.path() + "/Pastiq/Text"), QStringList{"hello.txt"});
    }

    void failuresSayWhy() {
        // A folder cannot be made beneath a regular file, even by root, so this failure does not
        // depend on who runs the tests as one made with permissions would.
        QVERIFY(test::writeFile(home_.path() + "/blocked", "a file where a folder should be"));
        settings_.baseDirectoryPath = home_.path() + QStringLiteral("/blocked");
        const Result result = save(textPayload(ClipboardPayloadKind::text, "hello"));
        QCOMPARE(result.kind, Result::Kind::failed);
        QVERIFY2(result.message.startsWith("Could not save a copy: "), qPrintable(result.message));
    }

    // Checks the shape only, year, month, day and six digits joined by hyphens, so it holds in
    // whatever time zone the test runs.
    void timestampsUseTheFixedPattern() {
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}-\\d{6}$"))
                    .match(ReceivedItemDiskStore::timestampString(736000000.0))
                    .hasMatch());
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the generated .moc has to be included
// after it. Without that the meta-object is missing and the test does not link.
QTEST_MAIN(ReceivedItemDiskStoreTest)
#include "tst_received_item_disk_store.moc"
