// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <string_view>

#include "model/ClipboardHistoryModels.h"
#include "model/HistoryQuery.h"

namespace pastiq {

// The history as the commands list it, the same whether the running Pastiq answers or the store is
// read directly: [{"id","kind","title","source","sender","date","pinned","receipts":[{"device",
// "name","state","date"}]}].
QString historyListJson(const QList<ClipboardHistoryItem>& items);

// A page as the commands ask for it; kind is "" or one of all, text, image, link, color. Nothing, with
// why, for an unknown kind.
std::optional<HistoryQuery> historyQuery(uint limit, uint offset, const QString& search, const QString& kind,
                                         QString* why);

// A JSON writer's text as a QString.
QString fromUtf8View(std::string_view text);

}  // namespace pastiq
