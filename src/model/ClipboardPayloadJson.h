// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Payload pieces of the JSON codec, for the decoders of records that embed a payload (history items,
// wire messages). Only source files include this header.

#include <optional>

#include "model/ClipboardPayloadModels.h"
#include "model/JsonReader.h"
#include "model/JsonWriter.h"

namespace pastiq {

void writeClipboardPayload(json::JsonWriter& writer, const ClipboardPayload& payload);
std::optional<ClipboardPayload> readClipboardPayload(json::Element element);

}  // namespace pastiq
