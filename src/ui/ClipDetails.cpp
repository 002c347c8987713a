// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ClipDetails.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "model/ClipPresentation.h"
#include "model/ClipboardPayloadDisplay.h"
#include "model/TextMetrics.h"

namespace pastiq {

// Flattens history items and send targets into maps and lists for the views, which find each value
// by its string key, so a renamed key must be changed in the views too. clipDetails is the centre:
// it settles the card kind first, lets that decide the type label and whether file rows are made,
// and nests the file and receipt rows in its result. Nothing is kept between calls, and the
// results are snapshots: a later change to the clip or to the disk shows only after another call.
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

// Checks the disk once for each path of a clip copied here. For a received clip the check is
// skipped, since the same path could by chance exist on this computer and name something else.
QVariantList fileRows(const PayloadSummary& p, bool copiedHere) {
    QVariantList rows;
    for (const AttachmentSummary& a : p.attachments) {
        rows.append(
            QVariantMap{{QStringLiteral("name"), a.name},
                        {QStringLiteral("path"), a.originalPath},
                        {QStringLiteral("isDirectory"), a.isDirectory},
                        {QStringLiteral("size"),
                         a.byteCount && !a.isDirectory ? formattedByteCount(*a.byteCount) : QString()},
                        // A clip from another computer names its paths there: nothing to show here.
                        {QStringLiteral("exists"),
                         copiedHere && !a.originalPath.isEmpty() && QFileInfo::exists(a.originalPath)}});
    }
    return rows;
}

namespace {

// File clips are shown on the text card, so the attachments are looked at before the kind. Only
// folders give "Folder"; one file among them makes it "File". The emptiness test matters, as
// all_of is true for an empty list and would call plain text a folder.
QString typeLabel(const PayloadSummary& p, ClipCardKind kind) {
    if (kind == ClipCardKind::text && !p.attachments.isEmpty()) {
        const bool foldersOnly = std::all_of(p.attachments.cbegin(), p.attachments.cend(),
                                             [](const AttachmentSummary& a) { return a.isDirectory; });
        return foldersOnly ? QCoreApplication::translate("ClipDetails", "Folder")
                           : QCoreApplication::translate("ClipDetails", "File");
    }
    switch (kind) {
        case ClipCardKind::text:
            return QCoreApplication::translate("ClipDetails", "Text snippet");
        case ClipCardKind::image:
            return QCoreApplication::translate("ClipDetails", "Image");
        case ClipCardKind::link:
            return QCoreApplication::translate("ClipDetails", "Link");
        case ClipCardKind::color:
            return QCoreApplication::translate("ClipDetails", "Color");
    }
    // Reached only by a value outside the enum. With no default in the switch, the compiler can
    // warn when a new kind has no label.
    return QString();
}

}  // namespace

QVariantMap clipDetails(const ClipboardHistoryItem& item) {
    const PayloadSummary& p = item.payload;
    const ClipCardKind kind = cardKind(item);
    const ExtraMetadata extra = extraMetadata(item);
    // Black stands in when the payload holds no colour, so the ink below is worked out from a
    // usable value for every kind of clip.
    const QString hex = hexColor(p).value_or(QStringLiteral("#000000"));
    // Each key is set for every kind of clip, with a neutral value where it doesn't apply, so a
    // view can bind without testing for its presence. A fullLength of -1 means that no longer text
    // lies behind the one given; 0 or more is that text's length in characters. The address falls
    // back to the clip's text, then to an empty string.
    return {{QStringLiteral("id"), item.id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("fingerprint"), item.fingerprint},
            {QStringLiteral("cardKind"), cardKindName(kind)},
            {QStringLiteral("typeLabel"), typeLabel(p, kind)},
            {QStringLiteral("files"),
             kind == ClipCardKind::text ? fileRows(p, !item.wasDeliveredRemotely) : QVariantList()},
            {QStringLiteral("text"), p.text ? *p.text : display::previewText(p)},
            // Set when text holds only the beginning of a longer one.
            {QStringLiteral("fullLength"), p.longText ? p.longText->characterCount : qint64(-1)},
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
            {QStringLiteral("receipts"), receiptRows(item)},
            {QStringLiteral("notSentReason"), item.notSentReason.value_or(QString())},
            {QStringLiteral("isFormatted"), !p.formattedText.isEmpty()}};
}

// Keeps the order of the targets and leaves none out: one that is disabled or not connected still
// gets its row, with the flags telling the view how to show it.
QVariantList sendTargetRows(const QList<SendTarget>& targets) {
    QVariantList rows;
    for (const SendTarget& t : targets) {
        rows.append(QVariantMap{{QStringLiteral("id"), t.id},
                                {QStringLiteral("name"), t.name},
                                {QStringLiteral("symbol"), t.symbol},
                                {QStringLiteral("enabled"), t.enabled},
                                {QStringLiteral("connected"), t.connected}});
    }
    return rows;
}

// An undefined value from QML arrives here as NaN, which the finite test catches before it reaches
// the date arithmetic, as it does infinities.
QString relativeTimeText(double date, Timestamp now) {
    return std::isfinite(date) ? PQRelativeTime::string(date, now) : QString();
}

}  // namespace pastiq
