// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/LargeBuffer.h"

#include <sys/mman.h>

#include <cstdint>

namespace pastiq {
namespace {

// Asks the kernel to back large memory ranges with huge pages. The byte array functions reserve
// their full capacity first and pass it to adviseHugePages, so the advice comes before the caller
// fills the memory.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void adviseHugePages(void* data, std::size_t size) {
    if (size < 2 * kHugePage) {
        return;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // Rounds the start up and the end down to whole huge pages: 5 MiB starting at address 1 MiB is
    // advised from 2 to 6 MiB.
    const auto begin = (start + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
    const auto end = (start + size) & ~std::uintptr_t(kHugePage - 1);
    if (end > begin) {
        // Advice only: without transparent huge pages nothing changes.
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
}

QByteArray allocateLargeByteArray(qsizetype size) {
    QByteArray bytes;
    reserveLarge(bytes, size);
    bytes.resize(size);
    return bytes;
}

void reserveLarge(QByteArray& bytes, qsizetype capacity) {
    bytes.reserve(capacity);
    adviseHugePages(bytes.data(), static_cast<std::size_t>(bytes.capacity()));
}

}  // namespace pastiq
