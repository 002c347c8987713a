// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "model/StorageFailure.h"
#include "model/Timestamp.h"
#include "platform/Scheduling.h"

namespace pastiq {

// The per-user settings: one JSON object in one file, replaced atomically (mode 0600) whenever a
// value changes (setting a value it already has writes nothing).
// A missing, unreadable or corrupt file reads as empty, so every key takes its default. A corrupt file
// is left in place until the first write, which first keeps a copy of it beside it. A file that is
// there but cannot be read (no permission, an I/O error) is never replaced: it may hold trust sets,
// pins and exclusions, so every write of this run is refused and what it would have stored lives in
// memory only.
//
// Reads come in two styles. Object reads give a value only when the stored value has the asked type.
// Plain reads convert what they can and give false or 0 otherwise, like typed reads of the system
// defaults that settings were first kept in.
class DefaultsStore {
public:
    explicit DefaultsStore(QString filePath);
    // Whatever is still to be written is written before it goes.
    ~DefaultsStore();
    DefaultsStore(const DefaultsStore&) = delete;
    DefaultsStore& operator=(const DefaultsStore&) = delete;

    // From now on the changes of one turn of the event loop are one write, done on the executor, so
    // the file's sync never holds the main thread (a reset of every setting is one write). Without
    // it each change is written at once, before the call returns.
    void deferWrites(Scheduler& scheduler, Executor& executor);
    // Writes what is pending now, on this thread (at quit).
    void flush();

    const QString& filePath() const { return filePath_; }
    bool contains(const QString& key) const { return values_.contains(key); }
    QStringList keys() const { return values_.keys(); }

    std::optional<bool> boolObject(const QString& key) const;
    std::optional<qint64> integerObject(const QString& key) const;
    std::optional<QString> string(const QString& key) const;
    std::optional<QStringList> stringArray(const QString& key) const;
    std::optional<QByteArray> data(const QString& key) const;
    std::optional<Timestamp> date(const QString& key) const;

    bool boolPlain(const QString& key) const;
    qint64 integerPlain(const QString& key) const;

    void setBool(const QString& key, bool value);
    void setInteger(const QString& key, qint64 value);
    void setString(const QString& key, const QString& value);
    void setStringArray(const QString& key, const QStringList& value);
    void setData(const QString& key, const QByteArray& value);
    void setDate(const QString& key, Timestamp value);
    void remove(const QString& key);

    // Whether the last write reached the disk, and why not: what is not on disk lives in memory
    // until a write succeeds.
    bool lastWriteSucceeded() const { return !writeFailure_; }
    const std::optional<StorageFailure>& writeFailure() const { return writeFailure_; }
    // Called after every write, whatever its outcome. One observer; an empty function removes it.
    void setWriteObserver(std::function<void()> observer) { observer_ = std::move(observer); }
    // Writes every value again (after a failure).
    void retryWrite();

    struct Data {
        QByteArray bytes;
        bool operator==(const Data&) const = default;
    };
    struct Date {
        Timestamp value;
        bool operator==(const Date&) const = default;
    };
    // A value of a shape no typed read asks for, kept as its JSON text so rewriting the file keeps it.
    struct RawJson {
        std::string json;
        bool operator==(const RawJson&) const = default;
    };
    using Value = std::variant<bool, qint64, double, QString, QStringList, Data, Date, RawJson>;

private:
    void load();
    void set(const QString& key, Value value);
    void write();
    void writeNow(bool here);  // here: on this thread, before it returns
    void tookOutcome(quint64 sequence, std::optional<StorageFailure> failure);
    QByteArray encoded() const;

    QString filePath_;
    QMap<QString, Value> values_;
    bool keepCorruptCopy_ = false;
    int unreadableError_ = 0;  // why a file that is there could not be read
    std::optional<StorageFailure> writeFailure_;
    std::function<void()> observer_;
    // Deferred writes: numbered when asked for; a write never replaces the file of a later one.
    struct Writer;
    std::shared_ptr<Writer> writer_;
    Scheduler* scheduler_ = nullptr;
    Executor* executor_ = nullptr;
    TaskHandle pendingWrite_;
    quint64 issued_ = 0;
    quint64 outcomeTaken_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pastiq
