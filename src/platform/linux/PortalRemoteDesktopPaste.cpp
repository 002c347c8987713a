// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/PortalRemoteDesktopPaste.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QFile>

#include "model/Logging.h"
#include "platform/PrivateFile.h"
#include "platform/linux/PortalRequest.h"

namespace pastiq {
namespace {

using portal::kPath;
using portal::kService;
// Types Ctrl+V through a remote-desktop session that the first paste opens and later pastes reuse.
// CreateSession, SelectDevices and Start go out in turn, each sent from the answer to the one
// before, while state_ names the answer being awaited; an answer that arrives in another state is
// dropped. A paste asked for meanwhile is only remembered in chordWaiting_ and typed once
// started() reaches ready. A refusal at one of these steps ends in fail(), which returns to none,
// so the next paste begins again with CreateSession.
const QString kInterface = QStringLiteral("org.freedesktop.portal.RemoteDesktop");

constexpr uint kKeyboard = 1;
constexpr uint kPersistUntilRevoked = 2;
// Linux input event codes (linux/input-event-codes.h).
constexpr int kKeyLeftControl = 29;
constexpr int kKeyV = 47;

// Takes a handle sent either as a string or as an object path. QVariant::toString() gives nothing
// for a QDBusObjectPath, so that type is unwrapped by hand.
QString textOf(const QVariant& value) {
    return value.userType() == qMetaTypeId<QDBusObjectPath>() ? value.value<QDBusObjectPath>().path()
                                                              : value.toString();
}

}  // namespace

PortalRemoteDesktopPaste::PortalRemoteDesktopPaste(QDBusConnection bus, QString tokenPath, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), tokenPath_(std::move(tokenPath)) {}

bool PortalRemoteDesktopPaste::isOffered(const QDBusConnection& bus) {
    const std::optional<uint> number =
        portal::numberProperty(bus, kInterface, QStringLiteral("AvailableDeviceTypes"));
    // The property is a bit mask: 3 & 1 is 1, so a keyboard is there; 2 & 1 is 0, so it is not. No
    // answer counts as not offered.
    return number && (*number & kKeyboard) != 0;
}

void PortalRemoteDesktopPaste::paste() {
    if (state_ == State::ready) {
        typeChord();
        return;
    }
    // One chord at most waits for the session: pressing again while the person is asked adds none.
    chordWaiting_ = true;
    if (state_ == State::none) {
        // Set before the request goes out, so a second paste() during the wait cannot open a
        // second session.
        state_ = State::creating;
        PortalRequest::send(
            bus_,
            QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CreateSession")),
            {{QStringLiteral("session_handle_token"), QStringLiteral("pastiq")}}, this,
            [this](uint response, const QVariantMap& results) { sessionCreated(response, results); });
    }
}

void PortalRemoteDesktopPaste::sessionCreated(uint response, const QVariantMap& results) {
    if (state_ != State::creating) {
        return;
    }
    session_ = textOf(results.value(QStringLiteral("session_handle")));
    // A success without a handle fails too, since the later calls all need the session's path.
    if (response != 0 || session_.isEmpty()) {
        fail("did not open a remote-desktop session");
        return;
    }
    // Subscribed before the next step, so a session closed while the person is still being asked
    // also brings the state back to none.
    bus_.connect(kService, session_, QStringLiteral("org.freedesktop.portal.Session"),
                 QStringLiteral("Closed"), this, SLOT(sessionClosed()));
    state_ = State::selecting;
    QVariantMap options{{QStringLiteral("types"), kKeyboard},
                        {QStringLiteral("persist_mode"), kPersistUntilRevoked}};
    QFile saved(tokenPath_);
    bool restoring = false;
    // With no file, or a blank one, the request goes without a restore_token.
    if (saved.open(QIODevice::ReadOnly)) {
        const QString token = QString::fromUtf8(saved.readAll()).trimmed();
        if (!token.isEmpty()) {
            options.insert(QStringLiteral("restore_token"), token);
            restoring = true;
        }
    }
    QDBusMessage select =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("SelectDevices"));
    select << QVariant::fromValue(QDBusObjectPath(session_));
    PortalRequest::send(bus_, select, options, this, [this, restoring](uint answer, const QVariantMap&) {
        // Runs before devicesSelected() checks the state, so a refused token is removed even if
        // the session closed meanwhile.
        if (answer != 0 && restoring) {
            QFile::remove(tokenPath_);  // a permission the desktop no longer knows: asked anew next time
        }
        devicesSelected(answer);
    });
}

void PortalRemoteDesktopPaste::devicesSelected(uint response) {
    if (state_ != State::selecting) {
        return;
    }
    if (response != 0) {
        fail("did not give a keyboard");
        return;
    }
    state_ = State::starting;
    QDBusMessage start = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Start"));
    // The options are not added here: PortalRequest::send appends them as the last argument.
    start << QVariant::fromValue(QDBusObjectPath(session_)) << QString();
    PortalRequest::send(bus_, start, {}, this,
                        [this](uint answer, const QVariantMap& results) { started(answer, results); });
}

void PortalRemoteDesktopPaste::started(uint response, const QVariantMap& results) {
    if (state_ != State::starting) {
        return;
    }
    // Start can succeed without granting a keyboard, so the granted devices are checked as well; a
    // missing entry reads as 0 and fails.
    if (response != 0 || (results.value(QStringLiteral("devices")).toUInt() & kKeyboard) == 0) {
        fail("was not allowed to type");  // the person said no, or the desktop gave no keyboard
        return;
    }
    // The token stands for the person's permission: kept where only they can read it.
    const QString token = results.value(QStringLiteral("restore_token")).toString();
    // A failed write is only logged, as this session can type all the same.
    if (!token.isEmpty() && !writePrivateFileAtomically(tokenPath_, token.toUtf8())) {
        qCWarning(log::platform, "pastiq: the remote-desktop permission could not be kept");
    }
    state_ = State::ready;
    // The flag is cleared as it is read: three pastes during the wait give one chord.
    if (std::exchange(chordWaiting_, false)) {
        typeChord();
    }
}

void PortalRemoteDesktopPaste::sessionClosed() {
    // Needs the old path to match the subscription, so session_ is cleared only afterwards.
    bus_.disconnect(kService, session_, QStringLiteral("org.freedesktop.portal.Session"),
                    QStringLiteral("Closed"), this, SLOT(sessionClosed()));
    state_ = State::none;
    session_.clear();
}

void PortalRemoteDesktopPaste::typeChord() {
    const QDBusObjectPath session(session_);
    const auto key = [this, &session](int code, uint state) {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                           QStringLiteral("NotifyKeyboardKeycode"));
        call << QVariant::fromValue(session) << QVariantMap() << code << state;
        bus_.asyncCall(call);  // sent in order on the one connection
    };
    // State 1 presses and 0 releases. Control goes down first and up last, so V is never struck
    // without it.
    key(kKeyLeftControl, 1);
    key(kKeyV, 1);
    key(kKeyV, 0);
    key(kKeyLeftControl, 0);
}

void PortalRemoteDesktopPaste::fail(const char* what) {
    qCWarning(log::platform, "pastiq: the desktop portal %s", what);
    // Drops the Closed subscription, which exists only once a session path is known.
    if (!session_.isEmpty()) {
        sessionClosed();
    }
    state_ = State::none;
    // Forgotten, so that a session opened later does not type a paste that was already refused.
    chordWaiting_ = false;
}

}  // namespace pastiq
