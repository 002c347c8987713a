// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PairingPrompt.h"

#include "coordinator/ComputersPort.h"
#include "model/DeviceSymbol.h"
#include "ui/ToastCenter.h"

namespace pastiq {

// Turns the pairing requests waiting at the computers port into the one map the window shows, and
// hands the person's answer back to the port. Nothing is cached: request() reads the port anew on
// each call, and a pairingRequests change only tells bindings to read again. Outcomes take another
// path, from the port's settling callback straight to a toast.
PairingPrompt::PairingPrompt(ComputersPort& computers, ToastCenter& toasts, QObject* parent)
    : QObject(parent), computers_(computers), toasts_(toasts) {
    computers_.whenChanged(CoreChange::pairingRequests, this, [this] { Q_EMIT requestChanged(); });
    computers_.whenPairingSettles(this, [this](const QString&, const QString& text, bool paired) {
        toasts_.show(text, paired ? QStringLiteral("success") : QStringLiteral("danger"));
    });
}

QVariantMap PairingPrompt::request() const {
    const QList<PairingRequest> requests = computers_.receivedPairingRequests();
    if (requests.isEmpty()) {
        return {};
    }
    const PairingRequest& r = requests.front();
    return {{QStringLiteral("id"), r.deviceID},
            {QStringLiteral("requestID"), r.id},
            {QStringLiteral("name"), r.name},
            {QStringLiteral("code"), r.code},
            {QStringLiteral("symbol"), deviceSFSymbolName(r.name)},
            {QStringLiteral("newCertificate"), r.newCertificate},
            {QStringLiteral("title"), pairingRequestTitle(r)}};
}

void PairingPrompt::answer(bool accept, const QString& requestID) {
    const QVariantMap shown = request();
    // Reads the port again, because the list may have changed since the window last drew it. With
    // nothing waiting the map is empty, id is an empty string and no answer is sent.
    const QString id = shown.value(QStringLiteral("id")).toString();
    // The request the person looked at, not one that took its place a moment ago.
    if (!id.isEmpty() && shown.value(QStringLiteral("requestID")).toString() == requestID) {
        computers_.answerPairing(id, accept, requestID);
    }
}

}  // namespace pastiq
