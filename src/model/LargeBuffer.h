// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <cstddef>

namespace pastiq {

// A byte array for tens of megabytes (image bytes, their Base64 text). Asks the kernel for huge pages
// before anything is written: touching fresh memory page by page costs more than encoding into it.
QByteArray allocateLargeByteArray(qsizetype size);
void reserveLarge(QByteArray& bytes, qsizetype capacity);
// The same advice for memory made elsewhere, such as a parser's buffers: the whole huge pages inside
// [data, data + size), when there are at least two.
void adviseHugePages(void* data, std::size_t size);

}  // namespace pastiq
