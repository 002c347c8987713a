// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QUuid>
#include <functional>

#include "model/ClipboardHistoryModels.h"

namespace pastiq::bench {

// 500 clips as a person's history holds them, newest first: every tenth an image (its bytes from
// image(i), of the given size), then seven texts, two links and a file in each ten.
inline QList<ClipboardHistoryRecord> makeHistory(const std::function<QByteArray(int)>& image, int imageWidth,
                                                 int imageHeight) {
    // The position i settles each clip's kind, date and wording, so apart from the random ids and
    // whatever image() returns, two calls build the same history. The caller gets the list by
    // value and owns it.
    QList<ClipboardHistoryRecord> items;
    for (int i = 0; i < 500; ++i) {
        ClipboardHistoryRecord item;
        item.id = QUuid::createUuid();
        item.source = QStringLiteral("Copied on this computer");
        item.senderName = QStringLiteral("Studio");
        // One second older per step keeps the dates in list order: item 0 has 800000000 and item
        // 499 has 799999501.
        item.date = 800000000 - i;
        // A reference, not a copy: what the branches below write lands in item.payload.
        ClipboardPayload& p = item.payload;
        p.sourceAppBundleID = QStringLiteral("org.example.Editor");
        p.sourceAppName = QStringLiteral("Editor");
        if (i % 10 == 0) {
            p.kind = ClipboardPayloadKind::image;
            // Called for i = 0, 10, 20 up to 490, so 50 times in one history.
            p.imageData = image(i);
            p.imageWidth = imageWidth;
            p.imageHeight = imageHeight;
        } else if (i % 10 < 7) {
            // Remainders 1 to 6 come here and leave p.kind at its default. The sentence is
            // repeated one to five times to vary the length: i = 14 gives 1 + 4 = 5 copies.
            p.text = QStringLiteral("Some copied text number %1 with a few more words in it.")
                         .arg(i)
                         .repeated(1 + i % 5);
        } else if (i % 10 < 9) {
            p.kind = ClipboardPayloadKind::link;
            p.urlString = QStringLiteral("https://example.com/articles/%1").arg(i);
            p.text = p.urlString;
        } else {
            p.kind = ClipboardPayloadKind::file;
            ClipboardAttachment a;
            a.id = QUuid::createUuid();
            a.name = QStringLiteral("report-%1.pdf").arg(i);
            a.originalPath = QStringLiteral("/home/ada/Documents/") + a.name;
            a.byteCount = 123456;
            p.attachments = {a};
        }
        // Taken from the payload's contents, so it has to follow the branches that fill them.
        item.fingerprint = p.fingerprint();
        items.append(item);
    }
    return items;
}

}  // namespace pastiq::bench
