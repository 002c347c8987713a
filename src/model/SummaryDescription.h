// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Only source files of the model include this header: a payload without its large bytes must never
// reach the clipboard, a peer or a file, and outside the model nothing can make one from a summary.

#include "model/ClipboardPayloadModels.h"
#include "model/PayloadSummary.h"

namespace pastiq {

// The summary as a payload whose large bytes are absent, for the rules that only describe a clip.
ClipboardPayload describedPayload(const PayloadSummary& summary);

}  // namespace pastiq
