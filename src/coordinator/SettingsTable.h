// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every stored setting of the coordinator, defined once: its key in the defaults store, its type and
// default, the values it accepts, how a stored value is read, and whether "reset everything" takes it
// back to its default. Loading at start, every assignment and the reset walk this table; what
// assigning one does beyond storing it is its setter's (CoordinatorSettings.cpp).

#include <QString>
#include <cstdint>
#include <limits>
#include <tuple>

namespace pastiq::settings {

// Object reads take only a stored value of the setting's type; plain reads convert what they can
// (the way typed reads of the settings were first made, kept for the keys that always read so).
enum class Read { object, plain };

template <typename T>
struct Setting {
    const char* key;
    T fallback;
    Read read = Read::object;
    bool resets = false;  // "reset everything" assigns the default
    T minimum = std::numeric_limits<T>::lowest();
    T maximum = std::numeric_limits<T>::max();

    QString name() const { return QString::fromLatin1(key); }
    bool accepts(T value) const { return value >= minimum && value <= maximum; }
};

// In the order a reset assigns them.
inline constexpr Setting<bool> imageSyncEnabled{"image-sync-enabled", true, Read::object, true};
inline constexpr Setting<bool> requireDeviceApproval{"require-device-approval", true, Read::object, true};
inline constexpr Setting<bool> blockPasswordManagerClips{"block-password-manager-clips", true, Read::object,
                                                         true};
inline constexpr Setting<bool> soundEnabled{"pq.settings.soundOnSync", false, Read::object, true};
inline constexpr Setting<bool> notifyReceivedClips{"pq.settings.notifyReceivedClips", false, Read::plain,
                                                   true};
// A limit of none would trim every clip, pinned ones too.
inline constexpr Setting<qint64> historyLimit{"pq.settings.historyLimit",     50, Read::plain, true, 1,
                                              std::numeric_limits<int>::max()};
inline constexpr Setting<qint64> maxImageBytes{"pq.settings.maxImageBytes", 26214400, Read::object, true};
// The largest clip this computer keeps at all (0 or less: no limit).
inline constexpr Setting<qint64> maxClipBytes{"pq.settings.maxClipBytes", 536870912, Read::object, true};
inline constexpr Setting<bool> clearHistoryOnQuit{"pq.settings.clearHistoryOnQuit", false, Read::plain, true};
inline constexpr Setting<bool> pauseOnBattery{"pq.settings.pauseOnBattery", false, Read::plain, true};
inline constexpr Setting<bool> autoSyncNewDevices{"pq.settings.autoSyncNewDevices", true, Read::object, true};
// Kept by a reset.
inline constexpr Setting<bool> syncScreenshotFiles{"sync-screenshot-files", true};
inline constexpr Setting<bool> saveReceivedItemsToDiskEnabled{"save-received-items-to-disk-enabled", false};
inline constexpr Setting<bool> saveReceivedImagesToDisk{"save-received-images-to-disk", true};
inline constexpr Setting<bool> saveReceivedTextToDisk{"save-received-text-to-disk", true};
inline constexpr Setting<bool> saveReceivedFilesToDisk{"save-received-files-to-disk", true};
inline constexpr Setting<bool> applyAppPoliciesToIncomingItems{"apply-app-policies-to-incoming-items", true};
// The TCP port other computers reach this one on, fixed so a firewall rule or a VPN's access list can
// name it; 0: any free port (the last run's when free), found through DNS-SD. Taken at start; --port
// overrides it. A firewall rule made for it must not break with a reset.
inline constexpr Setting<qint64> listenPort{"pq.settings.listenPort", 0, Read::object, false, 0, 65535};

// Keys of other shapes, stored by their own code.
inline constexpr char appearancePreference[] = "appearance-preference";
inline constexpr char temporarySyncUntil[] = "temporary-sync-until";
inline constexpr char savedItemsBaseDirectoryPath[] = "saved-items-base-directory-path";

}  // namespace pastiq::settings
