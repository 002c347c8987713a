// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "model/ClipboardPayloadModels.h"

namespace pastiq {

// Why a clip is leaving: a likely secret goes by hand only, after a second send.
enum class SensitiveAction { automaticSync, manualSend };

}  // namespace pastiq

namespace pastiq::SensitiveContentPolicy {

enum class Finding { none, likelySecret, privateKey };

struct Decision {
    Finding finding = Finding::none;
    QString message;  // empty for none
    bool operator==(const Decision&) const = default;
};

// What of a clip is inspected: its texts and URL, file names and paths; never image or file bytes.
QString sensitiveContentText(const ClipboardPayload& payload);
Decision decision(const ClipboardPayload& payload);

}  // namespace pastiq::SensitiveContentPolicy
