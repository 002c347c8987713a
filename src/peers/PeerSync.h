// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QUuid>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "model/ClipboardPayloadModels.h"
#include "model/ClipboardWireModels.h"
#include "model/Outcome.h"
#include "model/PayloadSummary.h"
#include "peers/PeerDirectory.h"
#include "platform/OrderedWork.h"
#include "platform/PeerTransport.h"
#include "platform/Scheduling.h"
#include "privacy/SensitiveContentPolicy.h"

namespace pastiq {

class DefaultsStore;

// What peer sync asks of the rest of the program: the history its clips come from and go to, the
// clipboard, the guards, and the person's status line.
class PeerSyncPort {
public:
    virtual ~PeerSyncPort() = default;
    // Tells the person what happened (the status line).
    virtual void reportStatus(const QString& text) = 0;
    // Whether the services may run now: not while quitting or paused on battery.
    virtual bool mayRunServices() const = 0;
    // Receipts live with the history item a clip was sent from.
    virtual void markReceiptsPending(const QUuid& itemID, const QList<QPair<QString, QString>>& targets) = 0;
    // The history item was kept from the other computers, and why ("Not sent: …"); likelySecret:
    // the guard held it back as a likely secret, which the person is told even with no window open.
    virtual void noteNotSent(const QUuid& itemID, const QString& reason, bool likelySecret) = 0;
    virtual void updateReceipt(const QUuid& itemID, const QString& deviceID, const QString& deviceName,
                               DeliveryState state, Timestamp date) = 0;
    // Whether the item, while it is still in the history, went to the device: only those answer for it.
    virtual bool awaitsReceiptFrom(const QUuid& itemID, const QString& deviceID) const = 0;
    // The clip a trusted computer gets when it connects, with its history item; none when nothing goes.
    virtual std::optional<QPair<ClipboardPayload, std::optional<QUuid>>> clipForNewConnection() const = 0;
    // The sensitive-content guard: false when the clip must not go now (it says why).
    virtual bool guardSensitivePayload(const ClipboardPayload& payload, SensitiveAction action,
                                       const SensitiveContentPolicy::Decision& decision,
                                       const QString& fingerprint) = 0;
    // Why a clip from another computer is not taken (already said), or none when it may be applied.
    virtual bool refusesIncoming(const ClipboardMessage& message) = 0;
    // Takes a clip from another computer into the history, and onto the clipboard when toClipboard;
    // says so.
    virtual void applyReceivedClip(const ClipboardMessage& message, const std::optional<ClipDigest>& digest,
                                   bool toClipboard) = 0;
    // When the clip on this computer's clipboard now was copied; none when it holds none of ours.
    virtual std::optional<Timestamp> currentClipCopiedAt() const = 0;
    // The table of computers as the views show it changed.
    virtual void peerTableChanged() = 0;
    // A pairing request came, went or was answered: the views and notifications read them again.
    virtual void pairingRequestsDidChange() = 0;
    // A pairing with the device began or ended: a request this computer sent was accepted (paired),
    // declined or left unanswered, or the other computer unpaired this one; text says which.
    virtual void pairingDidSettle(const QString& deviceID, const QString& text, bool paired) = 0;
};

// A request to pair, sent to a computer or received from one, and the certificate it is for.
struct PairingRequest {
    QString id;  // the same in every repeat of the request and in its answer
    QString deviceID;
    QString name;
    QString fingerprint;
    QString code;  // the verification code both screens show for it
    Timestamp at = 0;
    bool newCertificate = false;  // from a paired computer whose certificate is not the paired one
    // The paired computer it takes the place of once accepted (its own id when only its certificate
    // changed), as the person was shown when asking or asked.
    std::optional<QString> replaces{};
};

// "Desk wants to pair", or that a paired computer asks with a new certificate.
inline QString pairingRequestTitle(const PairingRequest& request) {
    return request.newCertificate
               ? QCoreApplication::translate("PairingRequest", "%1 has a new certificate").arg(request.name)
               : QCoreApplication::translate("PairingRequest", "%1 wants to pair").arg(request.name);
}

// Who this computer is on the transport.
struct PeerIdentity {
    QString deviceID;
    QString localDeviceName;
    TransportPeerID peerID;
    QString serviceType = QStringLiteral("pastiq");
};

struct PeerSyncServices {
    Clock& clock;
    Scheduler& scheduler;
    Executor& executor;
    PeerTransport& transport;
    DefaultsStore& defaults;  // where trust is kept
};

// The other computers: finding them (DNS-SD), inviting and accepting them by the trust rules of the
// directory, keeping trusted connections alive and repairing them, sending clips with their receipts
// and taking clips, receipts and beats in. Main thread only; decoding and encoding run on the executor
// and are taken back in order. It reaches the rest of the program only through its port.
class PeerSync : public QObject,
                 private SessionDelegate,
                 private AdvertiserDelegate,
                 private BrowserDelegate {
    Q_OBJECT
public:
    static constexpr double inviteRetryInterval = 1.0;
    static constexpr double pendingConnectionTimeout = 10.0;
    static constexpr double lostPeerGraceInterval = 5.0;
    static constexpr double connectivityHeartbeatInterval = 12.0;
    static constexpr double connectivityWatchdogInterval = 6.0;
    static constexpr double stalledConnectivityResetInterval = 12.0;
    static constexpr double minimumConnectivityResetSpacing = 10.0;
    static constexpr int kMaxMessagesInFlightPerPeer = 3;
    // Clips kept for one trusted computer while it is away (and sent ones until answered): at most
    // this many and this much, the newest kept.
    static constexpr int kMaxWaitingClips = 25;
    static constexpr qint64 kMaxWaitingBytes = 64LL * 1024 * 1024;
    // After a trusted computer's link drops, how often and how long it is invited again.
    static constexpr double reconnectInterval = 1.0;
    static constexpr double reconnectWindow = 180.0;

    PeerSync(PeerSyncServices services, PeerIdentity identity, PeerSyncPort& port, QObject* parent = nullptr);
    ~PeerSync() override;

    PeerDirectory& directory() { return directory_; }
    const PeerDirectory& directory() const { return directory_; }
    TransportSession* session() const { return session_.get(); }

    // Settings that change what sync does.
    void setSyncEnabled(bool enabled) { syncEnabled_ = enabled; }
    // Computers let in only because approval was off are let go when it is turned on.
    void setRequireDeviceApproval(bool required);
    void setAutoSyncNewDevices(bool enabled) { directory_.options.autoSyncNewDevices = enabled; }
    void setMaxImageBytes(qint64 bytes);
    // Over the limit for sending: such an image stays on this computer.
    bool isImageOverLimit(const ClipboardPayload& payload) const;
    // The largest clip message taken from a peer, from this computer's own image limit.
    qint64 maximumIncomingMessageBytes() const;

    // Services.
    void startServices();
    void stopServices();
    void restartDiscoveryServices();
    void startConnectivityLoops();
    // Stops everything for good: loops, timers, sends under way, the session.
    void prepareForTermination();
    // Clips still waiting for a computer will not reach it (this computer is quitting): their
    // receipts fail.
    void giveUpAllWaiting();
    void workspaceDidWake();
    void workspaceScreensDidWake();

    // Trust, as a person decides it. Each says what it came to; telling the person is the caller's.
    Outcome trustPeer(const QString& deviceID);
    // Refuses the device from now on and ends its connection.
    Outcome blockPeer(const QString& deviceID);
    Outcome unblockPeer(const QString& deviceID);
    // Forgets the pairing: its connection closes and it must be paired again to sync.
    Outcome unpairPeer(const QString& deviceID);
    Outcome setAutoSyncEnabled(bool enabled, const QString& deviceID);
    // A paired computer's name on this computer; an empty label gives it back its own.
    Outcome renamePeer(const QString& deviceID, const QString& label);
    // Pairing both sides agree to: this computer asks, the other shows the request with the code
    // and the person there accepts or rejects. Requests last this long.
    static constexpr double pairingRequestLifetime = 120.0;
    static constexpr qsizetype kMaxPairingRequests = 8;  // received and waiting, at once
    // A certificate whose request was rejected here, or that asked as a computer another certificate
    // was asking as, is not shown again for this long: a stranger cannot keep the window covered.
    static constexpr double refusedRequestSeconds = 30.0;
    Outcome requestPairing(const QString& deviceID);
    // requestID, when given, must be the request's that waits: the one the person was shown.
    Outcome answerPairing(const QString& deviceID, bool accept, const QString& requestID = {});
    // Requests from other computers waiting for the person here, oldest first.
    QList<PairingRequest> receivedPairingRequests() const { return received_; }
    // The device asked this computer and waits for the person here.
    bool asksToPair(const QString& deviceID) const { return receivedFrom(deviceID).has_value(); }
    // This computer asked the device and waits for its answer.
    bool awaitsPairingAnswer(const QString& deviceID) const { return requested_.contains(deviceID); }
    // A computer DNS-SD does not show (another subnet, a VPN): asks who listens at the address
    // (HOST[:PORT]) and pairs with the computer that answers there as from the radar, both people
    // agreeing. settled hears what the asking came to.
    void addComputerAt(const QString& address, std::function<void(const Outcome&)> settled);
    // A paired computer not connected is asked at the addresses it was reached at before: shortly
    // after the services start, then at most this often.
    static constexpr double addressesAfterStart = 1.5;
    static constexpr double addressRetryInterval = 15.0;
    // Ends every connection whose peer is no longer admitted (blocked, approval turned on, re-paired).
    void closeUnqualifiedConnections();

    // Sending. Inspects and encodes the clip (and runs the sensitive-content guard) off the main
    // thread; clips leave in the order they were given. settled, when given, learns what became of it
    // once that is known (the status text says it in words).
    void sendPayload(const ClipboardPayload& payload, const QList<QString>& deviceIDs,
                     const std::optional<QUuid>& historyItemID, bool sendOnly,
                     std::optional<SensitiveAction> guard = std::nullopt,
                     std::function<void(SendResult)> settled = {});
    // A clip of this computer's for every auto-sync computer: sent to the connected ones, kept for
    // the trusted ones that are away until they are back.
    void syncPayload(const ClipboardPayload& payload, const std::optional<QUuid>& historyItemID,
                     std::optional<SensitiveAction> guard = std::nullopt);

    // What the rules decide, for a look from outside (tests, the views).
    void inviteIfPossible(const QString& deviceID);
    bool hasPendingConnection(const QString& deviceID, Timestamp at) const;
    void handleReceipt(const ClipboardReceipt& receipt, const TransportPeerID& peer);
    void applyRemoteClipboard(const ClipboardMessage& message, const TransportPeerID& peer,
                              const std::optional<ClipDigest>& digest = std::nullopt);
    void rememberMessageID(const QUuid& id);
    qsizetype rememberedMessageCount() const { return static_cast<qsizetype>(recentMessageIDs_.size()); }
    // Clips waiting for the device or sent to it without an answer yet.
    qsizetype waitingClips(const QString& deviceID) const {
        return static_cast<qsizetype>(outbox_.value(deviceID).size());
    }
    Timestamp lastConnectivityEventAt() const { return lastConnectivityEventAt_; }

private:
    struct OutgoingClip;
    struct IncomingMessage;
    void send(const ClipboardPayload& payload, const QList<QString>& deviceIDs,
              const std::optional<QUuid>& historyItemID, bool sendOnly, std::optional<SensitiveAction> guard,
              std::function<void(SendResult)> settled, ClipDelivery delivery, bool keepForAway);

    // Transport events.
    void sessionPeerDidChangeState(const TransportPeerID& peer, SessionState state) override;
    void sessionDidReceiveData(const QByteArray& data, const TransportPeerID& peer) override;
    void advertiserDidReceiveInvitation(const TransportPeerID& peer, const std::optional<QByteArray>& context,
                                        InvitationHandler handler) override;
    void advertiserDidNotStartAdvertising(const QString& error) override;
    void browserFoundPeer(const TransportPeerID& peer, const std::optional<DiscoveryInfo>& info) override;
    void browserLostPeer(const TransportPeerID& peer) override;
    void browserDidNotStartBrowsing(const QString& error) override;
    void browserReachedPeer(const PeerAddress& address, const TransportPeerID& peer) override;
    void browserDidNotReach(const PeerAddress& address, const QString& error, bool refused) override;

    // Reaching computers by address.
    void reachRememberedAddresses();
    void rememberAddress(const QString& deviceID, const PeerAddress& address);
    void makeSession();
    // Stops and drops the advertiser and browser; detach also stops their events reaching us.
    void dropDiscovery(bool detach);
    void dropSessionConnections();
    bool shouldAttemptInvite(const QString& deviceID) const;
    void scheduleLostPeerGrace(const QString& deviceID, const QString& peerName);
    void cancelLostPeerGrace(const QString& deviceID);
    // Asks the device, the one to invite, to invite us now: an invitation it declines and answers
    // with its own. After delay, unless it has connected or is connecting by then.
    void knockLater(const QString& deviceID, double delay);
    // Invites now, unless an attempt is under way: one that failed a moment ago does not hold it back.
    void inviteAgainNow(const QString& deviceID);
    void sendInvitation(const TransportPeerID& peer);
    // A few quick tries after an invitation that did not connect, before the slower watchdog.
    void retryInvitationSoon(const QString& deviceID);
    // After a knock: when no invitation follows, this computer is announced again and knocks again.
    void expectInvitationAfterKnock(const QString& deviceID);
    void tellRefusal(const QString& deviceID, const TransportPeerID& peer);
    void saveTrust();

    void deliver(const OutgoingClip& clip);
    // True when it went to at least one connected computer.
    bool transmit(const OutgoingClip& clip);
    // Trusted auto-sync computers that are not connected now: clips for them wait.
    QList<QString> awayAutoSyncDeviceIDs() const;
    // Keeps the clip for the device (sent: on its way, until its receipt); the oldest beyond the
    // bounds is given up, its receipt failed.
    void keepForDevice(const QString& deviceID, const ClipboardMessage& message,
                       const std::optional<QUuid>& itemID, bool sent);
    // Sends what waits for a device that has just connected, in order: the newest as an offer, the
    // others into its history only. True when anything went.
    bool sendWaiting(const QString& deviceID, const TransportPeerID& peer);
    void giveUpWaiting(const QString& deviceID, const QString& why);
    void scheduleReconnect(const QString& deviceID);
    void sendReceipt(ClipboardReceiptKind kind, const ClipboardMessage& message, const TransportPeerID& peer);

    void takeIncoming(const IncomingMessage& message);
    bool senderIsAuthentic(const QString& claimedID, const TransportPeerID& peer);
    void dispatchIncoming(const PastiqWireMessage& message, const TransportPeerID& peer,
                          const std::optional<ClipDigest>& digest);
    void handlePresence(const PeerPresence& presence, const TransportPeerID& peer);

    void repeatEvery(TaskHandle& task, double interval, void (PeerSync::*tick)());
    void sendPresenceHeartbeatIfNeeded();
    void watchdogTick();
    void scheduleConnectivityRecovery(const QString& reason, double delay, bool allowSessionRebuild);
    void recoverConnectivityIfNeeded(const QString& reason, bool allowSessionRebuild);
    void rebuildSessionAndRestartServices(const QString& reason);
    void handleWorkspaceConnectivityRefresh(const QString& reason);

    // Pairing.
    void sendPairingStep(const QString& deviceID, const QString& fingerprint, PairingIntent intent,
                         const QString& requestID = {});
    // True when the invitation was about pairing only and is answered.
    bool takePairingStep(const PeerInvitationContext& step, const QString& name, const TransportPeerID& peer,
                         PeerAdmission admission, InvitationHandler& handler);
    // True when the requests waiting here changed.
    bool takeRequest(const PeerInvitationContext& step, const QString& name, const TransportPeerID& peer,
                     PeerAdmission admission);
    std::optional<PairingRequest> receivedFrom(const QString& deviceID) const;
    // Trusts that certificate for the device, and lets it take the place of the computer it replaces.
    void adopt(const QString& deviceID, const QString& fingerprint, const std::optional<QString>& replaces);
    void refuseFor(const QString& deviceID, const QString& fingerprint);
    void schedulePairingTick();
    void pairingTick();
    void dropPairingRequests(const QString& deviceID);
    // Sync off or quitting: no request can be answered or sent.
    void dropAllPairingRequests();

    // A callback that does nothing once this is gone.
    std::function<void()> weakly(std::function<void()> work);

    PeerSyncServices services_;
    PeerIdentity identity_;
    PeerSyncPort& port_;
    PeerDirectory directory_;
    bool syncEnabled_ = true;
    qint64 maxImageBytes_ = 0;
    bool terminated_ = false;

    std::unique_ptr<TransportSession> session_;
    std::unique_ptr<TransportAdvertiser> advertiser_;
    std::unique_ptr<TransportBrowser> browser_;
    QHash<QString, Timestamp> lastInviteAttemptByDeviceID_;
    QHash<QString, Timestamp> pendingConnectionAttemptAtByDeviceID_;
    QHash<QString, TaskHandle> lostPeerTasksByDeviceID_;
    Timestamp lastConnectivityEventAt_ = 0;
    std::optional<Timestamp> lastConnectivityResetAt_;
    TaskHandle heartbeatTask_;
    TaskHandle watchdogTask_;

    OrderedWork outgoingClips_;
    QHash<QUuid, QUuid> outboundMessageHistoryMap_;
    struct Waiting {
        ClipboardMessage message;
        std::optional<QUuid> itemID;
        qint64 bytes = 0;
        bool sent = false;  // on the wire, its receipt not back yet
    };
    QHash<QString, std::deque<Waiting>> outbox_;
    QHash<QString, Timestamp> lostAt_;  // trusted computers whose link dropped, and when
    QHash<QString, TaskHandle> reconnectTasks_;
    QHash<QString, int> failedReconnects_;
    std::deque<QUuid> recentMessageIDs_;
    QSet<QUuid> recentMessageSet_;
    // Messages are decoded elsewhere and handled here in arrival order.
    OrderedWork incomingMessages_;
    QHash<TransportPeerID, int> messagesInFlight_;
    QList<PairingRequest> received_;
    QHash<QString, PairingRequest> requested_;
    QStringList answered_;  // ids of the latest requests answered here: their repeats are not new
    QHash<QString, Timestamp> refusedRequests_;  // "device id/fingerprint" not shown again, since when
    // Invitations that carry a pairing step: declined by design, not a connection that failed.
    QSet<TransportPeerID> pairingInvitations_;
    QSet<TransportPeerID> knocks_;  // under way
    QHash<QString, TaskHandle> knockTasks_;
    QHash<QString, int> failedInvitations_;  // since the last connection, while not lost
    QSet<QString> announcedAgainFor_;        // devices we announced ourselves again for, until connected
    TaskHandle pairingTask_;
    // Addresses a person asked about, until answered; by their text.
    QHash<QString, std::function<void(const Outcome&)>> addressesAsked_;
    // The address a person added a computer by, kept with it once paired.
    QHash<QString, PeerAddress> addedAt_;
    QHash<QString, QString> rememberedProbes_;  // address text -> the paired device asked there
    QHash<QString, Timestamp> lastAddressAttemptAt_;
    TaskHandle addressesTask_;
};

}  // namespace pastiq
