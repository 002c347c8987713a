// SPDX-License-Identifier: GPL-3.0-or-later
// Files that hold secrets (the device key, the settings, the history of clips) are never open to
// anybody else, not even for the moment between their creation and a change of mode: under the most
// permissive umask, nothing changes a file's mode after it is made, and every file ends as 0600.
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "storage/HistoryStore.h"
#include "pasteboard/FileStaging.h"
#include "platform/DefaultsStore.h"
#include "platform/PrivateFile.h"
#include "platform/net/TlsIdentity.h"

using namespace pastiq;

using Writer = std::function<bool(const QString& folder)>;
Q_DECLARE_METATYPE(Writer)

namespace {

// The names of files in the folder whose attributes (their mode among them) changed.
QStringList attributeChanges(int inotify) {
    QStringList names;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t length = ::read(inotify, buffer, sizeof buffer);
        if (length <= 0) {
            return names;
        }
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if ((event->mask & IN_ATTRIB) != 0 && event->len > 0) {
                names.append(QString::fromLocal8Bit(event->name));
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

bool writeFileAt(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class TestPrivateFiles : public QObject {
    Q_OBJECT
    mode_t savedUmask_ = 0;

private Q_SLOTS:
    void init() { savedUmask_ = ::umask(0); }
    void cleanup() { ::umask(savedUmask_); }

    void madePrivate_data() {
        QTest::addColumn<Writer>("write");
        QTest::addColumn<int>("files");
        QTest::addColumn<QString>("ownChange");       // a change the writer makes itself before the write
        QTest::addColumn<QStringList>("subfolders");  // where else it writes, made (0700) beforehand
        QTest::newRow("device key and certificate") << Writer([](const QString& folder) {
            QString error;
            return !TlsIdentity::loadOrCreate(folder, &error).isNull() && error.isEmpty();
        }) << 2 << QString() << QStringList();
        QTest::newRow("settings") << Writer([](const QString& folder) {
            DefaultsStore store(folder + QStringLiteral("/defaults.json"));
            store.setStringArray(QStringLiteral("trusted-device-ids"), {QStringLiteral("a")});
            return store.lastWriteSucceeded();
        }) << 1 << QString() << QStringList();
        // The index, its journal and the image's bytes.
        QTest::newRow("history") << Writer([](const QString& folder) {
            HistoryStore store(QFileInfo(folder).absolutePath(), QString());
            ClipboardPayload payload;
            payload.kind = ClipboardPayloadKind::image;
            payload.imageData = QByteArray("the image that was copied");
            ClipboardHistoryItem item;
            item.payload = summarize(payload);
            item.fingerprint = payload.fingerprint();
            store.stage(item.fingerprint, payload);
            return store.write({item}, store.nextSequence()).written;
        }) << 3 << QString() << QStringList{QStringLiteral("History"), QStringLiteral("History/blobs")};
        QTest::newRow("replacing a file open to all") << Writer([](const QString& folder) {
            const QString path = folder + QStringLiteral("/replaced");
            QFile old(path);
            return old.open(QIODevice::WriteOnly) && old.setPermissions(QFileDevice::Permissions(0x7777)) &&
                   writePrivateFileAtomically(path, "secret");
        }) << 1 << QStringLiteral("replaced") << QStringList();
    }
    void madePrivate() {
        QFETCH(Writer, write);
        QFETCH(int, files);
        QFETCH(QString, ownChange);
        QFETCH(QStringList, subfolders);
        QTemporaryDir root;
        // The history lives in a folder named Pastiq; the others take any folder.
        const QString folder = root.filePath(QStringLiteral("Pastiq"));
        QVERIFY(QDir().mkpath(folder));
        const int inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(inotify >= 0);
        QVERIFY(::inotify_add_watch(inotify, QFile::encodeName(folder).constData(), IN_ATTRIB) >= 0);
        for (const QString& subfolder : subfolders) {
            const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + subfolder);
            QCOMPARE(::mkdir(path.constData(), 0700), 0);
            QVERIFY(::inotify_add_watch(inotify, path.constData(), IN_ATTRIB) >= 0);
        }
        QVERIFY(write(folder));
        QStringList changed = attributeChanges(inotify);
        ::close(inotify);
        changed.removeAll(ownChange);
        QCOMPARE(changed, QStringList());
        QFileInfoList made = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
        for (const QString& subfolder : subfolders) {
            made += QDir(folder + QLatin1Char('/') + subfolder).entryInfoList(QDir::Files | QDir::Hidden);
        }
        QCOMPARE(made.size(), files);  // and no temporary file left behind
        for (const QFileInfo& file : made) {
            struct stat status = {};
            QCOMPARE(::stat(QFile::encodeName(file.filePath()).constData(), &status), 0);
            QCOMPARE(status.st_mode & 07777, mode_t(0600));
        }
    }

    // A folder under a shared temporary folder is ours to reuse or empty only when it is a real
    // folder of this user's that nobody else may write in; anything else someone may have put there
    // first is left alone, with what it holds, and a folder of another name is used.
    void foldersOfOthersAreLeftAlone_data() {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("reused");
        QTest::newRow("missing") << QString() << true;
        QTest::newRow("ours, private") << QStringLiteral("0700") << true;
        QTest::newRow("ours, open to all") << QStringLiteral("0777") << false;
        QTest::newRow("a link to a folder of ours") << QStringLiteral("link") << false;
        QTest::newRow("another user's, open to all") << QStringLiteral("other") << false;
    }
    void foldersOfOthersAreLeftAlone() {
        QFETCH(QString, planted);
        QFETCH(bool, reused);
        QTemporaryDir shared;
        const QString path = shared.filePath(QStringLiteral("pastiq-staging"));
        const QString target = shared.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkdir(target));
        QVERIFY(writeFileAt(target + QStringLiteral("/keep"), "someone's"));
        if (planted == QStringLiteral("link")) {
            QVERIFY(QFile::link(target, path));
        } else if (!planted.isEmpty()) {
            QVERIFY(QDir().mkdir(path));
            QVERIFY(writeFileAt(path + QStringLiteral("/keep"), "someone's"));
            QCOMPARE(
                ::chmod(QFile::encodeName(path).constData(), planted == QStringLiteral("0700") ? 0700 : 0777),
                0);
            if (planted == QStringLiteral("other")) {
                if (::geteuid() != 0) {
                    QSKIP("needs root to give the folder to another user");
                }
                QCOMPARE(::chown(QFile::encodeName(path).constData(), 12345, 12345), 0);
            }
        }
        FileStaging staging(path);
        staging.removeAll();  // what a start does with the files of an earlier run
        QCOMPARE(staging.folder() == path, reused);
        if (reused) {
            QVERIFY(!QFileInfo::exists(path + QStringLiteral("/keep")));  // emptied: made again when used
        } else {
            struct stat own = {};
            QCOMPARE(::lstat(QFile::encodeName(staging.folder()).constData(), &own), 0);
            QVERIFY(S_ISDIR(own.st_mode));
            QCOMPARE(own.st_uid, ::geteuid());
            QCOMPARE(own.st_mode & 07777, mode_t(0700));
            QVERIFY(QFile::exists(path + QStringLiteral("/keep")));
        }
        QVERIFY(QFile::exists(target + QStringLiteral("/keep")));
        staging.beginWrite(QStringLiteral("fingerprint"));
        const FileStaging::StagedFile file = staging.stage(QStringLiteral("a.txt"), "bytes");
        QVERIFY2(file.path.has_value(), qPrintable(file.error));
        QVERIFY(file.path->startsWith(staging.folder() + QLatin1Char('/')));
    }
};

QTEST_GUILESS_MAIN(TestPrivateFiles)
#include "tst_private_files.moc"
