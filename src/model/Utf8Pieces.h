// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <functional>

namespace pastiq {

// Text that arrives in pieces (a large clipboard transfer) decoded as it comes, into one string equal
// to what QString::fromUtf8 makes of the whole: a piece that ends inside a character leaves its last
// bytes for the next one, so no character is ever decoded from half its bytes.
class Utf8Pieces {
public:
    // Room for the text of this many bytes, told before the pieces come.
    void reserve(qsizetype bytes) { text_.reserve(bytes); }
    void append(QByteArrayView piece);
    // The whole text; the builder is empty afterwards.
    QString take();

private:
    QStringDecoder decoder_{QStringDecoder::Utf8};
    QByteArray held_;
    QString text_;
};

// The UTF-8 of text handed to take a piece at a time, never cut inside a surrogate pair: the pieces
// together equal text.toUtf8(), without the whole of it ever being held.
void forEachUtf8Piece(QStringView text, const std::function<void(QByteArrayView)>& take);
// The size of text.toUtf8(), without making it.
qint64 utf8Length(QStringView text);

}  // namespace pastiq
