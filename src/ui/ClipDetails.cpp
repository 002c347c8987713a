// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ClipDetails.h"

#include <QHash>
#include <cmath>

#include "model/ClipPresentation.h"
#include "model/ClipboardPayloadDisplay.h"

namespace pastiq {

QVariantList receiptRows(const ClipboardHistoryItem& item) {
    QVariantList rows;
    for (const DeviceReceipt& r : item.deviceReceipts) {
        rows.append(QVariantMap{{QStringLiteral("name"), r.deviceName},
                                {QStringLiteral("state"), QString::fromLatin1(rawValue(r.state))},
                                {QStringLiteral("label"), deliveryLabel(r.state)},
                                {QStringLiteral("date"), r.date}});
    }
    return rows;
}

QVariantMap clipDetails(const ClipboardHistoryItem& item) {
    const PayloadSummary& p = item.payload;
    const ClipCardKind kind = cardKind(item);
    static const QHash<ClipCardKind, QString> types{{ClipCardKind::text, QStringLiteral("Text snippet")},
                                                    {ClipCardKind::image, QStringLiteral("Image")},
                                                    {ClipCardKind::link, QStringLiteral("Link")},
                                                    {ClipCardKind::color, QStringLiteral("Color")}};
    const ExtraMetadata extra = extraMetadata(item);
    const QString hex = hexColor(p).value_or(QStringLiteral("#000000"));
    return {{QStringLiteral("id"), item.id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("fingerprint"), item.fingerprint},
            {QStringLiteral("cardKind"), cardKindName(kind)},
            {QStringLiteral("typeLabel"), types.value(kind)},
            {QStringLiteral("text"), p.text ? *p.text : display::previewText(p)},
            {QStringLiteral("monospace"), usesMonospace(p)},
            {QStringLiteral("host"), cardHost(p)},
            {QStringLiteral("linkTitle"), p.linkTitle ? *p.linkTitle : display::title(p)},
            {QStringLiteral("address"), p.urlString.value_or(p.text.value_or(QString()))},
            {QStringLiteral("hexColor"), hex},
            {QStringLiteral("whiteInk"), readableInk(hex) == ReadableInk::white},
            {QStringLiteral("imageFilename"), imageFilename(item)},
            {QStringLiteral("senderName"), item.senderName},
            {QStringLiteral("date"), item.date},
            {QStringLiteral("extraLabel"), extra.label},
            {QStringLiteral("extraValue"), extra.value},
            {QStringLiteral("isPinned"), item.isPinned},
            {QStringLiteral("receipts"), receiptRows(item)}};
}

QVariantList sendTargetRows(const QList<SendTarget>& targets) {
    QVariantList rows;
    for (const SendTarget& t : targets) {
        rows.append(QVariantMap{{QStringLiteral("id"), t.id},
                                {QStringLiteral("name"), t.name},
                                {QStringLiteral("symbol"), t.symbol},
                                {QStringLiteral("enabled"), t.enabled}});
    }
    return rows;
}

QString relativeTimeText(double date, Timestamp now) {
    return std::isfinite(date) ? PQRelativeTime::string(date, now) : QString();
}

}  // namespace pastiq
