#pragma once

#include <QVariantMap>

#include "model/ClipboardHistoryModels.h"

namespace pastiq {

// What a detail view shows of one clip (kind, texts, colour, file name, where and when it came from,
// its extra metadata), for the main window's panel and the quick search's detail column alike.
QVariantMap clipDetails(const ClipboardHistoryItem& item);

}  // namespace pastiq
