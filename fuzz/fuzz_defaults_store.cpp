// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file as it may be found on disk. Whatever it holds, every read answers, and a write
// keeps every value it read.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FuzzSupport.h"
#include "platform/DefaultsStore.h"

using namespace pastiq;

namespace {

// Writes the input as the settings file, opens a store on it and records what each listed key
// gives through every typed reader. It then sets one key of its own, which makes the store write
// the file, and opens a second store on the same path to compare. Reads holds the answers for one
// key, and its comparison covers all fields, so a value that changes type in the rewrite is
// noticed as well as one that is lost.
struct Reads {
    std::optional<bool> boolObject;
    std::optional<qint64> integerObject;
    std::optional<QString> string;
    std::optional<QStringList> stringArray;
    std::optional<QByteArray> data;
    std::optional<Timestamp> date;
    bool boolPlain = false;
    qint64 integerPlain = 0;
    bool operator==(const Reads&) const = default;
};

// The values are matched to the fields of Reads by position, so both lists must keep the same
// order.
Reads readsOf(const DefaultsStore& store, const QString& key) {
    return {store.boolObject(key), store.integerObject(key), store.string(key),    store.stringArray(key),
            store.data(key),       store.date(key),          store.boolPlain(key), store.integerPlain(key)};
}

// Memory-backed when the system has it: one file write per input.
const QTemporaryDir& folder() {
    // Made on the first call and shared by all later inputs, which is why each input has to clear
    // its files first.
    static const QTemporaryDir dir = [] {
        return QDir(QStringLiteral("/dev/shm")).exists()
                   ? QTemporaryDir(QStringLiteral("/dev/shm/pastiq-fuzz-XXXXXX"))
                   : QTemporaryDir();
    }();
    fuzz::require(dir.isValid(), "a folder for the settings file");
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = folder().filePath(QStringLiteral("settings.json"));
    // Both files can be left over from the input before; removing them makes the result depend on
    // this input alone.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".corrupt"));
    {
        // The inner block closes the file, so its bytes are flushed before the store opens it.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(fuzz::bytesOf(data, size)) != qint64(size)) {
            fuzz::fail("the fuzz input could not be written");
        }
    }

    const QString written = QStringLiteral("fuzz-written-key");
    QStringList keys;
    QList<Reads> before;
    {
        DefaultsStore store(path);
        // Taken before the write below, so the list holds only what the input itself contained.
        keys = store.keys();
        for (const QString& key : keys) {
            fuzz::require(store.contains(key), "every listed key is contained");
            before.append(readsOf(store, key));
        }
        store.setBool(written, true);
        fuzz::require(store.lastWriteSucceeded(), "the settings file is written");
    }

    const DefaultsStore reread(path);
    // An absent value fails here too, since an empty optional does not equal true.
    fuzz::require(reread.boolObject(written) == true, "a written value reads back");
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // The input may happen to contain this very key. Its old value was replaced on purpose, so
        // it is left out of the comparison.
        if (keys[i] != written) {
            fuzz::require(reread.contains(keys[i]), "a rewrite keeps every key");
            fuzz::require(readsOf(reread, keys[i]) == before[i], "a rewrite keeps every value as it read");
        }
    }
    return 0;
}
