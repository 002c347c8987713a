// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/WaylandClipboard.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThreadPool>
#include <QTimer>
#include <csignal>
#include <cstring>
#include <mutex>

#include "model/Logging.h"
#include "platform/PasteboardSnapshot.h"
#include "platform/linux/SelectionContents.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace pastiq {

// The connection to the compositor: closed once nothing uses it any more (readers of an offer may
// outlive the clipboard object by a moment).
struct WaylandClipboard::Connection {
    wl_display* display = nullptr;
    ~Connection() {
        if (display != nullptr) {
            wl_display_disconnect(display);
        }
    }
};

// Another application's selection: its MIME types, and the protocol object to ask for its bytes.
// Requests from a reader's thread are safe (libwayland serialises them); the object is destroyed by
// whoever lets go of it last, after its events (which come only as it is introduced) are over.
struct WaylandClipboard::Offer {
    std::shared_ptr<Connection> connection;
    zwlr_data_control_offer_v1* proxy = nullptr;
    QStringList mimeTypes;
    ~Offer() {
        if (proxy != nullptr) {
            zwlr_data_control_offer_v1_destroy(proxy);
            wl_display_flush(connection->display);
        }
    }
};

namespace {

constexpr int kAnswerMs = 5000;  // until the owner starts writing (some encode only when asked)
constexpr int kPieceMs = 5000;   // between the pieces of a large transfer
constexpr qint64 kReadPiece = 256 * 1024;
const QString kOwnMarkerPrefix = QStringLiteral("application/x-pastiq-source");

// One selection of another application, read MIME type by MIME type through pipes.
class OfferSource final : public SelectionSource {
public:
    explicit OfferSource(std::shared_ptr<WaylandClipboard::Offer> offer) : offer_(std::move(offer)) {}

    QStringList targets() override { return offer_->mimeTypes; }

    TransferOutcome transfer(const QString& target, const SelectionSink& sink, qint64 maxBytes) override {
        TransferOutcome outcome;
        if (!offer_->mimeTypes.contains(target)) {
            return outcome;
        }
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            return outcome;
        }
        zwlr_data_control_offer_v1_receive(offer_->proxy, target.toUtf8().constData(), fds[1]);
        wl_display_flush(offer_->connection->display);
        ::close(fds[1]);  // the compositor has its copy: EOF comes when the owner closes it
        sink.begin(0);
        QByteArray piece(kReadPiece, Qt::Uninitialized);
        bool started = false;
        for (;;) {
            pollfd waiting{fds[0], POLLIN, 0};
            const int ready = ::poll(&waiting, 1, started ? kPieceMs : kAnswerMs);
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            if (ready <= 0) {
                outcome.result = TransferResult::timedOut;
                break;
            }
            const ssize_t n = ::read(fds[0], piece.data(), static_cast<size_t>(piece.size()));
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            if (n < 0) {
                break;  // refused
            }
            if (n == 0) {
                outcome.result = TransferResult::complete;
                break;
            }
            started = true;
            outcome.bytes += n;
            if (maxBytes > 0 && outcome.bytes > maxBytes) {
                // Closing our end stops the owner (its next write fails): the clip is left where it is.
                outcome.result = TransferResult::tooLarge;
                break;
            }
            sink.append(QByteArrayView(piece.constData(), n));
        }
        ::close(fds[0]);
        return outcome;
    }

private:
    std::shared_ptr<WaylandClipboard::Offer> offer_;
};

WaylandClipboard* self(void* data) {
    return static_cast<WaylandClipboard*>(data);
}

const wl_registry_listener kRegistryListener{
    [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
        self(data)->global(registry, name, interface, version);
    },
    [](void*, wl_registry*, uint32_t) {},
};

const zwlr_data_control_offer_v1_listener kOfferListener{
    [](void* data, zwlr_data_control_offer_v1* offer, const char* mimeType) {
        self(data)->offered(offer, mimeType);
    },
};

const zwlr_data_control_device_v1_listener kDeviceListener{
    [](void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
        self(data)->introduced(offer);
    },
    [](void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
        self(data)->selected(offer);
    },
    [](void* data, zwlr_data_control_device_v1*) { self(data)->finished(); },
    [](void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
        self(data)->primarySelected(offer);
    },
};

const zwlr_data_control_source_v1_listener kSourceListener{
    [](void* data, zwlr_data_control_source_v1* source, const char* mimeType, int32_t fd) {
        self(data)->sendRequested(source, mimeType, fd);
    },
    [](void* data, zwlr_data_control_source_v1* source) { self(data)->cancelled(source); },
};

// Writes all of bytes to fd and closes it; a reader that goes away early only ends the write.
void writeAndClose(int fd, const QByteArray& bytes) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        at += n;
        left -= n;
    }
    ::close(fd);
}

}  // namespace

std::unique_ptr<WaylandClipboard> WaylandClipboard::open(QObject* parent) {
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return nullptr;
    }
    auto connection = std::make_shared<Connection>();
    connection->display = wl_display_connect(nullptr);
    if (connection->display == nullptr) {
        return nullptr;
    }
    // A reader that closes its end early must not end this process: the write just fails.
    std::signal(SIGPIPE, SIG_IGN);
    std::unique_ptr<WaylandClipboard> clipboard(new WaylandClipboard(std::move(connection), parent));
    if (!clipboard->bind()) {
        return nullptr;
    }
    return clipboard;
}

WaylandClipboard::WaylandClipboard(std::shared_ptr<Connection> connection, QObject* parent)
    : QObject(parent), connection_(std::move(connection)) {
    ownMarker_ = kOwnMarkerPrefix + QStringLiteral(";pid=%1").arg(QCoreApplication::applicationPid());
}

WaylandClipboard::~WaylandClipboard() {
    dropConnection();
}

void WaylandClipboard::dropConnection() {
    delete notifier_;
    notifier_ = nullptr;
    introduced_.clear();
    selection_.reset();
    current_.reset();
    for (zwlr_data_control_source_v1* source : std::as_const(sources_)) {
        zwlr_data_control_source_v1_destroy(source);
    }
    sources_.clear();
    ownsSelection_ = false;
    if (device_ != nullptr) {
        zwlr_data_control_device_v1_destroy(device_);
        device_ = nullptr;
    }
    if (manager_ != nullptr) {
        zwlr_data_control_manager_v1_destroy(manager_);
        manager_ = nullptr;
    }
    if (seat_ != nullptr) {
        wl_seat_destroy(seat_);
        seat_ = nullptr;
    }
    if (registry_ != nullptr) {
        wl_registry_destroy(registry_);
        registry_ = nullptr;
    }
    if (connection_) {
        wl_display_flush(connection_->display);
        connection_.reset();  // disconnected once the readers still under way let go of it
    }
}

void WaylandClipboard::reconnectLater() {
    QTimer::singleShot(reconnectDelayMs_, this, [this] {
        if (connected_) {
            return;
        }
        dropConnection();
        auto connection = std::make_shared<Connection>();
        connection->display = wl_display_connect(nullptr);
        if (connection->display != nullptr) {
            connection_ = std::move(connection);
            if (bind()) {
                connected_ = true;
                reconnectDelayMs_ = kFirstReconnectMs;
                qCInfo(log::platform, "pastiq: connected to the Wayland compositor again");
                return;
            }
            dropConnection();
        }
        reconnectDelayMs_ = std::min(reconnectDelayMs_ * 2, kLongestReconnectMs);
        reconnectLater();
    });
}

bool WaylandClipboard::bind() {
    wl_display* display = connection_->display;
    registry_ = wl_display_get_registry(display);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    if (wl_display_roundtrip(display) < 0 || manager_ == nullptr || seat_ == nullptr) {
        return false;
    }
    device_ = zwlr_data_control_manager_v1_get_data_device(manager_, seat_);
    zwlr_data_control_device_v1_add_listener(device_, &kDeviceListener, this);
    // The first selection comes as the device is made: it is the clipboard as we find it.
    if (wl_display_roundtrip(display) < 0) {
        return false;
    }
    notifier_ = new QSocketNotifier(wl_display_get_fd(display), QSocketNotifier::Read);
    connect(notifier_, &QSocketNotifier::activated, this, &WaylandClipboard::dispatch);
    return true;
}

void WaylandClipboard::global(wl_registry* registry, quint32 name, const char* interface, quint32 version) {
    if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0 && manager_ == nullptr) {
        manager_ = static_cast<zwlr_data_control_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, std::min(version, 2u)));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && seat_ == nullptr) {
        seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    }
}

void WaylandClipboard::dispatch() {
    wl_display* display = connection_->display;
    while (wl_display_prepare_read(display) != 0) {
        wl_display_dispatch_pending(display);
    }
    if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
        // The compositor went away (it crashed, or was started again): nothing more can be read or
        // served until a compositor answers at the same socket.
        notifier_->setEnabled(false);
        if (connected_) {  // not already on the way back (after a finished device)
            connected_ = false;
            qCWarning(log::platform, "pastiq: the Wayland compositor went away; connecting again");
            reconnectLater();
        }
        return;
    }
    flush();
}

void WaylandClipboard::flush() {
    if (!connection_) {
        return;
    }
    wl_display_flush(connection_->display);
}

void WaylandClipboard::introduced(zwlr_data_control_offer_v1* proxy) {
    auto offer = std::make_shared<Offer>();
    offer->connection = connection_;
    offer->proxy = proxy;
    zwlr_data_control_offer_v1_add_listener(proxy, &kOfferListener, this);
    introduced_.insert(proxy, std::move(offer));
}

void WaylandClipboard::offered(zwlr_data_control_offer_v1* proxy, const char* mimeType) {
    if (const auto it = introduced_.find(proxy); it != introduced_.end()) {
        (*it)->mimeTypes.append(QString::fromUtf8(mimeType));
    }
}

void WaylandClipboard::selected(zwlr_data_control_offer_v1* proxy) {
    std::shared_ptr<Offer> offer = proxy != nullptr ? introduced_.take(proxy) : nullptr;
    const bool ours = offer && std::any_of(offer->mimeTypes.cbegin(), offer->mimeTypes.cend(),
                                           [](const QString& m) { return m.startsWith(kOwnMarkerPrefix); });
    if (ours && offer->mimeTypes.contains(ownMarker_)) {
        return;  // our own selection told back: counted when it was written
    }
    selection_ = std::move(offer);
    ownsSelection_ = false;
    ++changeCount_;
    current_.reset();
    if (changeHandler_) {
        changeHandler_();
    }
}

void WaylandClipboard::primarySelected(zwlr_data_control_offer_v1* proxy) {
    introduced_.remove(proxy);  // the primary selection is not the clipboard
}

void WaylandClipboard::finished() {
    // The compositor took our data device away: connected again as after a lost compositor.
    if (connected_) {
        connected_ = false;
        reconnectLater();
    }
}

void WaylandClipboard::sendRequested(zwlr_data_control_source_v1*, const char* mimeType, int fd) {
    const std::optional<QByteArray> bytes = staged_.bytesFor(QString::fromUtf8(mimeType));
    if (!bytes) {
        ::close(fd);
        return;
    }
    // A large clip is written at the reader's pace: on a worker, never holding the main thread.
    QThreadPool::globalInstance()->start([fd, bytes = *bytes] { writeAndClose(fd, bytes); });
}

void WaylandClipboard::cancelled(zwlr_data_control_source_v1* source) {
    sources_.remove(source);
    zwlr_data_control_source_v1_destroy(source);
    if (sources_.isEmpty()) {
        ownsSelection_ = false;  // another application took the clipboard
    }
    flush();
}

void WaylandClipboard::publish() {
    if (!connected_ || manager_ == nullptr || device_ == nullptr) {
        return;
    }
    zwlr_data_control_source_v1* source = zwlr_data_control_manager_v1_create_data_source(manager_);
    zwlr_data_control_source_v1_add_listener(source, &kSourceListener, this);
    for (const QString& mimeType : staged_.mimeTypes()) {
        zwlr_data_control_source_v1_offer(source, mimeType.toUtf8().constData());
    }
    zwlr_data_control_source_v1_offer(source, ownMarker_.toUtf8().constData());
    zwlr_data_control_device_v1_set_selection(device_, source);
    sources_.insert(source);
    ownsSelection_ = true;
    current_.reset();
    flush();
}

Pasteboard::ContentsReader WaylandClipboard::contentsReader(qint64 maxBytes) {
    if (ownsSelection_ || !selection_) {
        return [contents = ownsSelection_ ? staged_.contents().bounded(maxBytes)
                                          : PasteboardSnapshot()]() -> std::unique_ptr<PasteboardContents> {
            return std::make_unique<PasteboardSnapshot>(contents);
        };
    }
    return [offer = selection_, maxBytes]() -> std::unique_ptr<PasteboardContents> {
        return std::make_unique<SelectionContents>(std::make_unique<OfferSource>(offer), maxBytes);
    };
}

const PasteboardContents& WaylandClipboard::current() const {
    if (!current_ || current_->first != changeCount_) {
        current_.emplace(changeCount_, const_cast<WaylandClipboard*>(this)->contentsReader(0)());
    }
    return *current_->second;
}

}  // namespace pastiq
