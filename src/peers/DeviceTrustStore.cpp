// SPDX-License-Identifier: GPL-3.0-or-later
#include "peers/DeviceTrustStore.h"

#include <QStringList>
#include <algorithm>

#include "model/JsonReader.h"
#include "model/JsonWriter.h"
#include "platform/DefaultsStore.h"

namespace pastiq {
namespace {
// Keeps the trust records under six separate keys of the defaults store. Loading builds a
// DeviceTrustStore in memory, its methods change that copy, and nothing is stored until save
// writes the six back. The sets are string arrays and the maps are JSON objects. Addresses are
// held as text and parsed on each request.
const QString kTrusted = QStringLiteral("trusted-device-ids");
const QString kBlocked = QStringLiteral("blocked-device-ids");
const QString kAutoSyncDisabled = QStringLiteral("auto-sync-disabled-device-ids");
const QString kPins = QStringLiteral("trusted-device-fingerprints");
const QString kLabels = QStringLiteral("device-labels");
const QString kAddresses = QStringLiteral("device-addresses");
}  // namespace

void saveSortedStringSet(DefaultsStore& defaults, const QSet<QString>& set, const QString& key) {
    QStringList sorted(set.cbegin(), set.cend());
    // A QSet has no fixed order; sorting makes equal sets store equal arrays.
    std::sort(sorted.begin(), sorted.end());
    defaults.setStringArray(key, sorted);
}

QSet<QString> loadStringSet(const DefaultsStore& defaults, const QString& key) {
    const QStringList list = defaults.stringArray(key).value_or(QStringList());
    return QSet<QString>(list.cbegin(), list.cend());
}

QMap<QString, QString> loadStringDictionary(const DefaultsStore& defaults, const QString& key) {
    QMap<QString, QString> result;
    const auto bytes = defaults.data(key);
    if (!bytes) {
        return result;
    }
    // A root that is no object, or one value that is no string, fails the whole dictionary.
    // Entries inserted before the failure are cleared below, so a caller gets the complete
    // dictionary or an empty one.
    const bool ok = json::parse(*bytes, [&result](json::Element root) {
        simdjson::dom::object object;
        if (root.get_object().get(object) != simdjson::SUCCESS) {
            return false;
        }
        for (const auto field : object) {
            const auto value = json::toString(field.value);
            if (!value) {
                return false;
            }
            result.insert(QString::fromUtf8(field.key.data(), static_cast<qsizetype>(field.key.size())),
                          *value);
        }
        return true;
    });
    if (!ok) {
        result.clear();
    }
    return result;
}

void saveStringDictionary(DefaultsStore& defaults, const QMap<QString, QString>& dictionary,
                          const QString& key) {
    QByteArray json;
    json::JsonWriter writer(json);
    writer.beginObject();
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
        const QByteArray name = it.key().toUtf8();
        // The view points into name, which therefore has to live until the key is written.
        writer.key(std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
        writer.value(it.value());
    }
    writer.endObject();
    defaults.setData(key, json);
}

DeviceTrustStore DeviceTrustStore::load(const DefaultsStore& defaults) {
    // These values fill the struct by position, so their order has to follow the order in which
    // DeviceTrustStore declares its fields. Swapping two of the same type would still compile.
    return {loadStringSet(defaults, kTrusted),          loadStringSet(defaults, kBlocked),
            loadStringSet(defaults, kAutoSyncDisabled), loadStringDictionary(defaults, kPins),
            loadStringDictionary(defaults, kLabels),    loadStringDictionary(defaults, kAddresses)};
}

QList<PeerAddress> DeviceTrustStore::addressesOf(const QString& deviceID) const {
    QList<PeerAddress> result;
    for (const QString& text : addresses.value(deviceID).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // What a hand edit broke is skipped, not guessed at.
        if (const auto address = PeerAddress::parse(text, 0); address && result.size() < kMaxAddresses) {
            result.append(*address);
        }
    }
    return result;
}

bool DeviceTrustStore::rememberAddress(const QString& deviceID, const PeerAddress& address) {
    // Being trusted is not enough: without a pin nothing could prove who answers at the address.
    // Port 0 and an empty host give nothing to connect to.
    if (!trustedDeviceIDs.contains(deviceID) || blockedDeviceIDs.contains(deviceID) || !pin(deviceID) ||
        address.port == 0 || address.host.isEmpty()) {
        return false;
    }
    QList<PeerAddress> list = addressesOf(deviceID);
    // Removing the address before putting it first prevents duplicates. With a limit of 4, "a b c
    // d" becomes "c a b d" when c is reached again, and "e a b c" when e is new. Since the list
    // comes from addressesOf, entries that do not parse drop out of the stored text here.
    list.removeAll(address);
    list.prepend(address);
    QStringList texts;
    for (const PeerAddress& a : std::as_const(list)) {
        if (texts.size() < kMaxAddresses) {
            texts.append(a.toString());
        }
    }
    addresses.insert(deviceID, texts.join(QLatin1Char(' ')));
    return true;
}

void DeviceTrustStore::save(DefaultsStore& defaults) const {
    saveSortedStringSet(defaults, trustedDeviceIDs, kTrusted);
    saveSortedStringSet(defaults, blockedDeviceIDs, kBlocked);
    saveSortedStringSet(defaults, autoSyncDisabledDeviceIDs, kAutoSyncDisabled);
    saveStringDictionary(defaults, pinnedFingerprints, kPins);
    saveStringDictionary(defaults, labels, kLabels);
    saveStringDictionary(defaults, addresses, kAddresses);
}

}  // namespace pastiq
