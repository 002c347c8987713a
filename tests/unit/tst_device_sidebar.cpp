// SPDX-License-Identifier: GPL-3.0-or-later
// Where clips came from, the sidebar's rows and counts, the sync summary and the send targets.
#include <QtTest>

#include "model/DeviceSidebar.h"
#include "model/DeviceSymbol.h"

using namespace pastiq;

namespace {

// Checks how a sidebar built from this computer's name, the sync switch and a list of peers sorts
// clips to computers. A clip carries only its sender's name, so the lookups go from that name to a
// trusted peer's id, and the same match decides the clip's key, the count on each row and which
// target a send leaves out. The summaries are then worked out from the finished rows. Each case
// builds its own sidebar, mostly from the peers of fleet(), so nothing carries over from one to
// the next.
const QString kHere = QStringLiteral("Studio");

// isConnected keeps its default, which the expected rows below treat as away; a test that wants a
// connected peer sets it afterwards.
PeerDeviceState peer(const QString& id, const QString& name, PeerTrustState trust, bool autoSync) {
    PeerDeviceState p;
    p.id = id;
    p.displayName = name;
    p.trustState = trust;
    p.isAutoSyncEnabled = autoSync;
    return p;
}

ClipboardHistoryItem from(const QString& sender) {
    ClipboardHistoryItem item;
    item.id = QUuid::createUuid();
    item.senderName = sender;
    return item;
}

// Two trusted computers (one paused and away), one waiting for approval, one blocked.
QList<PeerDeviceState> fleet() {
    // The order is part of the fixture: rows and send targets are expected in it, and the "away"
    // row changes the laptop through index 0.
    PeerDeviceState laptop =
        peer(QStringLiteral("id-laptop"), QStringLiteral("Ada's ThinkPad"), PeerTrustState::trusted, true);
    laptop.isConnected = true;
    return {laptop,
            peer(QStringLiteral("id-pending"), QStringLiteral("Guest"), PeerTrustState::pending, true),
            peer(QStringLiteral("id-tower"), QStringLiteral("Tower"), PeerTrustState::trusted, false),
            peer(QStringLiteral("id-blocked"), QStringLiteral("Stranger"), PeerTrustState::blocked, true)};
}

}  // namespace

class TestDeviceSidebar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clipsAreKeyedByTheirComputer_data() {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("key");
        QTest::newRow("this computer") << kHere << QStringLiteral("local");
        QTest::newRow("a trusted computer") << QStringLiteral("Tower") << QStringLiteral("id-tower");
        // Guest is in the peer list, but pending, so its id is not used. The key falls back to
        // "ext:" and the sender's name, just as for a name that is in no list.
        QTest::newRow("a computer waiting for approval")
            << QStringLiteral("Guest") << QStringLiteral("ext:Guest");
        QTest::newRow("a computer no longer trusted")
            << QStringLiteral("Old Mini") << QStringLiteral("ext:Old Mini");
    }
    void clipsAreKeyedByTheirComputer() {
        QFETCH(QString, sender);
        QFETCH(QString, key);
        QCOMPARE(DeviceSidebar(kHere, true, fleet()).deviceKey(from(sender)), key);
    }

    void rowsCountsAndSummaries_data() {
        QTest::addColumn<bool>("syncEnabled");
        QTest::addColumn<QList<PeerDeviceState>>("peers");
        QTest::addColumn<QList<SidebarDevice>>("rows");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("shortSummary");
        // The 2 is the clip count, matching the two clips from kHere in the history that the test
        // builds; the laptop expects 0 and the tower 1 from the same history.
        const SidebarDevice here{
            QStringLiteral("local"), kHere, true, deviceSFSymbolName(kHere), true, 2, true, std::nullopt};
        // Switching sync off changes syncOn alone. The row stays connected, yet the summary drops
        // to 0 of 1.
        SidebarDevice herePaused = here;
        herePaused.syncOn = false;
        const SidebarDevice laptop{QStringLiteral("id-laptop"),
                                   QStringLiteral("Ada's ThinkPad"),
                                   false,
                                   deviceSFSymbolName(QStringLiteral("Ada's ThinkPad")),
                                   true,
                                   0,
                                   true,
                                   std::nullopt};
        const SidebarDevice tower{QStringLiteral("id-tower"),
                                  QStringLiteral("Tower"),
                                  false,
                                  deviceSFSymbolName(QStringLiteral("Tower")),
                                  false,
                                  1,
                                  false,
                                  std::nullopt};
        QTest::newRow("alone, syncing") << true << QList<PeerDeviceState>() << QList{here}
                                        << QStringLiteral("1 of 1 syncing") << QStringLiteral("1/1 on");
        QTest::newRow("alone, paused") << false << QList<PeerDeviceState>() << QList{herePaused}
                                       << QStringLiteral("0 of 1 syncing") << QStringLiteral("0/1 on");
        // This computer and the laptop are on and connected, the tower is neither, which gives 2
        // of 3. Guest and Stranger have auto sync on but are not trusted, so they add neither a
        // row nor to the total.
        QTest::newRow("trusted computers only, in order")
            << true << fleet() << QList{here, laptop, tower} << QStringLiteral("2 of 3 syncing")
            << QStringLiteral("2/3 on");
        // Switched on but away: not syncing.
        QList<PeerDeviceState> laptopAway = fleet();
        laptopAway[0].isConnected = false;
        SidebarDevice laptopRowAway = laptop;
        // syncOn stays true here, so the drop from 2 of 3 to 1 of 3 comes from the connection
        // alone: a row must be both on and connected to count as syncing.
        laptopRowAway.connected = false;
        QTest::newRow("a trusted computer away")
            << true << laptopAway << QList{here, laptopRowAway, tower} << QStringLiteral("1 of 3 syncing")
            << QStringLiteral("1/3 on");
    }
    void rowsCountsAndSummaries() {
        QFETCH(bool, syncEnabled);
        QFETCH(QList<PeerDeviceState>, peers);
        QFETCH(QList<SidebarDevice>, rows);
        QFETCH(QString, summary);
        QFETCH(QString, shortSummary);
        // The clip of a computer no longer trusted is counted under no row.
        const QList<ClipboardHistoryItem> history{from(kHere), from(kHere), from(QStringLiteral("Tower")),
                                                  from(QStringLiteral("Old Mini"))};
        const QList<SidebarDevice> devices = DeviceSidebar(kHere, syncEnabled, peers).devices(history);
        QCOMPARE(devices, rows);
        // Both summaries take the rows and not the sidebar, so they can only count what the rows
        // say.
        QCOMPARE(DeviceSidebar::syncSummary(devices), summary);
        QCOMPARE(DeviceSidebar::syncShort(devices), shortSummary);
    }

    void sendTargetsSkipTheOrigin_data() {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QList<bool>>("enabled");
        // The paused tower is still offered, but as a disabled target; only lack of trust or being
        // the origin takes a computer off the list.
        QTest::newRow("from here: every trusted computer")
            << kHere << QStringList{QStringLiteral("id-laptop"), QStringLiteral("id-tower")}
            << QList{true, false};
        QTest::newRow("from the tower: not back to it")
            << QStringLiteral("Tower") << QStringList{QStringLiteral("id-laptop")} << QList{true};
        // The sender matches no trusted peer, so there is no origin to skip and both computers
        // remain.
        QTest::newRow("from a computer no longer trusted: every trusted one")
            << QStringLiteral("Old Mini")
            << QStringList{QStringLiteral("id-laptop"), QStringLiteral("id-tower")} << QList{true, false};
    }
    void sendTargetsSkipTheOrigin() {
        QFETCH(QString, sender);
        QFETCH(QStringList, targets);
        QFETCH(QList<bool>, enabled);
        // Collected into parallel lists so that a failure shows whether the ids, their order or
        // one of the flags differs.
        QStringList ids;
        QList<bool> on;
        QList<bool> connected;
        for (const SendTarget& t : DeviceSidebar(kHere, true, fleet()).sendTargets(from(sender))) {
            ids.append(t.id);
            on.append(t.enabled);
            connected.append(t.connected);
        }
        QCOMPARE(ids, targets);
        QCOMPARE(on, enabled);
        QCOMPARE(connected, enabled);  // the paused tower is also the one away
    }

    // Two trusted computers of one name: the lookup answers, with the first of them.
    void sharedNamesStillAnswer() {
        QList<PeerDeviceState> twins{
            peer(QStringLiteral("id-a"), QStringLiteral("Desk"), PeerTrustState::trusted, true),
            peer(QStringLiteral("id-b"), QStringLiteral("Desk"), PeerTrustState::trusted, true)};
        const DeviceSidebar sidebar(kHere, true, twins);
        QCOMPARE(sidebar.deviceKey(from(QStringLiteral("Desk"))), QStringLiteral("id-a"));
        // Lookup by id still tells the twins apart, although lookup by name reaches only the
        // first. An id that is not in the list gives a null pointer, so callers must check for it.
        QVERIFY(sidebar.peer(QStringLiteral("id-b")) != nullptr);
        QVERIFY(sidebar.peer(QStringLiteral("id-pending")) == nullptr);
        // Two rows of one name read apart, by the start of their ids; a name alone stays plain.
        QStringList names;
        for (const SidebarDevice& row : sidebar.devices({})) {
            names.append(row.name);
        }
        // The suffix is the start of the id without its hyphen and in capitals: id-a gives IDA.
        QCOMPARE(names, (QStringList{kHere, QStringLiteral("Desk · IDA"), QStringLiteral("Desk · IDB")}));
        QCOMPARE(sidebar.trustedTargets().front().name, QStringLiteral("Desk · IDA"));
        // The same peer loses its suffix once its twin is gone, so a label depends on the whole
        // peer list and must not be kept when that list changes.
        const DeviceSidebar alone(kHere, true, {twins.front()});
        QCOMPARE(alone.label(twins.front()), QStringLiteral("Desk"));
    }
};

QTEST_GUILESS_MAIN(TestDeviceSidebar)
#include "tst_device_sidebar.moc"
