// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pastiq {

// Makes every large allocation (a clip's bytes, their Base64 text, a parser's buffers for them, a
// decoded image) a mapping of its own that goes back to the system the moment it is freed. By default
// glibc raises its threshold for that to the size of any large block freed, up to 32 MiB, so after a
// few big clips such blocks come from the heap and their memory stays with the process. Call once,
// at the start of main, before any thread runs.
void returnLargeAllocationsWhenFreed();

}  // namespace pastiq
