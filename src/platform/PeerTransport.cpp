// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PeerTransport.h"

namespace pastiq {

// Copies of a handler point at one State, so an answer through one of them counts for all, and the
// decline of an unanswered invitation runs in its destructor, when the last copy goes.
struct InvitationHandler::State {
    Answer answer;
    Fault fault;
    bool answered = false;

    ~State() {
        if (!answered && answer) {
            if (fault) {
                fault("invitation dropped without an answer");
            }
            answer(false, nullptr);
        }
    }
};

InvitationHandler::InvitationHandler(Answer answer, Fault fault) : state_(std::make_shared<State>()) {
    state_->answer = std::move(answer);
    state_->fault = std::move(fault);
}

bool InvitationHandler::isAnswered() const {
    return state_ && state_->answered;
}

void InvitationHandler::answer(bool accept, TransportSession* session) {
    if (!state_) {
        return;
    }
    if (state_->answered) {
        if (state_->fault) {
            state_->fault("invitation answered twice");
        }
        return;
    }
    // Set before the callback runs, so answering again from inside it is reported as a fault.
    state_->answered = true;
    if (state_->answer) {
        state_->answer(accept, session);
    }
}

}  // namespace pastiq
