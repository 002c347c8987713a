// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <utility>

namespace pastiq {

// What an action a person asked for came to: whether it was carried out, and the sentence that tells
// them so. Callers (the commands, the views, tests) go by `done`; the status line shows `message`.
struct Outcome {
    bool done = false;
    QString message;

    static Outcome success(QString message) { return {true, std::move(message)}; }
    static Outcome refusal(QString message) { return {false, std::move(message)}; }
};

// What became of a clip given to send: it went to at least one computer; the guard holds it back
// (a likely secret waits for a second press); or it stayed here (too large, nobody to send to, …).
// The status line says which in words.
enum class SendResult { sent, heldBack, notSent };

}  // namespace pastiq
