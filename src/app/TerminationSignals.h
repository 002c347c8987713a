// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <vector>

class QSocketNotifier;

namespace pastiq {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the main thread (through a self-pipe, the one
// thing a signal handler may safely do).
class TerminationSignals final : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

Q_SIGNALS:
    void terminationRequested(int signalNumber);

private:
    QSocketNotifier* notifier_ = nullptr;
    std::vector<int> handled_;
};

}  // namespace pastiq
