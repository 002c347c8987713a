// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/SwayFrontmostApplication.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <cstring>

#include "model/JsonReader.h"

namespace pastiq {
namespace {

// The i3/sway IPC: "i3-ipc", the payload's length and the message type (both 32-bit, host order),
// then the payload; answers come the same way.
constexpr char kMagic[] = "i3-ipc";
constexpr qsizetype kHeader = 6 + 4 + 4;
constexpr quint32 kGetTree = 4;
// Milliseconds for one wait in readAll, not for the whole answer: each piece that arrives starts a
// new wait.
constexpr int kAnswerMs = 500;
constexpr quint32 kLargestAnswer = 64 * 1024 * 1024;

// Fills out with exactly size bytes or fails. A stream may deliver a 14-byte header as 10 bytes
// and then 4, so the pointer moves on and the rest is read in the next round. A timeout, an error
// or an end of stream before the last byte gives false, with out partly written.
bool readAll(int fd, char* out, qsizetype size) {
    while (size > 0) {
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, kAnswerMs) <= 0) {
            return false;
        }
        const ssize_t n = ::read(fd, out, static_cast<size_t>(size));
        if (n <= 0) {
            return false;
        }
        out += n;
        size -= n;
    }
    return true;
}

// Searches depth first and stops at the first focused window, taking tiled children before
// floating ones at each level. A focused node of another type, such as a workspace, does not count
// as a window, and the search goes on into its children.
bool find(json::Element node, SwayFrontmostApplication::Focused& out) {
    json::ObjectReader r(node);
    if (const auto focused = r.optionalElement("focused");
        focused && focused->is_bool() && focused->get_bool().value_unsafe()) {
        const auto type = r.optionalString("type");
        if (type == QStringLiteral("con") || type == QStringLiteral("floating_con")) {
            out.appID = r.optionalString("app_id").value_or(QString());
            if (const auto properties = r.optionalElement("window_properties")) {
                out.windowClass = json::ObjectReader(*properties).optionalString("class").value_or(QString());
            }
            out.pid = r.optionalInt64("pid").value_or(0);
            return true;
        }
    }
    for (const char* children : {"nodes", "floating_nodes"}) {
        simdjson::dom::array array;
        // A node without this list, or with something other than an array there, is passed over
        // and does not end the search.
        if (node[children].get_array().get(array) != simdjson::SUCCESS) {
            continue;
        }
        for (json::Element child : array) {
            if (find(child, out)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

SwayFrontmostApplication::SwayFrontmostApplication(DesktopEntries& entries, QString socketPath)
    : entries_(entries),
      socketPath_(socketPath.isEmpty() ? qEnvironmentVariable("SWAYSOCK") : std::move(socketPath)) {}

// Opens a connection for one question and closes it again. The answer is nullopt unless every step
// succeeds, so callers cannot tell a missing socket from a slow reply.
std::optional<QByteArray> SwayFrontmostApplication::request(quint32 type) {
    const QByteArray path = QFile::encodeName(socketPath_);
    sockaddr_un address{};
    // A path as long as sun_path is refused too: the zeroed address must keep at least one byte
    // after the path as its terminator.
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        return std::nullopt;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return std::nullopt;
    }
    std::optional<QByteArray> answer;
    // The length 6 leaves out the terminating zero of the literal, which is not part of the
    // protocol.
    QByteArray message(kMagic, 6);
    // The payload length is 0 because the request is the header alone, 14 bytes in total.
    const quint32 header[2] = {0, type};
    message.append(reinterpret_cast<const char*>(header), sizeof header);
    char reply[kHeader];
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::write(fd, message.constData(), static_cast<size_t>(message.size())) == message.size() &&
        readAll(fd, reply, kHeader) && std::memcmp(reply, kMagic, 6) == 0) {
        quint32 length = 0;
        // Copied and not read through a pointer, because offset 6 is not aligned for a 32-bit
        // integer.
        std::memcpy(&length, reply + 6, 4);
        QByteArray body(length, Qt::Uninitialized);
        if (length <= kLargestAnswer && readAll(fd, body.data(), length)) {
            answer = body;
        }
    }
    ::close(fd);
    return answer;
}

std::optional<SwayFrontmostApplication::Focused> SwayFrontmostApplication::focusedIn(const QByteArray& tree) {
    std::optional<Focused> focused;
    json::parse(tree, [&focused](json::Element root) {
        Focused found;
        // The fields are copied into Qt strings inside the callback, so the result does not depend
        // on the parsed document afterwards.
        if (find(root, found)) {
            focused = found;
        }
        return true;
    });
    return focused;
}

// Returns nullopt when sway could not be asked, and an empty info when it answered but no focused
// window was found.
std::optional<FrontmostApplicationInfo> SwayFrontmostApplication::query() {
    if (!isAvailable()) {
        return std::nullopt;
    }
    const auto tree = request(kGetTree);
    if (!tree) {
        return std::nullopt;
    }
    FrontmostApplicationInfo info;
    const auto focused = focusedIn(*tree);
    if (!focused) {
        return info;  // nothing has the focus
    }
    // A window without a pid has 0 here, which cannot match a running process of ours.
    info.ownWindow = focused->pid == QCoreApplication::applicationPid();
    std::optional<DesktopEntries::Entry> entry;
    if (!focused->appID.isEmpty()) {
        // An app_id is looked up as an entry's ID first and then as a window class. The window's
        // own class is used when there is no app_id.
        entry = entries_.byID(focused->appID);
        if (!entry) {
            entry = entries_.byWindowClass(focused->appID);
        }
    } else if (!focused->windowClass.isEmpty()) {
        entry = entries_.byWindowClass(focused->windowClass);
    }
    // Without a desktop entry the raw identifier serves as both ID and name: an unmatched app_id
    // "foo" gives "foo" for each.
    const QString id =
        entry ? entry->id : (!focused->appID.isEmpty() ? focused->appID : focused->windowClass);
    if (!id.isEmpty()) {
        info.bundleID = id;
        info.name = entry ? entry->name : id;
    }
    return info;
}

}  // namespace pastiq
