// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>

#include "model/ClipboardHistoryModels.h"
#include "model/Outcome.h"
#include "storage/HistoryStore.h"

namespace pastiq {

// A clip just deleted, kept so that the delete can be undone: the item with its pin and favourite,
// and its bytes held by the history store until the last copy of this goes (then they leave with the
// next write) or the clip is put back.
struct DeletedClip {
    ClipboardHistoryItem item;
    bool pinned = false;
    bool favorite = false;
    std::shared_ptr<const HistoryStore::HeldClip> held;
};

// What a delete came to, with the clip deleted (to undo it with) when there was one.
struct Deletion : Outcome {
    std::optional<DeletedClip> clip;
};

}  // namespace pastiq
