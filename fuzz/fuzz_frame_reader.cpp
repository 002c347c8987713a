// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes a connected computer sends once TLS is up, cut at random points as the network cuts
// them. However they are cut, the reader finds the same frames and the same error; every frame it
// hands on is of a kind allowed at the moment and within that kind's bound, and goes to the decoder
// its owner would use.
#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzSupport.h"
#include "model/ClipboardWireModels.h"
#include "platform/net/PeerFrames.h"
#include "platform/net/PeerGreeting.h"

using namespace pastiq;

namespace {

struct Frame {
    FrameKind kind;
    QByteArray body;
    bool operator==(const Frame&) const = default;
};

struct Outcome {
    QList<Frame> frames;
    bool ok = true;
    bool failed = false;
    bool midFrame = false;
    bool operator==(const Outcome&) const = default;
};

// The three moments of a connection: the invitee waits for an invitation (or an introduction), the
// inviter for its answer, and a session for clips and presence beats.
void allow(FrameReader& reader, int phase) {
    switch (phase) {
        case 0:
            reader.setAllowedKinds({FrameKind::invitation, FrameKind::introduction});
            break;
        case 1:
            reader.setAllowedKinds({FrameKind::acceptance, FrameKind::refusal});
            break;
        default:
            reader.setAllowedKinds({FrameKind::message, FrameKind::presence});
            break;
    }
}

bool allowedIn(int phase, FrameKind kind) {
    switch (phase) {
        case 0:
            return kind == FrameKind::invitation || kind == FrameKind::introduction;
        case 1:
            return kind == FrameKind::acceptance || kind == FrameKind::refusal;
        default:
            return kind == FrameKind::message || kind == FrameKind::presence;
    }
}

void decodeAsItsOwnerWould(FrameKind kind, const QByteArray& body) {
    switch (kind) {
        case FrameKind::invitation:
        case FrameKind::acceptance:
        case FrameKind::introduction:
            if (const auto greeting = decodeGreeting(body); greeting && greeting->context) {
                (void)decodeInvitationContext(*greeting->context);
            }
            break;
        case FrameKind::message:
        case FrameKind::presence:
            if (const auto message = decodeWireMessage(body); message && message->clipboard) {
                fuzz::presentPayload(message->clipboard->payload);
            }
            break;
        case FrameKind::refusal:
            break;
    }
}

Outcome read(int phase, QByteArrayView stream, const QList<qsizetype>& cuts, bool decode) {
    FrameReader reader;
    allow(reader, phase);
    Outcome outcome;
    bool done = false;
    const auto onFrame = [&](FrameKind kind, QByteArray&& body) {
        fuzz::require(allowedIn(phase, kind), "only frames of allowed kinds are handed on");
        fuzz::require(quint32(body.size()) <= frameLimit(kind), "no frame exceeds its kind's bound");
        if (decode) {
            decodeAsItsOwnerWould(kind, body);
        }
        outcome.frames.append({kind, std::move(body)});
        // A refusal ends the connection, and nothing after it is read.
        done = kind == FrameKind::refusal;
        return !done;
    };
    qsizetype at = 0;
    for (qsizetype cut : cuts) {
        const qsizetype end = std::min(stream.size(), at + cut);
        if (!done && outcome.ok) {
            outcome.ok = reader.feed(stream.sliced(at, end - at), onFrame);
        }
        at = end;
    }
    if (!done && outcome.ok && at < stream.size()) {
        outcome.ok = reader.feed(stream.sliced(at), onFrame);
    }
    outcome.failed = reader.hasFailed();
    outcome.midFrame = !outcome.failed && !done && reader.isMidFrame();
    fuzz::require(outcome.ok != outcome.failed, "feed reports failure exactly when the reader has failed");
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const int phase = input.ConsumeIntegralInRange(0, 2);
    QList<qsizetype> cuts;
    const int cutCount = input.ConsumeIntegralInRange(0, 16);
    for (int i = 0; i < cutCount; ++i) {
        cuts.append(input.ConsumeIntegralInRange<qsizetype>(0, 300));
    }
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArrayView stream(rest.data(), static_cast<qsizetype>(rest.size()));

    const Outcome whole = read(phase, stream, {}, true);
    const Outcome pieces = read(phase, stream, cuts, false);
    fuzz::require(whole == pieces, "the same bytes in other pieces give the same frames and errors");
    return 0;
}
