// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>
#include <optional>

#include "model/ClipboardPayloadModels.h"

namespace pastiq::ClipboardPrivacyRules {

// Why a clip copied here must not be recorded or synced, or nothing. markedSecret: the clipboard
// itself said the content is a secret (password managers mark what they copy).
std::optional<QString> outgoingSuppressionMessage(const ClipboardPayload& payload,
                                                  bool blockPasswordManagerClips,
                                                  const QMap<QString, QString>& excludedAppMap,
                                                  bool markedSecret = false);

// Why a clip from another computer must not be applied here, or nothing.
std::optional<QString> incomingSuppressionMessage(const ClipboardPayload& payload, const QString& senderName,
                                                  bool blockPasswordManagerClips,
                                                  bool applyAppPoliciesToIncomingItems,
                                                  const QMap<QString, QString>& excludedAppMap);

// The clip as it may be kept: without its formatted forms when it is a password manager's (by its
// source or marked secret, whatever the settings) or the secret guard would hold it back. The rules
// above judge its plain text alone, as for any clip.
void dropConcealedFormatting(ClipboardPayload& payload, bool markedSecret);

}  // namespace pastiq::ClipboardPrivacyRules
