// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pastiq::MozUrl {

// text/x-moz-url, the type browsers give a link with its page title: the URL and, on the next line,
// the title, in UTF-16. Firefox writes it in the machine's byte order without a byte-order mark.

// The lines, each trimmed. UTF-16 in either byte order (with or without a mark), or UTF-8 from
// programs that write it so.
QStringList decode(const QByteArray& raw);

// URL and title as Firefox writes them: UTF-16, little-endian, no mark.
QByteArray encode(const QString& url, const QString& title);

}  // namespace pastiq::MozUrl
