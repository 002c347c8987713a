#include "model/LargeBuffer.h"

#include <sys/mman.h>

#include <cstdint>

namespace pastiq {
namespace {

constexpr qsizetype kHugePage = qsizetype{2} << 20;

void adviseHugePages(char* data, qsizetype size) {
    if (size < 2 * kHugePage) {
        return;
    }
    const auto begin =
        (reinterpret_cast<std::uintptr_t>(data) + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + static_cast<std::uintptr_t>(size)) &
                     ~std::uintptr_t(kHugePage - 1);
    if (end > begin) {
        // Advice only: without transparent huge pages nothing changes.
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
}

}  // namespace

QByteArray allocateLargeByteArray(qsizetype size) {
    QByteArray bytes;
    reserveLarge(bytes, size);
    bytes.resize(size);
    return bytes;
}

void reserveLarge(QByteArray& bytes, qsizetype capacity) {
    bytes.reserve(capacity);
    adviseHugePages(bytes.data(), bytes.capacity());
}

}  // namespace pastiq
