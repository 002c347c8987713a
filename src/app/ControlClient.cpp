// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ControlClient.h"

#include <fcntl.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QTextStream>
#include <QThread>
#include <optional>

#include "app/ControlService.h"
#include "app/HistoryListJson.h"
#include "model/JsonWriter.h"
#include "model/PeerModels.h"
#include "peers/DeviceTrustStore.h"
#include "platform/DefaultsStore.h"
#include "platform/PrivateFile.h"
#include "platform/linux/X11StartupNotification.h"
#include "platform/linux/XdgPaths.h"
#include "storage/HistoryExport.h"
#include "storage/HistoryStore.h"

namespace pastiq {
namespace {

const QStringList kCommands = {QStringLiteral("status"),         QStringLiteral("devices"),
                               QStringLiteral("trust"),          QStringLiteral("auto-sync"),
                               QStringLiteral("unpair"),         QStringLiteral("block"),
                               QStringLiteral("unblock"),        QStringLiteral("history"),
                               QStringLiteral("restore"),        QStringLiteral("pin"),
                               QStringLiteral("delete"),         QStringLiteral("send"),
                               QStringLiteral("export"),         QStringLiteral("import"),
                               QStringLiteral("reset-settings"), QStringLiteral("quit"),
                               QStringLiteral("quick-search"),   QStringLiteral("open"),
                               QStringLiteral("send-clipboard"), QStringLiteral("paste-last"),
                               QStringLiteral("pair"),           QStringLiteral("reject"),
                               QStringLiteral("rename"),         QStringLiteral("shortcuts"),
                               QStringLiteral("add-computer")};

// The commands that do what the four system-wide shortcuts do, for desktops whose shortcuts can
// only run programs; by the shortcut they stand for.
const QMap<QString, QString> kShortcutCommands = {
    {QStringLiteral("quick-search"), QStringLiteral("spotlight")},
    {QStringLiteral("open"), QStringLiteral("open")},
    {QStringLiteral("send-clipboard"), QStringLiteral("copySync")},
    {QStringLiteral("paste-last"), QStringLiteral("pasteLast")},
};

// Of those, the ones that start Pastiq when it is not running, as a user reaching for its window or
// search would expect. Pasting or sending right after a start would act on a window that has just
// taken the keyboard, or before any computer is connected.
const QStringList kStartingCommands = {QStringLiteral("quick-search"), QStringLiteral("open")};

// Export and import move the whole history: far longer than an ordinary call may take.
constexpr int kTransferTimeoutMilliseconds = 60 * 60 * 1000;

const char kUsage[] =
    "usage: pastiq status\n"
    "       pastiq devices [--json]\n"
    "       pastiq pair|trust|reject NAME-OR-ID\n"
    "       pastiq add-computer HOST[:PORT]\n"
    "       pastiq unpair|block|unblock NAME-OR-ID\n"
    "       pastiq rename NAME-OR-ID [LABEL]\n"
    "       pastiq auto-sync NAME-OR-ID on|off\n"
    "       pastiq history [--json] [--limit N] [--offset K] [--search TEXT] [--kind KIND]\n"
    "       pastiq shortcuts [--json]\n"
    "       pastiq restore|pin|delete ITEM-ID\n"
    "       pastiq send --to NAME-OR-ID [--item ITEM-ID]\n"
    "       pastiq export [FILE]\n"
    "       pastiq import FILE\n"
    "       pastiq reset-settings [--yes]\n"
    "       pastiq quit\n"
    "       pastiq quick-search|open|send-clipboard|paste-last\n";

struct HistoryPageArguments {
    bool json = false;
    uint limit = 0;
    uint offset = 0;
    QString search;
    QString kind;
};

// `history`'s options: --json, --limit N, --offset K, --search TEXT, --kind KIND, each at most once.
// The first word that is not one of them (or lacks its value) is the error.
std::optional<HistoryPageArguments> historyPageArguments(const QStringList& words, QString* error) {
    HistoryPageArguments page;
    QSet<QString> seen;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        const auto fail = [error](const QString& why) -> std::optional<HistoryPageArguments> {
            *error = why;
            return std::nullopt;
        };
        if (seen.contains(word)) {
            return fail(QCoreApplication::translate("ControlClient", "%1 is given twice").arg(word));
        }
        seen.insert(word);
        if (word == QStringLiteral("--json")) {
            page.json = true;
            continue;
        }
        const bool takesValue = word == QStringLiteral("--limit") || word == QStringLiteral("--offset") ||
                                word == QStringLiteral("--search") || word == QStringLiteral("--kind");
        if (!takesValue) {
            return fail(QCoreApplication::translate("ControlClient", "unknown option \"%1\"").arg(word));
        }
        if (i + 1 >= words.size()) {
            return fail(QCoreApplication::translate("ControlClient", "%1 needs a value").arg(word));
        }
        const QString value = words[++i];
        if (word == QStringLiteral("--search")) {
            page.search = value;
        } else if (word == QStringLiteral("--kind")) {
            page.kind = value;
        } else {
            bool ok = false;
            const uint number = value.toUInt(&ok);
            if (!ok) {
                return fail(
                    QCoreApplication::translate("ControlClient", "%1 needs a whole number, not \"%2\"")
                        .arg(word, value));
            }
            (word == QStringLiteral("--limit") ? page.limit : page.offset) = number;
        }
    }
    return page;
}

int usage() {
    QTextStream(stderr) << kUsage;
    return 2;
}

// The usage lines of one command ("pastiq pair|trust|reject NAME-OR-ID" for pair), as the words
// after the command: empty for a word that is no command.
QList<QStringList> commandForms(const QString& command) {
    QList<QStringList> forms;
    for (const QString& line : QString::fromLatin1(kUsage).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.value(0) == QStringLiteral("usage:")) {
            words.removeFirst();
        }
        if (words.size() >= 2 && words[1].split(QLatin1Char('|')).contains(command)) {
            forms.append(words.mid(2));
        }
    }
    return forms;
}

QString commandUsage(const QString& command) {
    QString text;
    for (const QStringList& form : commandForms(command)) {
        text += (QStringLiteral("usage: pastiq ") + command + QLatin1Char(' ') + form.join(QLatin1Char(' ')))
                    .trimmed() +
                QLatin1Char('\n');
    }
    return text;
}

// What is wrong with the words after a command, by its usage: the first word it needs and lacks, a
// word where another was wanted, or one too many.
QString whatIsWrong(const QStringList& form, const QStringList& words) {
    QStringList required;
    int optional = 0;  // inside "[--item ITEM-ID]"
    for (const QString& token : form) {
        optional += token.startsWith(QLatin1Char('[')) ? 1 : 0;
        if (optional == 0) {
            required.append(token);
        }
        optional -= token.endsWith(QLatin1Char(']')) ? 1 : 0;
    }
    for (qsizetype i = 0; i < required.size(); ++i) {
        const QString& token = required[i];
        if (i >= words.size()) {
            //: A word of the command's usage: "missing NAME-OR-ID".
            return QCoreApplication::translate("ControlClient", "missing %1").arg(token);
        }
        const bool literal = token != token.toUpper();  // "on|off", "--to"; not NAME-OR-ID
        if (literal && !token.split(QLatin1Char('|')).contains(words[i])) {
            return QCoreApplication::translate("ControlClient", "%1 expected, not \"%2\"")
                .arg(token, words[i]);
        }
    }
    // After what it needs, only an option may follow.
    if (words.size() > form.size()) {
        return QCoreApplication::translate("ControlClient", "unexpected \"%1\"").arg(words[form.size()]);
    }
    if (words.size() > required.size() && !words[required.size()].startsWith(QLatin1Char('-'))) {
        return QCoreApplication::translate("ControlClient", "unexpected \"%1\"").arg(words[required.size()]);
    }
    return QCoreApplication::translate("ControlClient", "\"%1\" does not fit")
        .arg(words.join(QLatin1Char(' ')));
}

// A known command with the wrong words: says what is wrong, then the command's own usage.
int wrongArguments(const QString& command, const QStringList& words) {
    const QList<QStringList> forms = commandForms(command);
    if (forms.isEmpty()) {
        return usage();
    }
    QTextStream(stderr) << "pastiq " << command << ": " << whatIsWrong(forms.front(), words) << '\n'
                        << commandUsage(command);
    return 2;
}

// Plain text for people: one line per device or clip.
// The computers this one is paired with or blocks, as the settings file keeps them: what `devices`
// can say while Pastiq is not running (none is connected then, or known to be nearby).
QString storedDevicesJson() {
    const DefaultsStore defaults(XdgPaths::configFolder() + QStringLiteral("/defaults.json"));
    const DeviceTrustStore trust = DeviceTrustStore::load(defaults);
    QStringList ids = QStringList(trust.trustedDeviceIDs.cbegin(), trust.trustedDeviceIDs.cend()) +
                      QStringList(trust.blockedDeviceIDs.cbegin(), trust.blockedDeviceIDs.cend());
    ids.sort();
    ids.removeDuplicates();
    QByteArray out;
    json::JsonWriter writer(out);
    writer.beginArray();
    for (const QString& id : std::as_const(ids)) {
        const bool blocked = trust.blockedDeviceIDs.contains(id);
        const PeerTrustState state = blocked ? PeerTrustState::blocked : PeerTrustState::trusted;
        writer.beginObject();
        writer.field("id", id);
        writer.field("name", trust.labels.value(id, id));
        writer.field("trust", fromUtf8View(rawValue(state)));
        writer.field("state", blocked ? QStringLiteral("blocked") : QStringLiteral("away"));
        writer.field("discovered", false);
        writer.field("connected", false);
        writer.field("autoSync", !blocked && !trust.autoSyncDisabledDeviceIDs.contains(id));
        writer.field("claimants", qint64{0});
        writer.field("certificateChanged", false);
        writer.endObject();
    }
    writer.endArray();
    return QString::fromUtf8(out);
}

void printDevices(QTextStream& out, const QJsonArray& devices) {
    if (devices.isEmpty()) {
        out << QCoreApplication::translate("ControlClient", "No nearby computers.") << '\n';
    }
    for (const QJsonValue& value : devices) {
        const QJsonObject d = value.toObject();
        out << d["name"].toString() << "  " << d["id"].toString() << "  " << d["state"].toString() << "  "
            << (d["connected"].toBool()    ? QCoreApplication::translate("ControlClient", "connected")
                : d["discovered"].toBool() ? QCoreApplication::translate("ControlClient", "nearby")
                                           : QCoreApplication::translate("ControlClient", "away"))
            << "  "
            << (d["autoSync"].toBool() ? QCoreApplication::translate("ControlClient", "auto-sync on")
                                       : QCoreApplication::translate("ControlClient", "auto-sync off"));
        if (d.contains("address")) {
            out << "  " << QCoreApplication::translate("ControlClient", "at %1").arg(d["address"].toString());
        }
        if (const int claimants = d["claimants"].toInt(); claimants > 1) {
            out << "  "
                << QCoreApplication::translate("ControlClient", "%n computers claim this id", nullptr,
                                               claimants);
        } else if (d.contains("code")) {
            out << "  " << QCoreApplication::translate("ControlClient", "code %1").arg(d["code"].toString());
            if (d["certificateChanged"].toBool()) {
                out << ' ' << QCoreApplication::translate("ControlClient", "(new certificate)");
            }
        }
        out << '\n';
    }
}

void printShortcuts(QTextStream& out, const QJsonArray& shortcuts) {
    for (const QJsonValue& value : shortcuts) {
        const QJsonObject s = value.toObject();
        out << s["id"].toString() << "  " << s["chord"].toString() << "  "
            << (s["active"].toBool()
                    ? QCoreApplication::translate("ControlClient", "active")
                    : QCoreApplication::translate("ControlClient", "taken by another program"))
            << '\n';
    }
}

void printHistory(QTextStream& out, const QJsonArray& items) {
    if (items.isEmpty()) {
        out << QCoreApplication::translate("ControlClient", "The history is empty.") << '\n';
    }
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        out << item["id"].toString() << "  " << item["kind"].toString() << "  " << item["date"].toString()
            << "  " << item["sender"].toString()
            << (item["pinned"].toBool()
                    ? QStringLiteral("  ") + QCoreApplication::translate("ControlClient", "pinned")
                    : QString())
            << "\n    " << item["title"].toString().simplified().left(100) << '\n';
        for (const QJsonValue& receipt : item["receipts"].toArray()) {
            out << "    -> " << receipt["name"].toString() << ": " << receipt["state"].toString() << '\n';
        }
    }
}

// Starts Pastiq through its D-Bus service file and waits until it answers (its name is taken a
// moment before its commands are); the reason when it does not.
QString startPastiq(QDBusConnection& bus) {
    const QString service = QString::fromLatin1(kControlServiceName);
    const QDBusReply<void> started = bus.interface()->startService(service);
    if (!started.isValid()) {
        //: Why the bus could not start Pastiq.
        return QCoreApplication::translate("ControlClient", "%1 (its reason is in the session's log)")
            .arg(started.error().message());
    }
    QDBusMessage status =
        QDBusMessage::createMethodCall(service, QString::fromLatin1(kControlObjectPath),
                                       QString::fromLatin1(kControlInterface), QStringLiteral("Status"));
    status.setAutoStartService(false);  // one start: a Pastiq that ended is not started again
    QDBusMessage reply;
    for (int attempt = 0; attempt < 100; ++attempt) {
        reply = bus.call(status, QDBus::Block, 1000);
        if (reply.type() == QDBusMessage::ReplyMessage) {
            return {};
        }
        if (reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown") ||
            reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner")) {
            return QCoreApplication::translate("ControlClient",
                                               "it ended as it started (its reason is in the session's log)");
        }
        QThread::msleep(100);
    }
    return reply.errorMessage();
}

}  // namespace

const char* controlUsage() {
    return kUsage;
}

bool isControlCommand(const QString& word) {
    return kCommands.contains(word);
}

std::optional<QStringList> controlCommandLine(const QStringList& words) {
    // The program's own options may come before a command too: --verbose means nothing more for a
    // command and is dropped; the ones for starting Pastiq (--port N, --headless, --background) go
    // after the command, whose words then name them as out of place.
    static const QStringList leading = {QStringLiteral("--json"),     QStringLiteral("--help"),
                                        QStringLiteral("-h"),         QStringLiteral("--verbose"),
                                        QStringLiteral("--headless"), QStringLiteral("--background")};
    qsizetype at = 0;
    while (at < words.size()) {
        const QString& word = words.at(at);
        if (word == QLatin1String("--port") && at + 1 < words.size()) {
            at += 2;
        } else if (leading.contains(word) || word.startsWith(QLatin1String("--port="))) {
            ++at;
        } else {
            break;
        }
    }
    if (at >= words.size() || !isControlCommand(words.at(at))) {
        return std::nullopt;
    }
    QStringList leadingWords = words.mid(0, at);
    leadingWords.removeAll(
        QStringLiteral("--verbose"));  // only there: after the command it may be a word of its own
    QStringList line{words.at(at)};
    line.append(leadingWords);
    line.append(words.mid(at + 1));
    // Asked for help anywhere before the command: the command's help, whatever follows.
    if (leadingWords.contains(QStringLiteral("--help")) || leadingWords.contains(QStringLiteral("-h"))) {
        return QStringList{line.front(), QStringLiteral("--help")};
    }
    return line;
}

int runControlCommand(const QStringList& arguments, const QByteArray& startupId) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString command = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    const bool json = rest.contains(QStringLiteral("--json"));
    // Only as a word of its own: "-h" may be a label or a search.
    if (rest == QStringList{QStringLiteral("--help")} || rest == QStringList{QStringLiteral("-h")}) {
        out << commandUsage(command);
        return 0;
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString service = QString::fromLatin1(kControlServiceName);
    // The running Pastiq, reached once the command's words are known to be right (a wrong command
    // line gets the usage whether Pastiq runs or not). 0 when it answers, else the exit status.
    std::optional<QDBusInterface> pastiq;
    const auto reach = [&]() -> int {
        if (!bus.isConnected() || !bus.interface()->isServiceRegistered(service)) {
            if (!bus.isConnected() || !kStartingCommands.contains(command)) {
                err << QCoreApplication::translate("ControlClient", "Pastiq is not running.") << '\n';
                return 1;
            }
            if (const QString error = startPastiq(bus); !error.isEmpty()) {
                err << QCoreApplication::translate("ControlClient",
                                                   "Pastiq is not running and could not be started: %1")
                           .arg(error)
                    << '\n';
                return 1;
            }
        }
        // Known before the interface reads the service's description, which passes files for export
        // and import: otherwise those methods are left out with a warning on every command.
        qRegisterMetaType<QDBusUnixFileDescriptor>();
        pastiq.emplace(service, QString::fromLatin1(kControlObjectPath),
                       QString::fromLatin1(kControlInterface), bus);
        return 0;
    };
    const auto running = [&] { return bus.isConnected() && bus.interface()->isServiceRegistered(service); };
    // The history as the store holds it, when all of it can be read; Pastiq itself keeps a damaged
    // one aside (and brings in an earlier version's file) when it starts.
    // The store on this computer's disk, read and never written here.
    HistoryStore store(XdgPaths::applicationSupportFolder(), XdgPaths::temporaryFolder());
    const auto storedHistory = [&err, &store]() -> std::optional<QList<ClipboardHistoryItem>> {
        bool readable = false;
        auto items = store.storedItems(&readable);
        if (!readable) {
            err << QCoreApplication::translate(
                       "ControlClient",
                       "The history cannot be read as it is on the disk; start Pastiq, "
                       "which keeps what it cannot read aside.")
                << '\n';
            return std::nullopt;
        }
        return items.value_or(QList<ClipboardHistoryItem>());
    };
    const auto answer = [&](const QDBusMessage& reply, const std::function<void(const QString&)>& print) {
        if (reply.type() == QDBusMessage::ErrorMessage) {
            err << reply.errorMessage() << '\n';
            return 1;
        }
        print(reply.arguments().value(0).toString());
        return 0;
    };
    const auto printLine = [&out](const QString& text) { out << text << '\n'; };

    if (command == QStringLiteral("status") && rest.isEmpty()) {
        if (const int status = reach()) {
            return status;
        }
        return answer(pastiq->call(QStringLiteral("Status")), printLine);
    }
    const auto printList = [&](void (*print)(QTextStream&, const QJsonArray&), bool asJson) {
        return [&out, asJson, print](const QString& text) {
            if (asJson) {
                out << text << '\n';
                return;
            }
            print(out, QJsonDocument::fromJson(text.toUtf8()).array());
        };
    };
    if (command == QStringLiteral("history")) {
        QString why;
        const std::optional<HistoryPageArguments> page = historyPageArguments(rest, &why);
        if (!page) {
            err << "pastiq history: " << why << '\n' << commandUsage(command);
            return 2;
        }
        if (!running()) {
            // Read from the store itself, changing nothing there: a script need not start Pastiq.
            const std::optional<HistoryQuery> query =
                historyQuery(page->limit, page->offset, page->search, page->kind, &why);
            if (!query) {
                err << why << '\n';
                return 1;
            }
            const auto items = storedHistory();
            if (!items) {
                return 1;
            }
            printList(&printHistory, page->json)(historyListJson(queryHistory(*items, *query)));
            return 0;
        }
        if (const int status = reach()) {
            return status;
        }
        return answer(
            pastiq->call(QStringLiteral("HistoryPage"), page->limit, page->offset, page->search, page->kind),
            printList(&printHistory, page->json));
    }
    if (const QMap<QString, std::pair<QString, void (*)(QTextStream&, const QJsonArray&)>> lists{
            {QStringLiteral("devices"), {QStringLiteral("Devices"), &printDevices}},
            {QStringLiteral("shortcuts"), {QStringLiteral("Shortcuts"), &printShortcuts}}};
        lists.contains(command) && rest.size() == (json ? 1 : 0)) {
        if (command == QStringLiteral("devices") && !running()) {
            printList(&printDevices, json)(storedDevicesJson());
            return 0;
        }
        if (const int status = reach()) {
            return status;
        }
        const auto [method, print] = lists.value(command);
        return answer(pastiq->call(method), printList(print, json));
    }
    if (const QMap<QString, QString> trustMethods{{QStringLiteral("trust"), QStringLiteral("Trust")},
                                                  {QStringLiteral("pair"), QStringLiteral("Pair")},
                                                  {QStringLiteral("reject"), QStringLiteral("Reject")},
                                                  {QStringLiteral("unpair"), QStringLiteral("Unpair")},
                                                  {QStringLiteral("block"), QStringLiteral("Block")},
                                                  {QStringLiteral("unblock"), QStringLiteral("Unblock")}};
        trustMethods.contains(command) && rest.size() == 1) {
        if (const int status = reach()) {
            return status;
        }
        return answer(pastiq->call(trustMethods.value(command), rest[0]), printLine);
    }
    if (command == QStringLiteral("add-computer") && rest.size() == 1) {
        if (const int status = reach()) {
            return status;
        }
        return answer(pastiq->call(QStringLiteral("AddComputer"), rest[0]), printLine);
    }
    if (command == QStringLiteral("auto-sync") && rest.size() == 2 &&
        (rest[1] == QStringLiteral("on") || rest[1] == QStringLiteral("off"))) {
        if (const int status = reach()) {
            return status;
        }
        return answer(pastiq->call(QStringLiteral("SetAutoSync"), rest[0], rest[1] == QStringLiteral("on")),
                      printLine);
    }
    if (command == QStringLiteral("rename") && (rest.size() == 1 || rest.size() == 2)) {
        if (const int status = reach()) {
            return status;
        }
        return answer(pastiq->call(QStringLiteral("Rename"), rest[0], rest.value(1)), printLine);
    }
    if ((command == QStringLiteral("restore") || command == QStringLiteral("pin") ||
         command == QStringLiteral("delete")) &&
        rest.size() == 1) {
        if (const int status = reach()) {
            return status;
        }
        const QString method = command == QStringLiteral("restore") ? QStringLiteral("Restore")
                               : command == QStringLiteral("pin")   ? QStringLiteral("TogglePin")
                                                                    : QStringLiteral("Delete");
        return answer(pastiq->call(method, rest[0]), printLine);
    }
    if (command == QStringLiteral("send")) {
        const qsizetype to = rest.indexOf(QStringLiteral("--to"));
        const qsizetype item = rest.indexOf(QStringLiteral("--item"));
        const qsizetype expected = 2 + (item >= 0 ? 2 : 0);
        if (to < 0 || to + 1 >= rest.size() || (item >= 0 && item + 1 >= rest.size()) ||
            rest.size() != expected) {
            return wrongArguments(command, rest);
        }
        if (const int status = reach()) {
            return status;
        }
        return answer(
            pastiq->call(QStringLiteral("Send"), rest[to + 1], item >= 0 ? rest[item + 1] : QString()),
            printLine);
    }
    if (command == QStringLiteral("export") && rest.size() <= 1) {
        const bool fromStore = !running();
        if (!fromStore) {
            if (const int status = reach()) {
                return status;
            }
            pastiq->setTimeout(kTransferTimeoutMilliseconds);
        }
        // What was written, and the sentence that says so. Without Pastiq the store itself is read,
        // and nothing there changed.
        const auto exportTo = [&](int descriptor) -> std::pair<bool, QString> {
            if (!fromStore) {
                const QDBusMessage reply = pastiq->call(
                    QStringLiteral("Export"), QVariant::fromValue(QDBusUnixFileDescriptor(descriptor)));
                const bool failed = reply.type() == QDBusMessage::ErrorMessage;
                return {!failed, failed ? reply.errorMessage() : reply.arguments().value(0).toString()};
            }
            const auto items = storedHistory();
            if (!items) {
                return {false, QString()};
            }
            const HistoryExportResult result =
                writeHistoryDocument(store, *items, ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0));
            return {result.written, result.sentence()};
        };
        if (rest.isEmpty()) {
            // The document goes to standard output; the status line to standard error.
            const auto [written, sentence] = exportTo(1);
            if (!sentence.isEmpty()) {
                err << sentence << '\n';
            }
            return written ? 0 : 1;
        }
        // Whole or not at all: written beside the file, which it replaces once complete.
        PrivateFileReplacement file(rest[0]);
        if (file.descriptor() < 0) {
            err << QCoreApplication::translate("ControlClient", "Cannot write %1.").arg(rest[0]) << '\n';
            return 1;
        }
        const auto [written, sentence] = exportTo(file.descriptor());
        QString error;
        if (written && !file.commit(&error)) {
            err << error << '\n';
            return 1;
        }
        if (!sentence.isEmpty()) {
            (written ? out : err) << sentence << '\n';
        }
        return written ? 0 : 1;
    }
    if (command == QStringLiteral("import") && rest.size() == 1) {
        if (const int status = reach()) {
            return status;
        }
        QFile file(rest[0]);
        if (!file.open(QIODevice::ReadOnly)) {
            err << QCoreApplication::translate("ControlClient", "Cannot read %1: %2")
                       .arg(rest[0], file.errorString())
                << '\n';
            return 1;
        }
        pastiq->setTimeout(kTransferTimeoutMilliseconds);
        return answer(pastiq->call(QStringLiteral("Import"),
                                   QVariant::fromValue(QDBusUnixFileDescriptor(file.handle()))),
                      printLine);
    }
    if (command == QStringLiteral("reset-settings") &&
        (rest.isEmpty() || rest == QStringList{QStringLiteral("--yes")})) {
        if (const int status = reach()) {
            return status;
        }
        return answer(pastiq->call(QStringLiteral("ResetSettings"), !rest.isEmpty()), printLine);
    }
    if (command == QStringLiteral("quit") && rest.isEmpty()) {
        if (const int status = reach()) {
            return status;
        }
        return answer(pastiq->call(QStringLiteral("Quit")), [](const QString&) {});
    }
    if (kShortcutCommands.contains(command) && rest.isEmpty()) {
        if (const int status = reach()) {
            return status;
        }
        // The launcher's time (from its startup id) lets the window come forward past a manager
        // that guards against focus stealing.
        // Only a status line the shortcut itself left: opening a window or the search says nothing.
        return answer(pastiq->call(QStringLiteral("RunShortcut"), kShortcutCommands.value(command),
                                   X11StartupNotification::launchTime(startupId)),
                      [&out](const QString& text) {
                          if (!text.isEmpty()) {
                              out << text << '\n';
                          }
                      });
    }
    return wrongArguments(command, rest);
}

}  // namespace pastiq
