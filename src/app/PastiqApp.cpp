// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PastiqApp.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QStandardPaths>
#include <QTimer>

#include "coordinator/PastiqCoordinator.h"
#include "platform/linux/FileManagerReveal.h"
#include "platform/linux/SystemTrayColors.h"
#include "platform/linux/X11UserTime.h"
#include "platform/linux/XSettings.h"
#include "ui/DesignSystem.h"
#include "ui/PasteIntoWindow.h"
#include "ui/WindowFit.h"

namespace pastiq {

PastiqApp::PastiqApp(PastiqCoordinator& coordinator, DefaultsStore& defaults, Scheduler& scheduler,
                     HotkeyService& hotkeys, QObject* parent)
    : QObject(parent),
      coordinator_(coordinator),
      hotkeys_(hotkeys),
      trayHost_([this] { return trayInk(); }),
      autostart_(XdgAutostartEntry::defaultFilePath(), QCoreApplication::applicationFilePath()),
      statusItem_(trayHost_, [] { QCoreApplication::quit(); }),
      settings_(defaults, autostart_, *this),
      toasts_(scheduler),
      windowModel_({coordinator, coordinator, coordinator}, toasts_, scheduler),
      clips_(windowModel_),
      updater_(&defaults),
      settingsSheet_({coordinator, coordinator, coordinator, coordinator, coordinator}, settings_, toasts_),
      // Pasting from the window goes to the application used before it: the last other one in front.
      activeWindows_([this](quint32 window) { rememberPreviousWindow(window); }) {
    // Said after the launch task, so the coordinator's own start-up lines do not bury it at once.
    connect(&statusItem_, &StatusItemController::trayMissing, this, &PastiqApp::reportMissingTray,
            Qt::QueuedConnection);
    connect(&coordinator_, &PastiqCoordinator::mainWindowRequested, this,
            [this] { showMainWindow(X11UserTime::current()); });
    statusItem_.setClickAction([this] { toggleMainWindow(); });
    windowModel_.setFolderRevealer([](const QString& path) { return revealInFileManager(path); });
    windowModel_.clipActions()->setDesktop({
        [this](const QUuid& id) {
            if (previousWindow_ == 0) {
                return false;
            }
            // A window closed since, or one that will not take the keyboard: the clip is copied only.
            pasteIntoWindow(*this, coordinator_, previousWindow_, id, this, [this, id] {
                previousWindow_ = 0;
                coordinator_.restoreHistoryItem(id);
                toasts_.show(tr("Copied; no application to paste into"), QStringLiteral("textTertiary"));
            });
            return true;
        },
        [](const QUrl& url) { return QDesktopServices::openUrl(url); },
        [](const QString& suggestedName) {
            // The widget dialog needs the widget application (the headless one shows no window).
            if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
                return QString();
            }
            const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
            return QFileDialog::getSaveFileName(nullptr, tr("Save image as"),
                                                folder + QLatin1Char('/') + suggestedName,
                                                //: Keep "(*.png)": the dialog reads the pattern from it.
                                                tr("PNG image (*.png)"));
        },
    });
    followColorScheme();
}

void PastiqApp::rememberPreviousWindow(quint32 active) {
    if (active == 0) {
        return;
    }
    for (const QWindow* ours : QGuiApplication::allWindows()) {
        if (ours->handle() != nullptr && static_cast<quint32>(ours->winId()) == active) {
            return;
        }
    }
    previousWindow_ = active;
}

PastiqApp::~PastiqApp() {
    prepareForTermination();
}

bool PastiqApp::launch(bool background) {
    // The icon theme's (installed with the program, or a theme's own drawing of it); the logo from
    // the resources where none is.
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.pastiq.Pastiq"),
                                                    QIcon(QStringLiteral(":/pastiq/icons/pastiq.svg"))));
    chooseSceneGraphBackend();
    installDesignSystem(engine_, palette_);
    window_ = loadMainWindow(
        engine_, {&coordinator_, &settings_, &toasts_, &updater_, &windowModel_, &clips_, &settingsSheet_});
    if (!window_) {
        return false;
    }
    connect(window_, &QWindow::visibleChanged, &coordinator_,
            [this](bool visible) { coordinator_.setMainWindowShown(visible); });
    // A closed window gives its graphics memory back; it is built again when the window reopens.
    window_->setPersistentGraphics(false);
    window_->setPersistentSceneGraph(false);
    fitToPointerScreen(*window_);
    keepInsideWorkArea(*window_);
    if (!background || !trayHost_.isAvailable() || !settings_.showInMenuBar()) {
        window_->show();
    }
    // The launch task runs once the event loop turns, after the installers that run now, as the
    // window appears (queued first, so it also comes before what the installers queue).
    QTimer::singleShot(0, this, &PastiqApp::runLaunchTask);
    statusItem_.install(coordinator_);
    spotlight_.install({coordinator_, coordinator_, coordinator_, coordinator_}, engine_, *this);
    return true;
}

void PastiqApp::runLaunchTask() {
    settings_.onMenuBarChange = [controller = QPointer<StatusItemController>(&statusItem_)](bool visible) {
        if (controller) {
            controller->setStatusItemVisible(visible);
        }
    };
    settings_.applyLaunchAtLogin();
    settings_.applyActivationPolicy();
    statusItem_.setStatusItemVisible(settings_.showInMenuBar());
    coordinator_.start();
}

void PastiqApp::reportMissingTray() {
    coordinator_.reportStatus(
        tr("No system tray on this desktop: open Pastiq with its shortcut or by starting it again."));
}

void PastiqApp::prepareForTermination() {
    statusItem_.prepareForTermination();
    coordinator_.prepareForTermination();
}

void PastiqApp::setShownInTaskbar(bool shown) {
    if (window_) {
        windowManagement_.setSkipTaskbar(static_cast<quint32>(window_->winId()), !shown);
    }
}

void PastiqApp::toggleMainWindow() {
    if (window_ && window_->isVisible() && window_->visibility() != QWindow::Minimized) {
        window_->close();
        return;
    }
    showMainWindow(X11UserTime::current());
}

void PastiqApp::showMainWindow(quint32 time) {
    if (!window_) {
        return;
    }
    if (time == 0) {
        time = windowManagement_.serverTime();
    }
    rememberPreviousWindow(activeWindows_.current());
    const auto activate = [this, time] {
        window_->raise();
        windowManagement_.activate(static_cast<quint32>(window_->winId()), time);
    };
    if (!window_->isVisible()) {
        // Closed windows come back unlisted again, or the manager would list them while mapping.
        setShownInTaskbar(settings_.showInDock());
        window_->show();
        // The manager takes the request once the window is mapped: after its first frame.
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = connect(window_, &QQuickWindow::frameSwapped, this, [once, activate] {
            disconnect(*once);
            activate();
        });
        return;
    }
    if (window_->visibility() == QWindow::Minimized) {
        window_->showNormal();
    }
    activate();
}

QColor PastiqApp::trayInk() const {
    // An XEmbed tray says its panel's colour; a StatusNotifierItem host's panel follows the desktop's
    // appearance (not the one chosen for our window).
    if (const auto ink = systemTrayForeground(windowManagement_.connection())) {
        return *ink;
    }
    return paletteColor(QStringLiteral("ink"), desktopColorScheme());
}

ColorScheme PastiqApp::desktopColorScheme() const {
    return desktopScheme_.preference().value_or(gtkTheme_.value_or(ColorScheme::light));
}

void PastiqApp::followColorScheme() {
    // Without a stated preference (XFCE's portal states none), a dark GTK theme is one.
    gtkTheme_ = gtkThemeColorScheme(windowManagement_.connection());
    const auto apply = [this] {
        palette_.setScheme(coordinator_.effectiveColorScheme().value_or(desktopColorScheme()));
        statusItem_.refreshPicture();
    };
    connect(&coordinator_, &PastiqCoordinator::effectiveColorSchemeChanged, this, apply);
    connect(&desktopScheme_, &PortalColorScheme::preferenceChanged, this, apply);
    apply();
}

void PastiqApp::keepOutOfTaskbar(QWindow& panel) {
    windowManagement_.setSkipTaskbar(static_cast<quint32>(panel.winId()), true);
}

void PastiqApp::activate(QWindow& panel, quint32 time) {
    windowManagement_.activate(static_cast<quint32>(panel.winId()),
                               time != 0 ? time : windowManagement_.serverTime());
}

quint32 PastiqApp::userTime() {
    return X11UserTime::current();
}

quint32 PastiqApp::activeWindow() {
    return windowManagement_.activeWindow();
}

void PastiqApp::activateWindow(quint32 window) {
    windowManagement_.activate(window, windowManagement_.serverTime());
}

bool PastiqApp::compositing() {
    return windowManagement_.compositorRunning();
}

bool PastiqApp::holdKeyboard(quint32 time) {
    return hotkeys_.holdKeyboard(time);
}

QList<TypedKey> PastiqApp::releaseKeyboard() {
    return hotkeys_.releaseKeyboard();
}

}  // namespace pastiq
