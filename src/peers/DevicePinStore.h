#pragma once

#include "platform/net/PeerPins.h"

namespace pastiq {

class DefaultsStore;

// Pins kept beside the trusted device ids in the defaults store, as one dictionary from device id to
// certificate fingerprint.
class DevicePinStore final : public PeerPins {
public:
    explicit DevicePinStore(DefaultsStore& defaults) : defaults_(defaults) {}

    std::optional<QString> pinnedFingerprint(const QString& deviceID) const override;
    bool isTrusted(const QString& deviceID) const override;
    void pin(const QString& deviceID, const QString& fingerprint) override;

private:
    DefaultsStore& defaults_;
};

}  // namespace pastiq
