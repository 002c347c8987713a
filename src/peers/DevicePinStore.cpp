/*
 * Answers questions about pins and trust from the defaults store on each call and caches nothing,
 * so a change saved through the same store is seen at once. Pins and trusted ids are separate
 * entries: pinning a device does not make it trusted.
 */
#include "peers/DevicePinStore.h"

#include "peers/DeviceTrustStore.h"
#include "platform/DefaultsStore.h"

namespace pastiq {
namespace {
// Must stay equal to kPins in DeviceTrustStore.cpp, which loads and saves the same entry.
const QString kPins = QStringLiteral("trusted-device-fingerprints");
}

std::optional<QString> DevicePinStore::pinnedFingerprint(const QString& deviceID) const {
    const QMap<QString, QString> pins = loadStringDictionary(defaults_, kPins);
    const auto it = pins.constFind(deviceID);
    return it == pins.cend() ? std::nullopt : std::optional(*it);
}

bool DevicePinStore::isTrusted(const QString& deviceID) const {
    return DeviceTrustStore::load(defaults_).trustedDeviceIDs.contains(deviceID);
}

void DevicePinStore::pin(const QString& deviceID, const QString& fingerprint) {
    QMap<QString, QString> pins = loadStringDictionary(defaults_, kPins);
    // An unchanged pin costs no write of the settings file. An unknown id reads as an empty string
    // here, so an empty fingerprint for it is not stored.
    if (pins.value(deviceID) == fingerprint) {
        return;
    }
    pins.insert(deviceID, fingerprint);
    saveStringDictionary(defaults_, pins, kPins);
}

}  // namespace pastiq
