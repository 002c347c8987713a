// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <cstdint>
#include <functional>
#include <optional>

namespace pastiq {

// Answers requests for targets of our CLIPBOARD that Qt would answer wrongly, on Qt's own X
// connection, before Qt sees them. Qt serves text/x-moz-url only as a copy of text/uri-list without
// the page title, and offering text/uri-list makes browsers take a link for a list of files.
class X11TargetServer final : public QAbstractNativeEventFilter {
public:
    // Our bytes of the target while we own the clipboard; none leaves the request to Qt.
    using Provider = std::function<std::optional<QByteArray>(const QByteArray& target)>;

    X11TargetServer(QByteArray target, Provider provider);
    ~X11TargetServer() override;
    X11TargetServer(const X11TargetServer&) = delete;
    X11TargetServer& operator=(const X11TargetServer&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QByteArray target_;
    Provider provider_;
    std::uint32_t clipboardAtom_ = 0;
    std::uint32_t targetAtom_ = 0;
};

}  // namespace pastiq
