// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantMap>

namespace pastiq {

class ComputersPort;
class ToastCenter;

// The request another computer sent to pair with this one, as the window asks the person about it:
// the oldest waiting, with its code to compare, until it is accepted, rejected or it lapses. The
// end of a request this computer sent is a toast.
class PairingPrompt final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the main window's model has it")
    // {id, requestID, name, code, symbol, title, newCertificate}; empty while nothing asks.
    Q_PROPERTY(QVariantMap request READ request NOTIFY requestChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY requestChanged)
public:
    PairingPrompt(ComputersPort& computers, ToastCenter& toasts, QObject* parent = nullptr);

    QVariantMap request() const;
    bool shown() const { return !request().isEmpty(); }
    // Answers the request shown, when it is still the one with that id.
    Q_INVOKABLE void answer(bool accept, const QString& requestID);

Q_SIGNALS:
    void requestChanged();

private:
    ComputersPort& computers_;
    ToastCenter& toasts_;
};

}  // namespace pastiq
