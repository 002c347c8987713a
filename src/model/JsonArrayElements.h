// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <functional>

namespace pastiq {

// Cuts a JSON array of objects that arrives in pieces into its elements, so a document far larger
// than memory (a history export) is read one element at a time. Only the array's own syntax is
// checked here (brackets, commas, strings); each element is parsed strictly by whoever takes it.
// simdjson parses whole documents in memory; its document streams want elements separated by white
// space, not an array, so this small scanner is ours.
class JsonArrayElements {
public:
    using Take = std::function<bool(const QByteArray& element)>;

    // More of the document. Each element whose closing brace is in it goes to take, in order; false
    // when the bytes cannot be such an array or take refused an element (nothing more is taken).
    bool feed(QByteArrayView bytes, const Take& take);
    // The closing bracket came, with nothing but white space after it.
    bool finished() const { return state_ == State::done && !failed_; }
    // The largest element so far, in bytes.
    qsizetype largestElement() const { return largest_; }

private:
    enum class State { beforeArray, firstElementOrEnd, elementOrEnd, element, separatorOrEnd, done };

    State state_ = State::beforeArray;
    bool failed_ = false;
    int depth_ = 0;
    bool inString_ = false;
    bool escaped_ = false;
    QByteArray current_;
    qsizetype largest_ = 0;
};

}  // namespace pastiq
