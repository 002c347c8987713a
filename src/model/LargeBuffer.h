#pragma once

#include <QByteArray>

namespace pastiq {

// A byte array for tens of megabytes (image bytes, their Base64 text). Asks the kernel for huge pages
// before anything is written: touching fresh memory page by page costs more than encoding into it.
QByteArray allocateLargeByteArray(qsizetype size);
void reserveLarge(QByteArray& bytes, qsizetype capacity);

}  // namespace pastiq
