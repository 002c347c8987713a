// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

namespace pastiq {

class AppSettingsStore;
class ComputersPort;
class HistoryPort;
class SettingsPort;
class ShellPort;
class ShortcutsPort;
class ToastCenter;

// What the settings sheet binds to: its tabs, the rows of the tab shown (title, description, control
// and the control's value read from where the setting lives), and the writes of each control with
// what must follow them. Also the shortcut recorder: while it records, the system-wide shortcuts are
// let go, so pressing the current chord records it instead of firing it. Main thread only.
class SettingsSheetModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the program")
    Q_PROPERTY(QString tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(QString tabLabel READ tabLabel NOTIFY tabChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY tabChanged)
    Q_PROPERTY(QVariantMap values READ values NOTIFY rowsChanged)
    Q_PROPERTY(QString recordingID READ recordingID NOTIFY recordingChanged)
    Q_PROPERTY(QString shortVersion READ shortVersion CONSTANT)
    Q_PROPERTY(QVariantList excludedApps READ excludedApps NOTIFY excludedAppsChanged)
    Q_PROPERTY(QString addCurrentAppLabel READ addCurrentAppLabel NOTIFY excludedAppsChanged)
    Q_PROPERTY(QVariantMap confirmation READ confirmation NOTIFY confirmationChanged)

public:
    // What of the program the sheet reads and sets.
    struct Ports {
        SettingsPort& settings;
        ShortcutsPort& shortcuts;
        ComputersPort& computers;  // the blocked ones, to unblock
        HistoryPort& history;      // how many clips a lower limit would take
        ShellPort& shell;          // whether the sheet shows
    };
    SettingsSheetModel(const Ports& ports, AppSettingsStore& appSettings, ToastCenter& toasts,
                       QObject* parent = nullptr);
    ~SettingsSheetModel() override;

    QString tab() const { return tab_; }
    void setTab(const QString& tab);
    static QVariantList tabs();
    QString tabLabel() const;
    // Of the tab shown. Each row: key, title, description, kind ("toggle", "segmented", "stepper",
    // "info", "button", "shortcut") and the control's own fields.
    QVariantList rows() const;
    // The same rows by key, read again on every change: the views keep their controls (and the
    // keyboard focus) while the values change.
    QVariantMap values() const;
    QVariantList rowsOf(const QString& tab) const;
    QString recordingID() const { return recordingID_; }
    static QString shortVersion();
    static QString fullVersion();
    QVariantList excludedApps() const;
    QString addCurrentAppLabel() const;

    Q_INVOKABLE void setToggle(const QString& key, bool on);
    Q_INVOKABLE void setChoice(const QString& key, const QString& value);
    Q_INVOKABLE void step(const QString& key, int direction);
    // A number typed beside a stepper, kept within the stepper's bounds (as stepping to it would).
    Q_INVOKABLE void setNumber(const QString& key, int value);
    Q_INVOKABLE void press(const QString& key);

    // A click on a shortcut field: starts recording it, or stops when it was recording.
    Q_INVOKABLE void toggleRecording(const QString& id);
    Q_INVOKABLE void stopRecording();
    // A key pressed while recording (Qt's key and modifiers); every key is the recorder's then. Escape
    // stops with the binding kept, a chord becomes the binding, a bare key is ignored.
    Q_INVOKABLE void recordKey(int key, int modifiers);

    // A change that deletes clips or every setting asks first: {title, text, action}; empty when
    // nothing asks. confirm carries it out, cancelConfirmation leaves everything as it was.
    QVariantMap confirmation() const;
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancelConfirmation();

    Q_INVOKABLE void removeExcludedApp(const QString& id);
    Q_INVOKABLE void addCurrentApp();

Q_SIGNALS:
    void tabChanged();
    void rowsChanged();
    void recordingChanged();
    void excludedAppsChanged();
    void confirmationChanged();
    // The excluded-apps sheet is asked for ("Manage…").
    void excludedAppsRequested();

private:
    SettingsPort& settings_;
    ShortcutsPort& shortcuts_;
    ComputersPort& computers_;
    HistoryPort& history_;
    ShellPort& shell_;
    AppSettingsStore& appSettings_;
    ToastCenter& toasts_;
    QString tab_ = QStringLiteral("general");
    QString recordingID_;
    QSet<QString> blocked_;  // the blocked computers the rows were last told with
    // What waits for the person's yes: the control's key, the value it would set, and the words.
    struct Pending {
        QString key;
        int value = 0;
        QVariantMap shown;
    };
    std::optional<Pending> pending_;
    void ask(Pending pending);
    // The clips a history limit would delete now.
    qsizetype clipsBeyond(int limit) const;
    void resetSettings();
};

}  // namespace pastiq
