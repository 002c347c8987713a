// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// History entry pieces of the JSON codec, for documents that hold entries (the history file, the
// history store's index). Only source files include this header.

#include <functional>
#include <optional>

#include "model/ClipboardHistoryModels.h"
#include "model/JsonReader.h"
#include "model/JsonWriter.h"

namespace pastiq {

// extra, when given, adds keys of its own to the entry's object.
void writeHistoryEntry(json::JsonWriter& writer, const ClipboardHistoryRecord& entry,
                       const std::function<void(json::JsonWriter&)>& extra = {});
std::optional<ClipboardHistoryRecord> readHistoryEntry(json::Element element);

}  // namespace pastiq
