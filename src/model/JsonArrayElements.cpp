// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/JsonArrayElements.h"

namespace pastiq {
namespace {

// Walks the bytes once as a state machine, gathering each top-level object in a buffer and handing
// it over when its last bracket closes. Position, nesting depth, string and escape flags and the
// partial element are members, so a piece may end anywhere, even between a backslash and the
// character it escapes. A failure is never reset: later calls return false without reading on.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

bool JsonArrayElements::feed(QByteArrayView bytes, const Take& take) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end && !failed_) {
        if (state_ == State::element) {
            // Copied in runs: a large element is mostly one long string (Base64).
            const char* run = p;
            for (; p < end; ++p) {
                const char c = *p;
                // Brackets inside a string must not count towards the depth, and an escaped quote
                // must not end the string.
                if (inString_) {
                    if (escaped_) {
                        escaped_ = false;
                    } else if (c == '\\') {
                        escaped_ = true;
                    } else if (c == '"') {
                        inString_ = false;
                    }
                    continue;
                }
                if (c == '"') {
                    inString_ = true;
                } else if (c == '{' || c == '[') {
                    ++depth_;
                } else if (c == '}' || c == ']') {
                    // For {"a":[1]} the depth runs 1, 2, 1, 0; the step forward then takes the
                    // last brace into the run.
                    if (--depth_ == 0) {
                        ++p;
                        break;
                    }
                }
            }
            // When the piece ends inside an element, its part is saved here and the next call
            // continues it.
            current_.append(run, p - run);
            if (depth_ == 0) {
                largest_ = std::max(largest_, current_.size());
                const bool taken = take(current_);
                current_.clear();
                current_.squeeze();  // a large element's room is not kept for the next small one
                state_ = State::separatorOrEnd;
                failed_ = !taken;
            }
            continue;
        }
        const char c = *p++;
        if (isSpace(c)) {
            continue;
        }
        switch (state_) {
            case State::beforeArray:
                failed_ = c != '[';
                state_ = State::firstElementOrEnd;
                break;
            case State::firstElementOrEnd:
            case State::elementOrEnd:
                // Only a fresh array may close here: [] is accepted, while [{},] fails because a
                // comma leads to elementOrEnd.
                if (c == ']' && state_ == State::firstElementOrEnd) {
                    state_ = State::done;
                } else if (c == '{') {
                    // The opening brace is read outside the copying loop, so it is added by hand
                    // and counted as depth 1.
                    current_.append(c);
                    depth_ = 1;
                    state_ = State::element;
                } else {
                    failed_ = true;  // only objects, and no comma before the closing bracket
                }
                break;
            case State::separatorOrEnd:
                if (c == ',') {
                    state_ = State::elementOrEnd;
                } else {
                    failed_ = c != ']';
                    state_ = State::done;
                }
                break;
            case State::done:
                failed_ = true;  // something after the array
                break;
            case State::element:
                break;
        }
    }
    return !failed_;
}

}  // namespace pastiq
