#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "app/TerminationSignals.h"
#include "coordinator/PastiqCoordinator.h"
#include "platform/DefaultsStore.h"
#include "platform/fake/InMemoryNetwork.h"
#include "platform/linux/LinuxSystemServices.h"
#include "platform/linux/QtClipboardPasteboard.h"
#include "platform/linux/QtScheduling.h"
#include "platform/linux/XdgPaths.h"

using namespace pastiq;

namespace {

bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
    if (!hasDisplay()) {
        std::fputs(
            "pastiq: no X11 display (DISPLAY is not set); the clipboard lives in a graphical session.\n",
            stderr);
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb");  // the X11 clipboard, also under XWayland
    }
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("pastiq"));
    QGuiApplication::setApplicationVersion(QStringLiteral(PASTIQ_VERSION));
    QGuiApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Clipboard history and peer-to-peer clipboard sync."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption headless(QStringLiteral("headless"), QStringLiteral("Run without any window."));
    const QCommandLineOption verbose(QStringLiteral("verbose"), QStringLiteral("Print every status line."));
    parser.addOption(headless);
    parser.addOption(verbose);
    parser.process(app);

    SystemClock clock;
    QtScheduler scheduler(&app);
    ThreadPoolExecutor executor(&app);
    LinuxSystemServices system;
    QtClipboardPasteboard pasteboard(QGuiApplication::clipboard());
    DefaultsStore defaults(XdgPaths::configFolder() + QStringLiteral("/defaults.json"));
    // Until the network transport exists this computer is alone on its network.
    InMemoryNetwork network(scheduler);
    std::unique_ptr<PeerTransport> transport = network.makeTransport(QString());

    PastiqCoordinator coordinator({pasteboard, defaults, clock, scheduler, executor, system, *transport,
                                   XdgPaths::applicationSupportFolder(), XdgPaths::temporaryFolder(),
                                   XdgPaths::homeFolder()});
    if (parser.isSet(verbose)) {
        QObject::connect(&coordinator, &PastiqCoordinator::statusTextChanged,
                         [&coordinator] { QTextStream(stderr) << coordinator.statusText() << Qt::endl; });
        QObject::connect(&coordinator, &PastiqCoordinator::clipboardHistoryChanged, [&coordinator] {
            const auto& history = coordinator.clipboardHistory();
            QTextStream(stderr) << "history: " << history.size() << " items; newest: "
                                << (history.isEmpty() ? QString()
                                                      : history.front().payload.text.value_or(QString()))
                                << Qt::endl;
        });
    }

    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &app,
                     [] { QCoreApplication::quit(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &coordinator,
                     [&coordinator] { coordinator.prepareForTermination(); });

    coordinator.start();
    return QGuiApplication::exec();
}
