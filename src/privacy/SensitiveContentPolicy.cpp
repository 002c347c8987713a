// SPDX-License-Identifier: GPL-3.0-or-later
#include "privacy/SensitiveContentPolicy.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <array>

#include "model/TextCaseSearch.h"

namespace pastiq::SensitiveContentPolicy {
namespace {

constexpr std::array<const char*, 5> kPrivateKeyHeaders{
    "-----BEGIN OPENSSH PRIVATE KEY-----", "-----BEGIN RSA PRIVATE KEY-----",
    "-----BEGIN EC PRIVATE KEY-----",      "-----BEGIN DSA PRIVATE KEY-----",
    "-----BEGIN PRIVATE KEY-----",
};

// The published token formats of the services people most often paste by mistake.
const std::array<QRegularExpression, 7>& secretPatterns() {
    constexpr auto unicode = QRegularExpression::UseUnicodePropertiesOption;
    constexpr auto anyCase = QRegularExpression::CaseInsensitiveOption;
    static const std::array<QRegularExpression, 7> patterns{
        // Payment provider secret and restricted keys, live and test.
        QRegularExpression(QStringLiteral(R"(\b[sr]k_(?:live|test)_[A-Za-z0-9]{16,}\b)"), unicode | anyCase),
        // Code hosting: fine-grained personal access tokens, then the classic token kinds.
        QRegularExpression(QStringLiteral(R"(\bgithub_pat_[A-Za-z0-9_]{22,}\b)"), unicode),
        QRegularExpression(QStringLiteral(R"(\bgh[pousr]_[A-Za-z0-9_]{20,}\b)"), unicode),
        // Cloud access key ids.
        QRegularExpression(QStringLiteral(R"(\bAKIA[0-9A-Z]{16}\b)"), unicode),
        // Team chat tokens.
        QRegularExpression(QStringLiteral(R"(\bxox[baprs]-[A-Za-z0-9-]{20,}\b)"), unicode),
        // JSON Web Tokens: a header that starts with {"<letter>, then payload and signature.
        QRegularExpression(QStringLiteral(R"(\beyJ[A-Za-z0-9_-]+\.[A-Za-z0-9_-]+\.[A-Za-z0-9_-]+\b)"),
                           unicode),
        // A labelled credential.
        QRegularExpression(
            QStringLiteral(
                R"(\b(?:api[_-]?key|access[_-]?token|auth[_-]?token|secret)\s*[:=]\s*['"]?[A-Za-z0-9_\-./+=]{16,})"),
            unicode | anyCase),
    };
    return patterns;
}

bool containsPrivateKey(const QString& text) {
    // Upper case without an upper-case copy: a large clip is looked at in small pieces.
    QList<QLatin1String> headers;
    for (const char* header : kPrivateKeyHeaders) {
        headers.append(QLatin1String(header));
    }
    return containsInCase(text, TextCase::upper, headers).contains(true);
}

bool containsLikelySecret(const QString& text) {
    const auto& patterns = secretPatterns();
    return std::any_of(patterns.begin(), patterns.end(),
                       [&text](const QRegularExpression& re) { return re.match(text).hasMatch(); });
}

QStringList inspectedParts(const ClipboardPayload& p) {
    QStringList parts;
    switch (p.kind) {
        case ClipboardPayloadKind::text:
        case ClipboardPayloadKind::code:
        case ClipboardPayloadKind::link:
        case ClipboardPayloadKind::browserTab:
            for (const auto* field : {&p.text, &p.urlString, &p.linkTitle}) {
                if (*field) {
                    parts.append(**field);
                }
            }
            break;
        case ClipboardPayloadKind::image:
            break;
        case ClipboardPayloadKind::file:
        case ClipboardPayloadKind::folder:
            for (const ClipboardAttachment& a : p.attachments) {
                parts.append(a.name + QLatin1Char('\n') + a.originalPath);
            }
            break;
    }
    return parts;
}

}  // namespace

QString sensitiveContentText(const ClipboardPayload& p) {
    return inspectedParts(p).join(QLatin1Char('\n'));
}

Decision decision(const ClipboardPayload& payload) {
    // A text clip alone is inspected as it is, never copied.
    const QStringList parts = inspectedParts(payload);
    const QString text = parts.size() == 1 ? parts.front() : parts.join(QLatin1Char('\n'));
    if (text.isEmpty()) {
        return {};
    }
    if (containsPrivateKey(text)) {
        return {Finding::privateKey,
                QCoreApplication::translate("SensitiveContentPolicy", "Private key material detected.")};
    }
    if (containsLikelySecret(text)) {
        return {Finding::likelySecret,
                QCoreApplication::translate("SensitiveContentPolicy",
                                            "Possible token, API key, or credential detected.")};
    }
    return {};
}

}  // namespace pastiq::SensitiveContentPolicy
