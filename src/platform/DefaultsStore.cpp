// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DefaultsStore.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <mutex>

#include "model/Base64.h"
#include "model/JsonReader.h"
#include "model/JsonWriter.h"
#include "platform/PrivateFile.h"
#include "platform/PrivateFiles.h"

namespace pastiq {
namespace {

// Tagged objects keep byte strings and dates apart from plain strings and numbers.
constexpr std::string_view kDataTag = "$data";
// Both tags are part of the file format: were one changed, entries saved under the old tag would
// match neither and come back as RawJson, which the typed reads do not return.
constexpr std::string_view kDateTag = "$date";

// Picks the stored type from the JSON type alone. Only a JSON null gives nothing; whatever fits no
// known shape leaves the switch by break and is kept as RawJson, so a later write of the store
// carries it along instead of dropping it.
std::optional<DefaultsStore::Value> readValue(json::Element e) {
    using Type = simdjson::dom::element_type;
    switch (e.type()) {
        case Type::BOOL:
            return DefaultsStore::Value(e.get_bool().value_unsafe());
        case Type::INT64:
        case Type::UINT64:
            if (const auto i = json::toInt64(e)) {
                return DefaultsStore::Value(*i);
            }
            // A number toInt64 does not take is kept as a double, so integerObject does not find
            // it.
            return DefaultsStore::Value(e.get_double().value_unsafe());
        case Type::DOUBLE:
            return DefaultsStore::Value(e.get_double().value_unsafe());
        case Type::STRING:
            return DefaultsStore::Value(*json::toString(e));
        case Type::ARRAY: {
            QStringList strings;
            // One element that is not a string turns the whole array into RawJson: ["a", 1] is not
            // read as a list with a gap. An empty array stays an empty list.
            bool allStrings = true;
            simdjson::dom::array array;
            if (e.get_array().get(array) != simdjson::SUCCESS) {
                break;
            }
            for (json::Element item : array) {
                const auto s = json::toString(item);
                if (!s) {
                    allStrings = false;
                    break;
                }
                strings.append(*s);
            }
            if (allStrings) {
                return DefaultsStore::Value(strings);
            }
            break;
        }
        case Type::OBJECT: {
            simdjson::dom::object object;
            // Exactly one key is required, so an object that merely contains a tag beside other
            // keys is not mistaken for bytes or a date. A tag whose content does not decode also
            // ends as RawJson.
            if (e.get_object().get(object) == simdjson::SUCCESS && object.size() == 1) {
                json::Element inner;
                if (object.at_key(kDataTag).get(inner) == simdjson::SUCCESS) {
                    if (auto bytes = json::toData(inner)) {
                        return DefaultsStore::Value(DefaultsStore::Data{*bytes});
                    }
                } else if (object.at_key(kDateTag).get(inner) == simdjson::SUCCESS) {
                    if (auto t = json::toNumber(inner)) {
                        return DefaultsStore::Value(DefaultsStore::Date{*t});
                    }
                }
            }
            break;
        }
        case Type::NULL_VALUE:
            return std::nullopt;
    }
    return DefaultsStore::Value(DefaultsStore::RawJson{simdjson::minify(e)});
}

// The inverse of readValue, chosen at compile time from the type the variant holds. The last
// branch takes the types JsonWriter writes directly, such as bool, qint64 and QString.
void writeValue(json::JsonWriter& w, const DefaultsStore::Value& value) {
    std::visit(
        [&w](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QStringList>) {
                w.beginArray();
                for (const QString& s : v) {
                    w.value(s);
                }
                w.endArray();
            } else if constexpr (std::is_same_v<T, DefaultsStore::Data>) {
                w.beginObject();
                w.key(kDataTag);
                w.dataValue(v.bytes);
                w.endObject();
            } else if constexpr (std::is_same_v<T, DefaultsStore::Date>) {
                w.beginObject();
                w.key(kDateTag);
                w.timestampValue(v.value);
                w.endObject();
            } else if constexpr (std::is_same_v<T, DefaultsStore::RawJson>) {
                w.rawValue(v.json);
            } else if constexpr (std::is_same_v<T, double>) {
                w.doubleValue(v);  // a fraction stays a fraction, and 1.0 does not come back as 1
            } else {
                w.value(v);
            }
        },
        value);
}

// Truth of a stored text the way typed Boolean reads of settings have always taken it: a leading
// "Y", "y", "T", "t" or non-zero digit (after white space and signs) means true.
bool textMeansTrue(const QString& text) {
    // The first character that is not skipped decides: " -007" gives true at the 7, "0.5" gives
    // false at the point, and "0y" gives true. Text with nothing but skipped characters, or none,
    // is false.
    for (const QChar c : text) {
        if (c.isSpace() || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('0')) {
            continue;
        }
        return c == QLatin1Char('Y') || c == QLatin1Char('y') || c == QLatin1Char('T') ||
               c == QLatin1Char('t') || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
    }
    return false;
}

// The whole file, or false after a read error.
bool readWhole(QFile& file, QByteArray& bytes) {
    // readAll returns what it got before an error, so the bytes alone do not show a failure.
    // Without the check a cut-off read would go to the parser and be treated as a corrupt file.
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

}  // namespace

// The file as one write leaves it: made in a folder of its own (0700) and replaced atomically (0600).
// Any thread; writes of one store never overlap.
struct DefaultsStore::Writer {
    QString filePath;
    // Held for the whole write, disk work included; it also guards done and keepCorruptCopy.
    std::mutex mutex;
    quint64 done = 0;  // the latest write on disk, or tried
    bool keepCorruptCopy = false;

    // Nothing when a later write got there first, else the outcome.
    std::optional<std::optional<StorageFailure>> write(const QByteArray& bytes, quint64 sequence) {
        const std::lock_guard lock(mutex);
        // If a flush writes number 5 while number 4 still waits on the executor, 4 finds done at 5
        // and is dropped, so older contents never replace newer ones.
        if (sequence <= done) {
            return std::nullopt;
        }
        // Set before the disk work, so a failed try counts too: trying again takes a new number
        // from writeNow.
        done = sequence;
        const QString folder = QFileInfo(filePath).absolutePath();
        if (!PrivateFiles::makeFolders(folder, nullptr)) {
            return std::optional(StorageFailure{errno, folder});
        }
        if (keepCorruptCopy) {
            // Whatever the user had is kept once, beside the file that replaces it.
            const QString copy = filePath + QStringLiteral(".corrupt");
            // QFile::copy does not overwrite, so a copy from an earlier time must go first.
            QFile::remove(copy);
            QFile::copy(filePath, copy);
            // Left set, the next write would replace the copy with the good file written just now.
            keepCorruptCopy = false;
        }
        if (!writePrivateFileAtomically(filePath, bytes)) {
            return std::optional(StorageFailure{errno, filePath});
        }
        // Filled outside and empty inside: this write was made and did not fail.
        return std::optional<StorageFailure>();
    }
};

DefaultsStore::DefaultsStore(QString filePath) : filePath_(std::move(filePath)) {
    // Shared, because a job on the executor holds the Writer too and may finish after the store is
    // gone.
    writer_ = std::make_shared<Writer>();
    writer_->filePath = filePath_;
    load();
    // load decides the flag, so it is passed on only now; no write has been issued yet, so no lock
    // is needed.
    writer_->keepCorruptCopy = keepCorruptCopy_;
}

DefaultsStore::~DefaultsStore() {
    // Makes the write that still waits on the scheduler. One already handed to the executor needs
    // only its Writer and its bytes.
    flush();
    *alive_ = false;
}

// Until this is called each change is written at once on the calling thread. The two are kept as
// plain pointers, so they must stay valid as long as the store uses them.
void DefaultsStore::deferWrites(Scheduler& scheduler, Executor& executor) {
    scheduler_ = &scheduler;
    executor_ = &executor;
}

void DefaultsStore::flush() {
    // Cancelled first, so that the same contents are not written a second time by the scheduled
    // job.
    if (pendingWrite_.isPending()) {
        pendingWrite_.cancel();
        writeNow(true);
    }
}

// Ends in one of three states that later writes depend on: values read or none to read, an
// unreadableError_ that makes writeNow refuse, or keepCorruptCopy_ for a file that did not parse.
void DefaultsStore::load() {
    struct stat status = {};
    if (::stat(QFile::encodeName(filePath_).constData(), &status) != 0) {
        // Missing: a first launch. Anything else (no permission on the way, an I/O error) may hide
        // the trust sets, pins and exclusions of a file that is still there.
        unreadableError_ = errno != ENOENT && errno != ENOTDIR ? errno : 0;
        return;
    }
    // Checked before opening, since opening a FIFO for reading can block until something writes to
    // it.
    if (!S_ISREG(status.st_mode)) {
        return;
    }
    QFile file(filePath_);
    QByteArray bytes;
    if (!file.open(QIODevice::ReadOnly) || !readWhole(file, bytes)) {
        // Defaults for this run, and the file stays as it is.
        unreadableError_ = file.error() == QFileDevice::PermissionsError ? EACCES : EIO;
        return;
    }
    const bool parsed = json::parse(bytes, [this](json::Element root) {
        simdjson::dom::object object;
        if (root.get_object().get(object) != simdjson::SUCCESS) {
            return false;
        }
        for (const auto field : object) {
            // A null entry is left out, and so is gone from the file after the next write. Of two
            // entries with the same key the later one stays.
            if (auto value = readValue(field.value)) {
                values_.insert(QString::fromUtf8(field.key.data(), static_cast<qsizetype>(field.key.size())),
                               std::move(*value));
            }
        }
        return true;
    });
    if (!parsed) {
        values_.clear();
        keepCorruptCopy_ = true;
    }
}

// The typed reads do not convert: a stored 1 is no bool here, though boolPlain takes it as true. A
// missing key and a value of another type look the same to the caller.
std::optional<bool> DefaultsStore::boolObject(const QString& key) const {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* b = std::get_if<bool>(&*it)) {
            return *b;
        }
    }
    return std::nullopt;
}

std::optional<qint64> DefaultsStore::integerObject(const QString& key) const {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* i = std::get_if<qint64>(&*it)) {
            return *i;
        }
    }
    return std::nullopt;
}

std::optional<QString> DefaultsStore::string(const QString& key) const {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* s = std::get_if<QString>(&*it)) {
            return *s;
        }
    }
    return std::nullopt;
}

// A stored empty list comes back as an empty list, which differs from none.
std::optional<QStringList> DefaultsStore::stringArray(const QString& key) const {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* list = std::get_if<QStringList>(&*it)) {
            return *list;
        }
    }
    return std::nullopt;
}

std::optional<QByteArray> DefaultsStore::data(const QString& key) const {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* d = std::get_if<Data>(&*it)) {
            return d->bytes;
        }
    }
    return std::nullopt;
}

// Finds only tagged dates; a bare number under the key gives none.
std::optional<Timestamp> DefaultsStore::date(const QString& key) const {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* d = std::get_if<Date>(&*it)) {
            return d->value;
        }
    }
    return std::nullopt;
}

// Converts where boolObject would give nothing. A missing key, a list, bytes, a date or RawJson is
// false.
bool DefaultsStore::boolPlain(const QString& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return false;
    }
    if (const auto* b = std::get_if<bool>(&*it)) {
        return *b;
    }
    if (const auto* i = std::get_if<qint64>(&*it)) {
        return *i != 0;
    }
    if (const auto* d = std::get_if<double>(&*it)) {
        return *d != 0;
    }
    if (const auto* s = std::get_if<QString>(&*it)) {
        return textMeansTrue(*s);
    }
    return false;
}

qint64 DefaultsStore::integerPlain(const QString& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return 0;
    }
    if (const auto* i = std::get_if<qint64>(&*it)) {
        return *i;
    }
    if (const auto* b = std::get_if<bool>(&*it)) {
        return *b ? 1 : 0;
    }
    if (const auto* d = std::get_if<double>(&*it)) {
        // The limit lies just below 2^63 (about 9.223e18), beyond which the cast is undefined. The
        // fraction is cut towards zero: 2.9 gives 2 and -2.9 gives -2. NaN and infinities give 0.
        return std::isfinite(*d) && std::abs(*d) < 9.2e18 ? static_cast<qint64>(*d) : 0;
    }
    if (const auto* s = std::get_if<QString>(&*it)) {
        bool ok = false;
        // The whole text must be a decimal integer: " 42 " gives 42, but "42px" gives 0, although
        // boolPlain takes "42px" as true.
        const qint64 v = s->trimmed().toLongLong(&ok);
        return ok ? v : 0;
    }
    return 0;
}

// Each setter's argument type is the type stored, and so decides which typed read finds the value
// afterwards.
void DefaultsStore::setBool(const QString& key, bool value) {
    set(key, value);
}
void DefaultsStore::setInteger(const QString& key, qint64 value) {
    set(key, value);
}
void DefaultsStore::setString(const QString& key, const QString& value) {
    set(key, value);
}
void DefaultsStore::setStringArray(const QString& key, const QStringList& value) {
    set(key, value);
}
// The Data wrapper is what makes writeValue tag the bytes, and so what lets data() find them after
// a restart.
void DefaultsStore::setData(const QString& key, const QByteArray& value) {
    set(key, Data{value});
}
void DefaultsStore::setDate(const QString& key, Timestamp value) {
    set(key, Date{value});
}

void DefaultsStore::remove(const QString& key) {
    // Removing a key that is not there costs no write.
    if (values_.remove(key) > 0) {
        write();
    }
}

// The comparison covers the type as well as the value: the integer 1 set over true is a change and
// is written.
void DefaultsStore::set(const QString& key, Value value) {
    // An unchanged value costs no write (and no sync of the disk).
    if (const auto it = values_.constFind(key); it != values_.cend() && *it == value) {
        return;
    }
    values_.insert(key, std::move(value));
    write();
}

// Needed after a failed write, because setting the same value again stops at the comparison in set
// and writes nothing.
void DefaultsStore::retryWrite() {
    write();
}

void DefaultsStore::write() {
    if (scheduler_ == nullptr) {
        writeNow(true);
    } else if (!pendingWrite_.isPending()) {
        // One job serves every change made before it runs: three calls of set in a row give one
        // write holding all three, since the contents are encoded only in writeNow. The weak
        // pointer keeps the job from touching a store that is gone.
        pendingWrite_ = scheduler_->schedule(0, [this, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.lock()) {
                writeNow(false);
            }
        });
    }
}

QByteArray DefaultsStore::encoded() const {
    QByteArray out;
    json::JsonWriter writer(out);
    writer.beginObject();
    for (auto it = values_.cbegin(); it != values_.cend(); ++it) {
        // Held in a local because the string_view below points into its bytes.
        const QByteArray key = it.key().toUtf8();
        writer.key(std::string_view(key.constData(), static_cast<std::size_t>(key.size())));
        writeValue(writer, it.value());
    }
    writer.endObject();
    return out;
}

void DefaultsStore::writeNow(bool here) {
    // Numbers are given in the order the contents are encoded; Writer and tookOutcome both rely on
    // that to tell newer from older.
    const quint64 sequence = ++issued_;
    // Writing now would replace a file whose contents were never read. Each attempt reports the
    // failure again, and retryWrite ends here too.
    if (unreadableError_ != 0) {
        tookOutcome(sequence,
                    StorageFailure{unreadableError_, filePath_});  // kept in memory for this run only
        return;
    }
    // Encoded on the calling thread, so the executor gets finished bytes and never reads values_
    // while it changes.
    const QByteArray bytes = encoded();
    if (here || executor_ == nullptr) {
        if (const auto outcome = writer_->write(bytes, sequence)) {
            tookOutcome(sequence, *outcome);
        }
        return;
    }
    // Both callbacks share this slot: the first fills it, the second reads it. It stays empty when
    // a later write got there first, and then there is nothing to report.
    auto outcome = std::make_shared<std::optional<std::optional<StorageFailure>>>();
    executor_->run(
        [writer = writer_, bytes, sequence, outcome] { *outcome = writer->write(bytes, sequence); },
        [this, alive = std::weak_ptr<bool>(alive_), sequence, outcome] {
            if (alive.lock() && *outcome) {
                tookOutcome(sequence, **outcome);
            }
        });
}

void DefaultsStore::tookOutcome(quint64 sequence, std::optional<StorageFailure> failure) {
    // If the flush of number 5 has reported and the outcome of 4 arrives after it, 4 is ignored,
    // so an old failure does not hide a newer success.
    if (sequence < outcomeTaken_) {
        return;  // news of a write a later one has overtaken
    }
    outcomeTaken_ = sequence;
    // A success arrives as an empty failure and clears the one before. The observer is called
    // after this, on success too, so it finds the new state.
    writeFailure_ = std::move(failure);
    if (observer_) {
        observer_();
    }
}

}  // namespace pastiq
