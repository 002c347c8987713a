// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <functional>

namespace pastiq {

class Scheduler;

// The short message near the bottom of the main window (PQToastCenter). Each show replaces the
// toast at once; a toast goes 1.7 s after the latest show, one with an action (Undo) after 5 s so
// there is time to reach its button. The accent is a palette colour's name, so the dot follows a
// change of appearance like every other colour. Main thread only.
class ToastCenter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the program")
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY messageChanged)
    Q_PROPERTY(QString accent READ accent NOTIFY accentChanged)
    Q_PROPERTY(QString actionText READ actionText NOTIFY messageChanged)

public:
    static constexpr double displaySeconds = 1.7;
    static constexpr double actionDisplaySeconds = 5;

    explicit ToastCenter(Scheduler& scheduler, QObject* parent = nullptr);

    const QString& message() const { return message_; }
    bool shown() const { return shown_; }
    const QString& accent() const { return accent_; }
    // The toast's button, empty without one.
    const QString& actionText() const { return actionText_; }
    qint64 token() const { return token_; }

    Q_INVOKABLE void show(const QString& message, const QString& accent = QStringLiteral("success"));
    // With a button: action runs at most once, when it is pressed while this toast shows. Whatever
    // it holds is let go when the toast goes or another replaces it.
    void show(const QString& message, const QString& accent, const QString& actionText,
              std::function<void()> action);
    // The toast's button was pressed.
    Q_INVOKABLE void triggerAction();

Q_SIGNALS:
    void messageChanged();
    void accentChanged();

private:
    Scheduler& scheduler_;
    QString message_;
    bool shown_ = false;
    QString accent_ = QStringLiteral("success");
    QString actionText_;
    std::function<void()> action_;
    qint64 token_ = 0;
};

}  // namespace pastiq
