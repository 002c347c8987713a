// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <memory>
#include <optional>

#include "platform/Pasteboard.h"
#include "platform/linux/StagedClipboard.h"

struct wl_registry;
struct wl_seat;
struct zwlr_data_control_manager_v1;
struct zwlr_data_control_device_v1;
struct zwlr_data_control_offer_v1;
struct zwlr_data_control_source_v1;
class QSocketNotifier;

namespace pastiq {

// The clipboard of a Wayland session, through the compositor's data-control protocol
// (zwlr_data_control_manager_v1, which wlroots compositors and KWin offer): a client of its own that
// sees every selection, focused or not, and can set one. Events are read on the main thread from a
// connection of our own; another application's clip is read off the main thread, a MIME type at a time
// through a pipe; what we put on the clipboard is served from memory, each request written on a worker.
// Our own selections carry a MIME type of ours, so the notice of them coming back is not a change.
class WaylandClipboard final : public QObject, public StagingPasteboard {
    Q_OBJECT
public:
    struct Connection;
    struct Offer;

    // The clipboard of the Wayland session this process runs in (WAYLAND_DISPLAY); nothing when there
    // is none or its compositor offers no data control.
    static std::unique_ptr<WaylandClipboard> open(QObject* parent = nullptr);
    ~WaylandClipboard() override;

    qint64 changeCount() const override { return changeCount_; }
    ContentsReader contentsReader(qint64 maxBytes) override;
    QStringList types() const override { return current().types(); }
    std::optional<QByteArray> dataForType(const QString& type) const override {
        return current().dataForType(type);
    }
    std::optional<QString> stringForType(const QString& type) const override {
        return current().stringForType(type);
    }
    QList<QImage> readImages() const override { return current().readImages(); }
    QList<QUrl> readURLs() const override { return current().readURLs(); }

    void setChangeHandler(std::function<void()> handler) override { changeHandler_ = std::move(handler); }
    // Every selection is an event.
    bool notifiesEveryChange() const override { return true; }

    // Whether the connection to the compositor stands. When it breaks, it is made again (after 1, 2,
    // 4 … 30 s) as soon as a compositor answers at the session's socket.
    bool isConnected() const { return connected_; }

    // Protocol events (called by the listeners).
    void global(wl_registry* registry, quint32 name, const char* interface, quint32 version);
    void introduced(zwlr_data_control_offer_v1* offer);
    void offered(zwlr_data_control_offer_v1* offer, const char* mimeType);
    void selected(zwlr_data_control_offer_v1* offer);
    void primarySelected(zwlr_data_control_offer_v1* offer);
    void finished();
    void sendRequested(zwlr_data_control_source_v1* source, const char* mimeType, int fd);
    void cancelled(zwlr_data_control_source_v1* source);

private:
    explicit WaylandClipboard(std::shared_ptr<Connection> connection, QObject* parent);
    bool bind();
    void dropConnection();
    void reconnectLater();
    void dispatch();
    void flush();
    void publish() override;
    const PasteboardContents& current() const;

    std::shared_ptr<Connection> connection_;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
    zwlr_data_control_manager_v1* manager_ = nullptr;
    zwlr_data_control_device_v1* device_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    bool connected_ = true;
    static constexpr int kFirstReconnectMs = 1000;
    static constexpr int kLongestReconnectMs = 30000;
    int reconnectDelayMs_ = kFirstReconnectMs;

    // Offers introduced and not yet named as a selection.
    QHash<zwlr_data_control_offer_v1*, std::shared_ptr<Offer>> introduced_;
    std::shared_ptr<Offer> selection_;            // another application's; readers keep it alive
    QSet<zwlr_data_control_source_v1*> sources_;  // ours, until cancelled
    bool ownsSelection_ = false;                  // the selection is our latest source
    QString ownMarker_;                           // the MIME type our sources carry

    std::function<void()> changeHandler_;
    mutable std::optional<std::pair<qint64, std::unique_ptr<PasteboardContents>>> current_;
};

}  // namespace pastiq
