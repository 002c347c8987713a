// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fake/LoopbackServiceDirectory.h"

#include <QTimer>
#include <algorithm>
#include <utility>

namespace pastiq {

// Plays service discovery among publishers and browsers that share one State, which they hold by
// shared_ptr and so may outlive the directory. Publishing or announcing appends an entry and
// queues a resolved event for the browsers of its type; unpublishing or withdrawing takes the
// entry out and queues a removed event. Browsing replays the entries already present, so it does
// not matter which side starts first. Events go through zero timers, so a receiver is not called
// back from inside the call that caused the event.
struct LoopbackServiceDirectory::State {
    struct Entry {
        QString serviceType;
        ServiceRecord record;
        const void* owner = nullptr;  // the publisher, or nullptr for announced records
    };
    QList<Entry> entries;
    QList<QPointer<ServiceBrowser>> browsers;
    // Keyed by raw pointer: browse sets the key and stop takes it away, so a browser must be
    // stopped before its memory goes.
    QHash<ServiceBrowser*, QString> browsedType;
    QString nextPublishFailure;

    void toBrowsers(const QString& type, const std::function<void(ServiceBrowser&)>& event) {
        for (const QPointer<ServiceBrowser>& browser : browsers) {
            if (browser && browsedType.value(browser.data()) == type) {
                // The browser is also the timer's context, so destroying it cancels events still
                // queued for it.
                QTimer::singleShot(0, browser.data(), [browser, event] {
                    if (browser) {
                        event(*browser);
                    }
                });
            }
        }
    }

    void add(const Entry& entry) {
        entries.append(entry);
        toBrowsers(entry.serviceType,
                   [record = entry.record](ServiceBrowser& b) { Q_EMIT b.resolved(record); });
    }

    void remove(const std::function<bool(const Entry&)>& match) {
        // Runs from the back so that takeAt does not shift the entries still to be looked at.
        for (qsizetype i = entries.size() - 1; i >= 0; --i) {
            if (match(entries.at(i))) {
                const Entry gone = entries.takeAt(i);
                // The name is copied into the event because the entry is gone by the time the
                // event runs.
                toBrowsers(gone.serviceType,
                           [name = gone.record.name](ServiceBrowser& b) { Q_EMIT b.removed(name); });
            }
        }
    }
};

namespace {

using State = LoopbackServiceDirectory::State;

class LoopbackPublisher final : public ServicePublisher {
public:
    explicit LoopbackPublisher(std::shared_ptr<State> state) : state_(std::move(state)) {}
    // Entries hold the bare address of their publisher. Left behind, they would stay listed and
    // could be taken for those of a later publisher at the same address.
    ~LoopbackPublisher() override { unpublish(); }

    void publish(const QString& serviceType, const QString& name, quint16 port,
                 const QMap<QString, QString>& txt) override {
        // A publisher has at most one entry. Removing the old one first also frees its name, so
        // publishing "Desk" again keeps "Desk" instead of becoming "Desk #2". It goes even if this
        // publish is then made to fail.
        unpublish();
        if (!state_->nextPublishFailure.isEmpty()) {
            // The exchange empties the stored error, so just one publish fails. The failure is
            // reported from the event loop, after publish has returned.
            const QString error = std::exchange(state_->nextPublishFailure, QString());
            QTimer::singleShot(0, this, [this, error] { Q_EMIT failed(error); });
            return;
        }
        QString unique = name;
        // Tries the plain name, then numbers from 2 until one is free within this service type:
        // with "Desk" and "Desk #2" taken, the next is "Desk #3". Announced records take up names
        // as well.
        for (int n = 2; std::any_of(state_->entries.cbegin(), state_->entries.cend(),
                                    [&](const State::Entry& e) {
                                        return e.serviceType == serviceType && e.record.name == unique;
                                    });
             ++n) {
            unique = QStringLiteral("%1 #%2").arg(name).arg(n);
        }
        state_->add({serviceType, {unique, txt, QHostAddress(QHostAddress::LocalHost), port}, this});
    }

    void unpublish() override {
        state_->remove([this](const State::Entry& e) { return e.owner == this; });
    }

private:
    std::shared_ptr<State> state_;
};

class LoopbackBrowser final : public ServiceBrowser {
public:
    explicit LoopbackBrowser(std::shared_ptr<State> state) : state_(std::move(state)) {
        state_->browsers.append(this);
    }
    ~LoopbackBrowser() override {
        stop();
        state_->browsers.removeAll(this);
    }

    void browse(const QString& serviceType) override {
        state_->browsedType.insert(this, serviceType);
        // Entries added before this call were sent to the browsers of that time, so this one has
        // to be told of them here.
        for (const State::Entry& entry : state_->entries) {
            if (entry.serviceType == serviceType) {
                QTimer::singleShot(0, this, [this, record = entry.record] { Q_EMIT resolved(record); });
            }
        }
    }

    void stop() override { state_->browsedType.remove(this); }

private:
    std::shared_ptr<State> state_;
};

}  // namespace

LoopbackServiceDirectory::LoopbackServiceDirectory() : state_(std::make_shared<State>()) {}
LoopbackServiceDirectory::~LoopbackServiceDirectory() = default;

std::unique_ptr<ServicePublisher> LoopbackServiceDirectory::makePublisher() {
    return std::make_unique<LoopbackPublisher>(state_);
}

std::unique_ptr<ServiceBrowser> LoopbackServiceDirectory::makeBrowser() {
    return std::make_unique<LoopbackBrowser>(state_);
}

void LoopbackServiceDirectory::announce(const QString& serviceType, const ServiceRecord& record) {
    state_->add({serviceType, record, nullptr});
}

void LoopbackServiceDirectory::withdraw(const QString& serviceType, const QString& name) {
    state_->remove(
        [&](const State::Entry& e) { return e.serviceType == serviceType && e.record.name == name; });
}

void LoopbackServiceDirectory::failNextPublish(const QString& error) {
    state_->nextPublishFailure = error;
}

QList<ServiceRecord> LoopbackServiceDirectory::published(const QString& serviceType) const {
    QList<ServiceRecord> out;
    for (const State::Entry& entry : state_->entries) {
        // Announced records have no owner and are left out.
        if (entry.serviceType == serviceType && entry.owner != nullptr) {
            out.append(entry.record);
        }
    }
    return out;
}

}  // namespace pastiq
