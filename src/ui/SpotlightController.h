// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

#include "model/SpotlightModel.h"
#include "platform/HotkeyService.h"

class QQmlEngine;

namespace pastiq {

class HistoryPort;
class ComputersPort;
class ShellPort;
class ShortcutsPort;

// What the desktop does for the quick-search panel: kept out of the taskbar and the window switcher,
// raised and focused for the user's shortcut (with its time, so a manager that guards against focus
// stealing lets it), and the window that was in front, to paste into it.
class SpotlightWindowing {
public:
    virtual ~SpotlightWindowing() = default;
    virtual void keepOutOfTaskbar(QWindow& panel) = 0;
    // time: of the user's action that opened the panel; 0 for the server's time now.
    virtual void activate(QWindow& panel, quint32 time) = 0;
    // The time of the shortcut press being handled right now, 0 outside one.
    virtual quint32 userTime() = 0;
    virtual quint32 activeWindow() = 0;
    virtual void activateWindow(quint32 window) = 0;
    virtual bool compositing() = 0;
    // Keys typed from the shortcut's press at time on are kept for us until released (see
    // HotkeyService): the panel is not in front yet when a quick typist's first key comes.
    virtual bool holdKeyboard(quint32 time) = 0;
    virtual QList<TypedKey> releaseKeyboard() = 0;
};

// The result rows of the quick search, as its list shows them.
class SpotlightResults final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the quick search has them")
public:
    enum Role {
        kindRole = Qt::UserRole + 1,
        titleRole,
        subtitleRole,
        hexColorRole,
        fingerprintRole,
        monospaceRole
    };

    SpotlightResults(const SpotlightModel& model, std::function<Timestamp()> now, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    const SpotlightModel& model_;
    std::function<Timestamp()> now_;
};

// The quick-search overlay: a frameless panel above every window, made once and shown again for each
// search, centred on the screen under the pointer with its top at 16 % of the screen's height. It
// opens and closes with the shell's spotlightPresented; every key goes through the key table
// before the search field sees it; losing the keyboard closes it, except in the first half second.
// Not final: Qt 6.4's QML registration derives from a type it can default-construct, even an
// uncreatable one.
class SpotlightController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the program")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QString typeFilter READ typeFilter WRITE setTypeFilter NOTIFY resultsChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(pastiq::SpotlightResults* results READ results CONSTANT)
    Q_PROPERTY(int resultCount READ resultCount NOTIFY resultsChanged)
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY resultsChanged)
    Q_PROPERTY(QString resultCountText READ resultCountText NOTIFY resultsChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY resultsChanged)
    Q_PROPERTY(QVariantMap selectedItem READ selectedItem NOTIFY selectionChanged)
    Q_PROPERTY(QVariantList sendTargets READ sendTargets NOTIFY selectionChanged)
    Q_PROPERTY(QStringList shortcutCaps READ shortcutCaps NOTIFY shortcutChanged)
    Q_PROPERTY(bool translucent READ translucent CONSTANT)
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)

public:
    static constexpr double focusLossGraceSeconds = 0.5;
    static constexpr int panelWidth = 720;
    static constexpr int panelHeight = 496;
    // Keys typed before the panel has the keyboard reach it once it has, or after this at the latest.
    static constexpr int keyboardHoldMilliseconds = 500;

    explicit SpotlightController(QObject* parent = nullptr);
    ~SpotlightController() override;

    // Follows the shell's spotlightPresented from now on; the panel is made at the first show. The
    // ports outlive us: they are made before the application.
    struct Ports {
        HistoryPort& history;
        ComputersPort& computers;  // where a result can be sent
        ShellPort& shell;          // whether the panel shows
        ShortcutsPort& shortcuts;  // the chord shown in the panel
    };
    void install(const Ports& ports, QQmlEngine& engine, SpotlightWindowing& windowing);
    void show();
    void hide();
    bool isShown() const { return shown_; }
    QQuickWindow* panel() const { return panel_; }
    SpotlightModel& model() { return model_; }

    QString query() const { return model_.query(); }
    void setQuery(const QString& query) { model_.setQuery(query); }
    QString typeFilter() const;
    void setTypeFilter(const QString& filter);
    int selectedIndex() const { return model_.selectedIndex(); }
    void setSelectedIndex(int index) { model_.setSelectedIndex(index); }
    SpotlightResults* results() { return &results_; }
    int resultCount() const { return static_cast<int>(model_.results().size()); }
    QVariantList tabs() const;
    QString resultCountText() const;
    QString emptyText() const;
    QVariantMap selectedItem() const;
    QVariantList sendTargets() const;
    QStringList shortcutCaps() const;
    bool translucent() const { return translucent_; }

    Q_INVOKABLE void copyRow(int index);
    Q_INVOKABLE void sendSelected(const QString& deviceID);
    Q_INVOKABLE QString relativeTime(double date) const;

Q_SIGNALS:
    void queryChanged();
    void resultsChanged();
    void selectionChanged();
    void shortcutChanged();
    void shownChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ensurePanel();
    void positionPanel();
    void close();
    void focusChanged();
    void pasteIntoPreviousWindow(const QUuid& id);
    void typeHeldKeys();

    SpotlightModel model_;
    SpotlightResults results_;
    HistoryPort* history_ = nullptr;
    ComputersPort* computers_ = nullptr;
    ShellPort* shell_ = nullptr;
    ShortcutsPort* shortcuts_ = nullptr;
    QQmlEngine* engine_ = nullptr;
    SpotlightWindowing* windowing_ = nullptr;
    QPointer<QQuickWindow> panel_;
    bool shown_ = false;
    bool translucent_ = false;
    Timestamp ignoreResignUntil_ = 0;
    quint32 previousWindow_ = 0;
    bool holdingKeyboard_ = false;
    QTimer* holdTimeout_ = nullptr;
    // The end of the first half second: a panel that lost the keyboard within it closes then, so it
    // is never left on top with the keys going elsewhere.
    QTimer* graceEnd_ = nullptr;
};

}  // namespace pastiq
