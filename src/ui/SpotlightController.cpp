// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SpotlightController.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QTimer>

#include "coordinator/ComputersPort.h"
#include "coordinator/HistoryPort.h"
#include "coordinator/ShellPort.h"
#include "coordinator/ShortcutsPort.h"
#include "model/ClipPresentation.h"
#include "model/ClipboardPayloadDisplay.h"
#include "model/DeviceSidebar.h"
#include "model/Logging.h"
#include "ui/ClipDetails.h"
#include "ui/PasteIntoWindow.h"
#include "ui/WindowFit.h"

namespace pastiq {

namespace {

// Runs the quick-search panel: a model holds the query, the results and the selection, a list
// adapter turns results into rows for QML, and the controller ties both to the window, the
// keyboard and the shell. The shell's presented flag is in charge: a change of it calls show or
// hide, and code here that wants the panel gone calls close, which only clears that flag. install
// must come first, since before it the ports are null and show can make no panel. Keys typed
// before the panel has focus are held, then replayed through the same event filter as live ones.
QString rawString(ClipTypeFilter filter) {
    const std::string_view raw = rawValue(filter);
    return QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
}

// One line of a text clip: its start, line ends as spaces (a row shows no more than this).
QString oneLine(const QString& text) {
    // Cut before replacing, so a clip of many megabytes costs no more than 300 characters of work.
    // A Windows line end has two characters and becomes two spaces.
    QString line = text.left(300);
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line;
}

// A colour tries its hex form, then the clip's text, then the preview. Only the text kind leaves
// the switch, so only its title is cut to one line.
QString rowTitle(const ClipboardHistoryItem& item) {
    const PayloadSummary& p = item.payload;
    switch (cardKind(item)) {
        case ClipCardKind::color:
            return hexColor(p).value_or(p.text.value_or(display::previewText(p)));
        case ClipCardKind::image:
            return imageFilename(item);
        case ClipCardKind::link:
            return p.linkTitle ? *p.linkTitle : display::title(p);
        case ClipCardKind::text:
            break;
    }
    return oneLine(p.text ? *p.text : display::previewText(p));
}

}  // namespace

SpotlightResults::SpotlightResults(const SpotlightModel& model, std::function<Timestamp()> now,
                                   QObject* parent)
    : QAbstractListModel(parent), model_(model), now_(std::move(now)) {
    connect(&model_, &SpotlightModel::resultsChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int SpotlightResults::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(model_.results().size());
}

QVariant SpotlightResults::data(const QModelIndex& index, int role) const {
    // A view may still ask for a row from before the results shrank; it gets an empty value
    // instead of a read past the end.
    if (!index.isValid() || index.row() >= model_.results().size()) {
        return {};
    }
    const ClipboardHistoryItem& item = model_.results()[index.row()];
    const ClipCardKind kind = cardKind(item);
    switch (role) {
        case kindRole:
            return cardKindName(kind);
        case titleRole:
            return rowTitle(item);
        case subtitleRole: {
            const QString host = kind == ClipCardKind::link ? cardHost(item.payload) : QString();
            return (host.isEmpty() ? item.senderName : host) + QStringLiteral(" · ") +
                   PQRelativeTime::string(item.date, now_());
        }
        case hexColorRole:
            return hexColor(item.payload).value_or(QStringLiteral("#000000"));
        case fingerprintRole:
            return item.fingerprint;
        case monospaceRole:
            return kind == ClipCardKind::text || kind == ClipCardKind::color;
        default:
            return {};
    }
}

QHash<int, QByteArray> SpotlightResults::roleNames() const {
    return {{kindRole, "kind"},
            {titleRole, "title"},
            {subtitleRole, "subtitle"},
            {hexColorRole, "hexColor"},
            {fingerprintRole, "fingerprint"},
            {monospaceRole, "monospace"}};
}

// model_ is made before results_, which keeps a reference to it. The lambdas read history_ when
// called, so both work before install: the model sees an empty history and the clock says 0.
SpotlightController::SpotlightController(QObject* parent)
    : QObject(parent),
      model_([this] {
          return history_
                     ? SpotlightModel::History{&history_->clipboardHistory(), history_->historyRevision()}
                     : SpotlightModel::History{};
      }),
      results_(model_, [this] { return history_ ? history_->currentTime() : Timestamp(0); }),
      holdTimeout_(new QTimer(this)),
      graceEnd_(new QTimer(this)) {
    graceEnd_->setSingleShot(true);
    graceEnd_->setInterval(static_cast<int>(focusLossGraceSeconds * 1000));
    connect(graceEnd_, &QTimer::timeout, this, [this] {
        if (shown_ && panel_ && !panel_->isActive()) {
            close();
        }
    });
    holdTimeout_->setSingleShot(true);
    holdTimeout_->setInterval(keyboardHoldMilliseconds);
    connect(holdTimeout_, &QTimer::timeout, this, &SpotlightController::typeHeldKeys);
    connect(&model_, &SpotlightModel::queryChanged, this, &SpotlightController::queryChanged);
    // results_ connected itself in its own constructor, so the list is already reset when QML
    // hears resultsChanged from here.
    connect(&model_, &SpotlightModel::resultsChanged, this, &SpotlightController::resultsChanged);
    // New results can put another clip at the same index, so the selection counts as changed too.
    connect(&model_, &SpotlightModel::resultsChanged, this, &SpotlightController::selectionChanged);
    connect(&model_, &SpotlightModel::selectedIndexChanged, this, &SpotlightController::selectionChanged);
}

// The window was made without a parent, so nothing else deletes it.
SpotlightController::~SpotlightController() {
    if (holdingKeyboard_ && windowing_ != nullptr) {
        windowing_->releaseKeyboard();  // never leave the keyboard held
    }
    if (panel_) {
        panel_->removeEventFilter(this);
        panel_->hide();
        delete panel_;
    }
}

void SpotlightController::install(const Ports& ports, QQmlEngine& engine, SpotlightWindowing& windowing) {
    history_ = &ports.history;
    computers_ = &ports.computers;
    shell_ = &ports.shell;
    shortcuts_ = &ports.shortcuts;
    engine_ = &engine;
    windowing_ = &windowing;
    // Given by position: copy, paste, send, close. The model calls back through these, so it needs
    // to know neither the ports nor the window.
    model_.setActions({
        [this](const QUuid& id) {
            if (history_) {
                history_->restoreHistoryItem(id);
            }
        },
        [this](const QUuid& id) { pasteIntoPreviousWindow(id); },
        [this](const QUuid& id, const QString& deviceID) {
            if (history_) {
                history_->sendHistoryItem(id, deviceID);
            }
        },
        [this] { close(); },
    });
    shell_->whenChanged(CoreChange::spotlightPresented, this, [this] {
        if (shell_->spotlightPresented()) {
            show();
        } else {
            hide();
        }
    });
    // A clip copied or received while the panel is open shows at once.
    history_->whenChanged(CoreChange::history, this, [this] {
        if (shown_) {
            model_.refresh();
        }
    });
    // The send targets depend on the computers but are notified by selectionChanged, so it is
    // emitted though the selection is the same.
    computers_->whenChanged(CoreChange::computers, this, [this] { Q_EMIT selectionChanged(); });
    shortcuts_->whenChanged(CoreChange::shortcuts, this, [this] { Q_EMIT shortcutChanged(); });
}

// Makes the window on the first call and answers at once after that. It fails before install or
// when the QML does not load; nothing is kept then, so a later call tries again.
bool SpotlightController::ensurePanel() {
    if (panel_) {
        return true;
    }
    if (!history_ || engine_ == nullptr || windowing_ == nullptr) {
        return false;
    }
    // Read before the QML is made: translucent is a CONSTANT property, so bindings take its value
    // once and would miss a later change.
    translucent_ = windowing_->compositing();
    QQmlComponent component(engine_, QUrl(QStringLiteral("qrc:/qt/qml/Pastiq/PQSpotlightView.qml")));
    QObject* made =
        component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(this)}});
    panel_ = qobject_cast<QQuickWindow*>(made);
    if (!panel_) {
        qCWarning(log::ui, "Quick search: %s", qPrintable(component.errorString()));
        delete made;
        return false;
    }
    panel_->installEventFilter(this);
    connect(panel_, &QWindow::activeChanged, this, &SpotlightController::focusChanged);
    return true;
}

void SpotlightController::show() {
    if (shown_) {
        return;
    }
    if (!ensurePanel()) {
        close();  // nothing to show: the next shortcut opens it again rather than only clearing the flag
        return;
    }
    // Both are read before the panel is mapped: afterwards the active window could be the panel
    // itself, and a paste would go there.
    const quint32 time = windowing_->userTime();
    previousWindow_ = windowing_->activeWindow();
    // Opened by the shortcut: what is typed from now on is the search, even before the panel is in
    // front. Given to it once it has the keyboard.
    if (time != 0 && !holdingKeyboard_ && windowing_->holdKeyboard(time)) {
        holdingKeyboard_ = true;
        holdTimeout_->start();
    }
    // Set before the window is shown, so focus changes and keys that arrive while it is mapped
    // already count as those of an open panel. With the clock at 100.0 the limit is 100.5: a loss
    // at 100.3 is left to graceEnd_, one at 100.7 closes the panel at once.
    shown_ = true;
    ignoreResignUntil_ = history_->currentTime() + focusLossGraceSeconds;
    graceEnd_->start();
    model_.reset();
    positionPanel();
    panel_->show();
    // After show: Qt writes the window's state as it maps it.
    windowing_->keepOutOfTaskbar(*panel_);
    panel_->raise();
    panel_->requestActivate();
    if (panel_->isExposed()) {
        windowing_->activate(*panel_, time);
    } else {
        // The manager takes the request once the panel is mapped: after its first frame.
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = connect(panel_, &QQuickWindow::frameSwapped, this, [this, once, time] {
            // frameSwapped comes with each frame, so the first call cuts the connection. The
            // shared pointer is there because the lambda is made before connect returns its
            // handle.
            disconnect(*once);
            if (shown_ && panel_) {
                windowing_->activate(*panel_, time);
            }
        });
    }
    Q_EMIT shownChanged();
}

void SpotlightController::pasteIntoPreviousWindow(const QUuid& id) {
    if (!history_) {
        return;
    }
    if (windowing_ == nullptr) {
        history_->pasteHistoryItem(id);
        return;
    }
    pasteIntoWindow(*windowing_, *history_, previousWindow_, id, this);
}

// Ends the hold and replays the keys, when the panel becomes active or when the timer fires,
// whichever is first. The flag is cleared before the loop because a replayed key can close the
// panel, and hide would otherwise release the keyboard a second time.
void SpotlightController::typeHeldKeys() {
    if (!holdingKeyboard_) {
        return;
    }
    holdingKeyboard_ = false;
    holdTimeout_->stop();
    // Through the panel as the keys would have come, so the key table sees them before the field.
    for (const TypedKey& key : windowing_->releaseKeyboard()) {
        if (!shown_ || !panel_) {
            break;  // a key before closed it: the rest were not meant for the search
        }
        QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.text);
        QCoreApplication::sendEvent(panel_, &press);
    }
}

void SpotlightController::hide() {
    if (!shown_) {
        return;
    }
    // Goes false first, so the loss of focus caused by hiding the window does not make
    // focusChanged call close.
    shown_ = false;
    graceEnd_->stop();
    if (holdingKeyboard_) {
        holdingKeyboard_ = false;
        holdTimeout_->stop();
        // Keys still held are dropped: they were for a search that is over.
        windowing_->releaseKeyboard();
    }
    if (panel_) {
        panel_->hide();
    }
    Q_EMIT shownChanged();
}

// Only asks: the shell's change of flag then calls hide. Testing history_ covers shell_ too, as
// install sets them together.
void SpotlightController::close() {
    if (history_) {
        shell_->setSpotlightPresented(false);
    }
}

void SpotlightController::focusChanged() {
    if (panel_ && panel_->isActive()) {
        typeHeldKeys();
    }
    // A loss within the first half second is part of the panel coming in front (the manager's focus
    // dance), or a click the user made before seeing it: the panel stays, unless it still has not
    // the keyboard back when the half second ends.
    if (shown_ && panel_ && !panel_->isActive() && history_ &&
        history_->currentTime() >= ignoreResignUntil_) {
        close();
    }
}

void SpotlightController::positionPanel() {
    QScreen* screen = pointerScreen();
    if (screen == nullptr || !panel_) {
        return;
    }
    const QRect visible = screen->availableGeometry();
    // On a screen whose free area starts at 1920, 0 and measures 1920 by 1080, x is 1920 + (1920 -
    // 720) / 2 = 2520 and y is 172, from 172.8 cut down. Without visible.x() the panel would land
    // on another screen.
    panel_->setPosition(visible.x() + (visible.width() - panelWidth) / 2,
                        visible.y() + static_cast<int>(0.16 * visible.height()));
}

bool SpotlightController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panel_ && shown_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A filter tab or a send row reached with Tab takes its own Return and Space.
        const QQuickItem* focus = panel_->activeFocusItem();
        const bool pressKey =
            key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
        if (pressKey && focus != nullptr && focus->inherits("QQuickAbstractButton")) {
            return false;
        }
        // Ctrl+digit types no digit on X11: the digit comes from the key.
        const bool digit = key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9;
        // Key_0 to Key_9 have the values of the characters themselves, so Ctrl+3 gives the text
        // "3".
        const QString text = digit ? QString(QChar(key->key())) : key->text();
        // True stops the key here; false lets it go on to the search field.
        return model_.handleKey({key->key(), key->modifiers(), text});
    }
    return QObject::eventFilter(watched, event);
}

QString SpotlightController::typeFilter() const {
    return rawString(model_.typeFilter());
}

void SpotlightController::setTypeFilter(const QString& filter) {
    if (const auto value = clipTypeFilterFromRawValue(filter.toStdString())) {
        model_.setTypeFilter(*value);
    }
}

// Each filter has a tab, with 0 where the counts have no entry, so tabs do not come and go while
// the user types.
QVariantList SpotlightController::tabs() const {
    QVariantList tabs;
    for (const ClipTypeFilter filter : kClipTypeFilters) {
        tabs.append(QVariantMap{{QStringLiteral("filter"), rawString(filter)},
                                {QStringLiteral("label"), label(filter)},
                                {QStringLiteral("count"), model_.counts().value(filter, 0)}});
    }
    return tabs;
}

// One is spelled out because, with no translation loaded, tr only puts the number in and would
// give "1 results". Zero gives "0 results".
QString SpotlightController::resultCountText() const {
    const qsizetype n = model_.results().size();
    return n == 1 ? tr("1 result") : tr("%n results", nullptr, static_cast<int>(n));
}

QString SpotlightController::emptyText() const {
    return model_.query().isEmpty() ? tr("No clips yet") : tr("No clips match “%1”").arg(model_.query());
}

QVariantMap SpotlightController::selectedItem() const {
    const auto item = model_.selected();
    return item ? clipDetails(*item) : QVariantMap();
}

// Empty without a selection, since there is nothing to send. The sidebar is built anew on each
// read, so the rows follow the computers as they are now.
QVariantList SpotlightController::sendTargets() const {
    if (!history_ || !model_.selected()) {
        return {};
    }
    const DeviceSidebar sidebar(computers_->localDeviceName(), computers_->syncEnabled(),
                                computers_->peerDevices());
    return sendTargetRows(sidebar.trustedTargets());
}

QStringList SpotlightController::shortcutCaps() const {
    const HotkeyBinding binding =
        history_ ? shortcuts_->hotkeyBindings().value(
                       QStringLiteral("spotlight"),
                       HotkeyBinding::defaultBindings().value(QStringLiteral("spotlight")))
                 : HotkeyBinding::defaultBindings().value(QStringLiteral("spotlight"));
    return binding.keyCaps();
}

// The index comes from QML and may be older than the results, so one out of range does nothing.
void SpotlightController::copyRow(int index) {
    if (index >= 0 && index < model_.results().size()) {
        model_.copy(model_.results()[index]);
    }
}

void SpotlightController::sendSelected(const QString& deviceID) {
    if (const auto item = model_.selected()) {
        model_.send(*item, deviceID);
    }
}

QString SpotlightController::relativeTime(double date) const {
    return history_ ? relativeTimeText(date, history_->currentTime()) : QString();
}

}  // namespace pastiq
