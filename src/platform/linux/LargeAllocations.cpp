// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/LargeAllocations.h"

#include <malloc.h>

namespace pastiq {

void returnLargeAllocationsWhenFreed() {
    // A fixed threshold also turns off glibc's raising of it (and of the heap trim threshold).
    constexpr int kThreshold = 4 << 20;
    mallopt(M_MMAP_THRESHOLD, kThreshold);
}

}  // namespace pastiq
