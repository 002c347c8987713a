#pragma once

#include <QString>
#include <optional>

namespace pastiq {

// The certificate fingerprints trusted devices were paired with, and which devices are trusted.
class PeerPins {
public:
    virtual ~PeerPins() = default;
    virtual std::optional<QString> pinnedFingerprint(const QString& deviceID) const = 0;
    virtual bool isTrusted(const QString& deviceID) const = 0;
    virtual void pin(const QString& deviceID, const QString& fingerprint) = 0;
};

}  // namespace pastiq
