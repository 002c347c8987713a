// SPDX-License-Identifier: GPL-3.0-or-later
// Display texts and search text of summarised clips: the payload rules, with a long text's own counts.
#include "model/ClipPresentation.h"
#include "model/ClipboardPayloadDisplay.h"
#include "model/ClipboardPayloadSearch.h"
#include "model/SummaryDescription.h"

namespace pastiq {

namespace display {

// Answers the display and search questions for a summarised clip by turning the summary into a
// payload with describedPayload and passing that to the overload for payloads, so both forms of a
// clip follow one set of rules. Only detailText departs from this, because a long text brings its
// own line and character counts with it.
QString title(const PayloadSummary& s) {
    return title(describedPayload(s));
}

QString previewText(const PayloadSummary& s) {
    return previewText(describedPayload(s));
}

QString detailText(const PayloadSummary& s) {
    if (!s.longText) {
        return detailText(describedPayload(s));
    }
    // The language goes before the line count when there is a hint; without one the line count
    // stands alone.
    if (s.kind == ClipboardPayloadKind::code) {
        const QString lines = lineCountText(s.longText->lineCount);
        return s.languageHint ? capitalized(*s.languageHint) + QStringLiteral(" \u2022 ") + lines : lines;
    }
    if (s.kind == ClipboardPayloadKind::text) {
        return characterCountText(s.longText->characterCount);
    }
    return detailText(describedPayload(s));
}

QString attachmentSummary(const PayloadSummary& s) {
    return attachmentSummary(describedPayload(s));
}

std::optional<QString> hostDisplay(const PayloadSummary& s) {
    return hostDisplay(describedPayload(s));
}

std::optional<QString> urlDisplay(const PayloadSummary& s) {
    return urlDisplay(describedPayload(s));
}

}  // namespace display

QString searchableText(const PayloadSummary& s) {
    return searchableText(describedPayload(s));
}

std::optional<QString> hexColor(const PayloadSummary& s) {
    return hexColor(describedPayload(s));
}

}  // namespace pastiq
