// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include "coordinator/CoreChanges.h"
#include "model/AppearancePreference.h"
#include "privacy/AppSourcePrivacyPolicy.h"

namespace pastiq {

class AppSettingsStore;

// The settings the settings sheet shows and sets; every assignment runs its change behaviour.
class SettingsPort : public virtual CoreChanges {
public:
    virtual AppearancePreference appearancePreference() const = 0;
    virtual void setAppearancePreference(AppearancePreference value) = 0;
    virtual bool soundEnabled() const = 0;
    virtual void setSoundEnabled(bool value) = 0;
    virtual bool notifyReceivedClips() const = 0;
    virtual void setNotifyReceivedClips(bool value) = 0;
    virtual bool autoSyncNewDevices() const = 0;
    virtual void setAutoSyncNewDevices(bool value) = 0;
    virtual bool requireDeviceApproval() const = 0;
    virtual void setRequireDeviceApproval(bool value) = 0;
    virtual bool pauseOnBattery() const = 0;
    virtual void setPauseOnBattery(bool value) = 0;
    virtual int historyLimit() const = 0;
    virtual void setHistoryLimit(int value) = 0;
    virtual bool imageSyncEnabled() const = 0;
    virtual void setImageSyncEnabled(bool value) = 0;
    virtual bool syncScreenshotFiles() const = 0;
    virtual void setSyncScreenshotFiles(bool value) = 0;
    virtual qint64 maxImageBytes() const = 0;
    virtual void setMaxImageBytes(qint64 value) = 0;
    // The fixed port the next start listens on (0: any free port).
    virtual qint64 listenPort() const = 0;
    virtual void setListenPort(qint64 value) = 0;
    virtual bool clearHistoryOnQuit() const = 0;
    virtual void setClearHistoryOnQuit(bool value) = 0;
    virtual bool blockPasswordManagerClips() const = 0;
    virtual void setBlockPasswordManagerClips(bool value) = 0;

    // Applications whose copies are neither recorded nor sent.
    virtual const QList<AppExclusion>& excludedApplications() const = 0;
    // The one "add current app" excludes: the last one in front that is not our own window.
    virtual QString applicationToExcludeName() const = 0;
    virtual void addFrontmostApplicationToExclusions() = 0;
    virtual void removeExcludedApplication(const AppExclusion& app) = 0;

    // Everything a person can set back to its default, as one action: the settings, the window
    // application's own switches (appSettings, when it runs) and the shortcuts.
    virtual void resetEverything(AppSettingsStore* appSettings) = 0;
};

}  // namespace pastiq
