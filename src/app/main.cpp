// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCommandLineParser>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "app/ControlClient.h"
#include "app/ControlService.h"
#include "app/ExitSafeguard.h"
#include "app/PastiqApp.h"
#include "app/TerminationSignals.h"
#include "app/Translations.h"
#include "coordinator/PastiqCoordinator.h"
#include "coordinator/SettingsTable.h"
#include "peers/DeviceIdentity.h"
#include "platform/DefaultsStore.h"
#include "platform/linux/LargeAllocations.h"
#include "platform/linux/LinuxSystemServices.h"
#include "platform/linux/QtClipboardPasteboard.h"
#include "platform/linux/QtScheduling.h"
#include "platform/linux/WakeNotifications.h"
#include "platform/linux/WaylandClipboard.h"
#include "platform/linux/X11StartupNotification.h"
#include "platform/linux/XdgPaths.h"
#include "platform/net/AvahiServiceDiscovery.h"
#include "platform/net/TlsPeerTransport.h"
#include "storage/HistoryStore.h"

using namespace pastiq;

namespace {

bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Read straight from argv because the answer picks the application class, and the parser in main
// runs only once that object exists.
bool wantsHeadless(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            return true;
        }
    }
    return false;
}

struct Options {
    QCommandLineOption headless{QStringLiteral("headless"),
                                QCoreApplication::translate("Startup", "Run without any window.")};
    QCommandLineOption verbose{QStringLiteral("verbose"),
                               QCoreApplication::translate("Startup", "Print every status line.")};
    QCommandLineOption background{
        QStringLiteral("background"),
        QCoreApplication::translate("Startup", "Start in the tray, the window closed (as at login).")};
    QCommandLineOption port{
        QStringLiteral("port"),
        QCoreApplication::translate("Startup",
                                    "Accept connections from other computers on this TCP port "
                                    "(default: any free port, announced by DNS-SD)."),
        //: The value of --port, shown as <number>.
        QCoreApplication::translate("Startup", "number")};
    QCommandLineOption help =
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                           QCoreApplication::translate("Startup", "Show this help and exit."));
    QCommandLineOption version =
        QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                           QCoreApplication::translate("Startup", "Show the version and exit."));

    explicit Options(QCommandLineParser& parser) {
        // The commands' usage lines after it stay as typed: they are the words pastiq reads.
        parser.setApplicationDescription(
            QCoreApplication::translate("Startup",
                                        "Clipboard history and peer-to-peer clipboard sync.\n\n"
                                        "Started without a command, Pastiq runs (or brings the running one's "
                                        "window forward).\nA command talks to the running Pastiq:\n\n") +
            QString::fromLatin1(controlUsage()));
        parser.addOptions({headless, background, verbose, port, help, version});
    }
};

QStringList argumentList(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

// Whether the command line is --help or --version, a wrong option or word: answered at once.
bool answeredAtOnce(int argc, char** argv) {
    QCommandLineParser parser;
    const Options options(parser);
    return !parser.parse(argumentList(argc, argv)) || parser.isSet(options.help) ||
           parser.isSet(options.version) || !parser.positionalArguments().isEmpty();
}

// --help and --version, a wrong option or word: answered before anything needs a display.
// Returns the exit code when the command line is answered here.
std::optional<int> answerCommandLine(int argc, char** argv) {
    // Decided without an application object: one made and dropped here would take Qt's D-Bus (and
    // with it the accessibility bridge) down with it. One that answers ends the program, so it has
    // one, for the person's language.
    if (!answeredAtOnce(argc, argv)) {
        return std::nullopt;
    }
    QCoreApplication answering(argc, argv);
    installTranslations();
    const QStringList arguments = argumentList(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pastiq"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PASTIQ_VERSION));
    QCommandLineParser parser;
    const Options options(parser);
    const bool parsed = parser.parse(arguments);
    if (parsed && parser.isSet(options.help)) {
        QTextStream(stdout) << parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                         QStringLiteral("pastiq"));
        return 0;
    }
    if (parsed && parser.isSet(options.version)) {
        QTextStream(stdout) << "pastiq " << PASTIQ_VERSION << Qt::endl;
        return 0;
    }
    QString error = parsed ? QString() : parser.errorText();
    if (parsed && !parser.positionalArguments().isEmpty()) {
        error = QCoreApplication::translate("Startup", "unknown command \"%1\"")
                    .arg(parser.positionalArguments().front());
    }
    if (!error.isEmpty()) {
        QTextStream(stderr) << "pastiq: " << error << "\n" << controlUsage() << "       pastiq --help\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    returnLargeAllocationsWhenFreed();  // big clips gone, their memory goes back too
    // Before the application object, which takes it out of the environment.
    const QByteArray startupId = X11StartupNotification::launchId();
    QStringList words;
    for (int i = 1; i < argc; ++i) {
        words.append(QString::fromLocal8Bit(argv[i]));
    }
    if (const auto command = controlCommandLine(words)) {
        QCoreApplication client(argc, argv);
        installTranslations();
        const int status = runControlCommand(*command, startupId);
        // Started from the menu entry's actions: the launcher's busy feedback ends here.
        X11StartupNotification::complete(startupId);
        return status;
    }
    if (const auto answered = answerCommandLine(argc, argv)) {
        return *answered;
    }
    if (!hasDisplay()) {
        QTextStream(stderr) << "pastiq: "
                            << QCoreApplication::translate(
                                   "Startup",
                                   "no display (neither DISPLAY nor WAYLAND_DISPLAY is set); the "
                                   "clipboard lives in a graphical session.")
                            << '\n';
        return 1;
    }
    // The window application needs Qt Widgets for its tray icon; the headless one only the clipboard.
    const bool headlessMode = wantsHeadless(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
            qputenv("QT_QPA_PLATFORM", "xcb");  // windows and the X11 clipboard, also under XWayland
        } else if (headlessMode) {
            qputenv("QT_QPA_PLATFORM", "offscreen");  // Wayland alone: the clipboard is our own client
        } else {
            QTextStream(stderr) << "pastiq: "
                                << QCoreApplication::translate(
                                       "Startup",
                                       "the window needs X11 or XWayland (DISPLAY is not set); "
                                       "pastiq --headless keeps the clipboard on Wayland "
                                       "alone.")
                                << '\n';
            return 1;
        }
    }
    std::unique_ptr<QGuiApplication> application = headlessMode
                                                       ? std::make_unique<QGuiApplication>(argc, argv)
                                                       : std::make_unique<QApplication>(argc, argv);
    QGuiApplication& app = *application;
    installTranslations();
    QGuiApplication::setApplicationName(QStringLiteral("pastiq"));
    QGuiApplication::setApplicationVersion(QStringLiteral(PASTIQ_VERSION));
    // Lets docks and the tray match our windows to the installed menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.pastiq.Pastiq"));
    QGuiApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    const Options options(parser);
    const QCommandLineOption& verbose = options.verbose;
    const QCommandLineOption& port = options.port;
    parser.process(app);
    bool portValid = true;
    const uint portNumber = parser.isSet(port) ? parser.value(port).toUInt(&portValid) : 0;
    if (!portValid || portNumber > 65535) {
        QTextStream(stderr) << "pastiq: "
                            << QCoreApplication::translate(
                                   "Startup", "--port needs a number from 0 to 65535, not \"%1\".")
                                   .arg(parser.value(port))
                            << '\n';
        return 2;
    }

    // One Pastiq per user: the session bus name is ours, or another Pastiq already holds it.
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString serviceName = QString::fromLatin1(kControlServiceName);
    if (bus.isConnected() && !bus.registerService(serviceName)) {
        if (bus.interface()->isServiceRegistered(serviceName)) {
            QTextStream(stderr) << "pastiq: "
                                << QCoreApplication::translate(
                                       "Startup", "Pastiq is already running; `pastiq status` talks to it.")
                                << '\n';
            if (!headlessMode) {
                // Started again by the user: the running one brings its window forward instead.
                QDBusInterface running(serviceName, QString::fromLatin1(kControlObjectPath),
                                       QString::fromLatin1(kControlInterface), bus);
                running.call(QStringLiteral("ShowMainWindow"), X11StartupNotification::launchTime(startupId));
            }
            // No window of ours will end the launcher's busy feedback.
            X11StartupNotification::complete(startupId);
            return 0;
        }
        QTextStream(stderr) << "pastiq: "
                            << QCoreApplication::translate("Startup", "cannot take the bus name %1: %2")
                                   .arg(serviceName, bus.lastError().message())
                            << Qt::endl;
    } else if (!bus.isConnected()) {
        QTextStream(stderr) << "pastiq: "
                            << QCoreApplication::translate(
                                   "Startup",
                                   "no D-Bus session bus: `pastiq <command>` cannot reach this Pastiq.")
                            << '\n';
    }

    SystemClock clock;
    QtScheduler scheduler(&app);
    ThreadPoolExecutor executor(&app);
    LinuxSystemServices system;
    // A Wayland compositor that offers data control gives us every copy, focused or not; elsewhere
    // (X11, and GNOME, which bridges Wayland copies to XWayland) the X11 clipboard does.
    std::unique_ptr<WaylandClipboard> wayland = WaylandClipboard::open();
    std::unique_ptr<QtClipboardPasteboard> x11;
    if (!wayland) {
        x11 = std::make_unique<QtClipboardPasteboard>(QGuiApplication::clipboard());
    }
    Pasteboard& pasteboard = wayland ? static_cast<Pasteboard&>(*wayland) : *x11;
    const QString clipboardKind =
        wayland ? QCoreApplication::translate("Startup", "Clipboard: Wayland data control")
                : QCoreApplication::translate("Startup", "Clipboard: X11");
    if (parser.isSet(verbose)) {
        QTextStream(stderr) << clipboardKind << Qt::endl;
    }
    DefaultsStore defaults(XdgPaths::configFolder() + QStringLiteral("/defaults.json"));
    QString identityError;
    // --port first, else the port fixed in the settings, else any.
    quint16 listenPort = static_cast<quint16>(portNumber);
    if (const std::optional<qint64> fixed = defaults.integerObject(settings::listenPort.name());
        !parser.isSet(port) && fixed && *fixed > 0 && settings::listenPort.accepts(*fixed)) {
        listenPort = static_cast<quint16>(*fixed);
    }
    TlsTransportOptions transportOptions{loadOrCreateDeviceID(defaults),
                                         TlsIdentity::loadOrCreate(XdgPaths::configFolder(), &identityError),
                                         QHostAddress::Any, listenPort};
    if (!identityError.isEmpty()) {
        QTextStream(stderr) << "pastiq: " << identityError << Qt::endl;
    }
    const QString listenPortKey = QStringLiteral("listen-port");
    const std::optional<qint64> lastPort = defaults.integerObject(listenPortKey);
    if (lastPort && *lastPort > 0 && *lastPort <= 65535) {
        transportOptions.preferredPort = static_cast<quint16>(*lastPort);
    }
    AvahiServiceDiscovery discovery;
    TlsPeerTransport transport(std::move(transportOptions), discovery, clock, scheduler);
    if (transport.serverPort() == 0) {
        QTextStream(stderr) << "pastiq: " << transport.listenError() << Qt::endl;
    } else if (listenPort == 0 && lastPort != transport.serverPort()) {
        defaults.setInteger(listenPortKey, transport.serverPort());
    }

    PastiqCoordinator coordinator(
        {pasteboard, defaults, clock, scheduler, executor, system, transport,
         std::make_shared<HistoryStore>(XdgPaths::applicationSupportFolder(), XdgPaths::temporaryFolder()),
         XdgPaths::temporaryFolder(), XdgPaths::homeFolder()});
    if (parser.isSet(verbose)) {
        QObject::connect(&coordinator, &PastiqCoordinator::statusTextChanged,
                         [&coordinator] { QTextStream(stderr) << coordinator.statusText() << Qt::endl; });
        // Never what was copied: only how many clips there are, and the kind and origin of the first.
        QObject::connect(&coordinator, &PastiqCoordinator::clipboardHistoryChanged, [&coordinator] {
            const auto& history = coordinator.clipboardHistory();
            QTextStream line(stderr);
            line << "history: " << history.size() << " items";
            if (!history.isEmpty()) {
                line << "; first: " << QString::fromLatin1(rawValue(history.front().payload.kind)) << ", "
                     << history.front().source;
            }
            line << Qt::endl;
        });
    }

    ControlService control(coordinator);
    // Which clipboard: said on Wayland, where it matters (X11 is what every other setup has).
    control.setStatusNotes([&transport, &wayland, clipboardKind, listenPort] {
        QStringList notes;
        if (wayland) {
            notes.append(wayland->isConnected()
                             ? clipboardKind
                             : QCoreApplication::translate("Startup",
                                                           "%1 (the compositor went away; connecting again)")
                                   .arg(clipboardKind));
        }
        if (const QString turnedAway = transport.admissionSummary(); !turnedAway.isEmpty()) {
            notes.append(turnedAway);
        }
        // A port fixed for a firewall rule or another computer's "add by address": said where it is.
        if (const quint16 listening = transport.serverPort(); listening != 0 && listenPort != 0) {
            notes.append(QCoreApplication::translate("Startup", "Listening on TCP port %1.").arg(listening));
        }
        return notes;
    });
    if (bus.isConnected()) {
        bus.registerObject(QString::fromLatin1(kControlObjectPath), &control,
                           QDBusConnection::ExportAllSlots);
    }

    WakeNotifications wake;
    QObject::connect(&wake, &WakeNotifications::didWake, &coordinator, &PastiqCoordinator::workspaceDidWake);
    QObject::connect(&wake, &WakeNotifications::screensDidWake, &coordinator,
                     &PastiqCoordinator::workspaceScreensDidWake);

    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &app,
                     [] { QCoreApplication::quit(); });

    std::unique_ptr<PastiqApp> shell;
    if (headlessMode) {
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &coordinator,
                         [&coordinator] { coordinator.prepareForTermination(); });
        coordinator.start();
    } else {
        shell = std::make_unique<PastiqApp>(coordinator, defaults, scheduler, system.hotkeyService());
        QObject::connect(&app, &QCoreApplication::aboutToQuit, shell.get(),
                         [&shell] { shell->prepareForTermination(); });
        control.setAppSettings(&shell->settings());
        if (!shell->launch(parser.isSet(options.background))) {
            QTextStream(stderr) << "pastiq: "
                                << QCoreApplication::translate(
                                       "Startup",
                                       "the main window could not be made (are the QML packages installed?).")
                                << '\n';
            return 1;
        }
        if (parser.isSet(verbose)) {
            // For people timing the start-up (bench/window_app.sh).
            auto once = std::make_shared<QMetaObject::Connection>();
            *once = QObject::connect(shell->window(), &QQuickWindow::frameSwapped, shell.get(), [once] {
                QObject::disconnect(*once);
                QTextStream(stderr) << "first frame" << Qt::endl;
            });
        }
    }
    // Qt ends the process with exit() when the display connection breaks (at the end of the session):
    // the history is saved then too. Made last, so it is gone before anything it uses.
    const ExitSafeguard saveAtAbruptExit([&coordinator, &defaults] {
        if (!coordinator.isPreparingForTermination()) {
            coordinator.saveHistoryForQuit();
        }
        defaults.flush();
    });
    // From here settings are written off the main thread, a turn of the event loop's changes at a
    // time; what start-up wrote (this computer's id among it) is on disk already.
    defaults.deferWrites(scheduler, executor);
    return QGuiApplication::exec();
}
