// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/X11SelectionReader.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <cstdlib>
#include <memory>

namespace pastiq {
namespace {

// Fetches clipboard targets from whichever X client owns the selection, blocking the calling
// thread with a deadline on each wait. The constructor makes an invisible window and interns the
// atoms; transfer() then gets a timestamp, asks the owner to convert the selection into a property
// of that window, and reads the property whole or piece by piece into the sink. read() is
// transfer() with a byte array as the sink. All waits go through waitFor(), which consumes the
// connection's events, so calls on one object must not overlap.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, FreeReply>;

// Handles events until done says so (true) or the time is up (false).
template <typename Done>
bool waitFor(xcb_connection_t* connection, Done done, qint64 timeoutMs) {
    // One clock runs across all events, so a stream of unrelated ones cannot extend the wait.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (event == nullptr) {
            // Sleeps only once xcb's own queue is empty, since an event already queued there would
            // not wake poll. The floor of 1 ms matters: a negative timeout would make poll block
            // without limit.
            pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(std::max<qint64>(1, timeoutMs - waited.elapsed())));
            // A broken connection delivers no more events, so waiting out the time would be
            // pointless.
            if (xcb_connection_has_error(connection)) {
                return false;
            }
            continue;
        }
        // Events that done turns down are freed and lost to later waits. done must copy what it
        // wants to keep, as the event is freed right after it.
        const bool finished = done(event);
        std::free(event);
        if (finished) {
            return true;
        }
    }
    return false;
}

// longs counts units of 4 bytes. The server honours remove only when the read reaches the end of
// the value, so callers that remove must ask for enough.
PropertyReply property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, bool remove,
                       std::uint32_t longs) {
    return PropertyReply(xcb_get_property_reply(
        c, xcb_get_property(c, remove ? 1 : 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, longs), nullptr));
}

// value_len counts items of the reply's format: 3 items of format 32 are 12 bytes. A missing
// property has format 0 and gives an empty view. The view points into the reply and must not
// outlive it.
QByteArrayView valueOf(const xcb_get_property_reply_t* reply) {
    return {static_cast<const char*>(xcb_get_property_value(reply)),
            static_cast<qsizetype>(reply->value_len) * (reply->format / 8)};
}

}  // namespace

X11SelectionReader::X11SelectionReader(std::optional<std::uint32_t> selectionTime)
    : selectionTime_(selectionTime) {
    if (!x11_) {
        return;
    }
    xcb_connection_t* const c = x11_.get();
    window_ = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;  // for pieces and server timestamps
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, x11_.root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, x11_.rootVisual(), XCB_CW_EVENT_MASK, &events);
    // Asked together: one round trip for all of them.
    QList<QByteArray> names{"CLIPBOARD", "PASTIQ_TIMESTAMP", "INCR"};
    // The order of names is fixed: three single atoms, then one per slot of propertyAtoms_, read
    // back below at index i + 3.
    for (std::size_t i = 0; i < propertyAtoms_.size(); ++i) {
        names.append("PASTIQ_SELECTION_" + QByteArray::number(static_cast<qulonglong>(i)));
    }
    QList<xcb_intern_atom_cookie_t> cookies;
    for (const QByteArray& name : names) {
        cookies.append(xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.constData()));
    }
    QList<std::uint32_t> atoms;
    for (const xcb_intern_atom_cookie_t& cookie : cookies) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
        // A failed reply still adds a 0, so the later indexes stay in step.
        atoms.append(reply ? reply->atom : 0);
        std::free(reply);
    }
    clipboardAtom_ = atoms[0];
    stampAtom_ = atoms[1];
    incrAtom_ = atoms[2];
    for (std::size_t i = 0; i < propertyAtoms_.size(); ++i) {
        propertyAtoms_[i] = atoms[static_cast<qsizetype>(i) + 3];
    }
}

X11SelectionReader::~X11SelectionReader() = default;

// The owner's time when known; otherwise a server timestamp of now: the time of a property change we
// make on our own window.
std::optional<std::uint32_t> X11SelectionReader::requestTime(int timeoutMs) {
    if (selectionTime_) {
        return selectionTime_;
    }
    // Appending zero bytes leaves the property's value alone, yet the server still reports a
    // change, stamped with its current time.
    xcb_change_property(x11_.get(), XCB_PROP_MODE_APPEND, window_, stampAtom_, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(x11_.get());
    std::optional<std::uint32_t> time;
    waitFor(
        x11_.get(),
        [&](const xcb_generic_event_t* event) {
            if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
                return false;
            }
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (notify->window == window_ && notify->atom == stampAtom_) {
                time = notify->time;
                return true;
            }
            return false;
        },
        timeoutMs);
    return time;
}

X11SelectionReader::Outcome X11SelectionReader::transfer(const char* target, const Sink& sink,
                                                         qint64 maxBytes, Timeouts timeouts) {
    if (!x11_) {
        return {Result::refused, 0};
    }
    // Started before the timestamp request, so both steps share answerMs: if the timestamp takes
    // 200 of 5000 ms, the owner has 4800 left.
    QElapsedTimer waited;
    waited.start();
    const auto time = requestTime(timeouts.answerMs);
    if (!time) {
        return {Result::timedOut, 0};
    }
    xcb_connection_t* const c = x11_.get();
    const std::uint32_t targetAtom = x11_.atom(target);
    // The four slots are used in turn: requests 0 to 3 take slots 0 to 3, and request 4 takes slot
    // 0 again.
    const std::uint32_t name = propertyAtoms_[requests_++ % propertyAtoms_.size()];
    xcb_convert_selection(c, window_, clipboardAtom_, targetAtom, name, *time);
    xcb_flush(c);

    bool refused = false;
    const bool answered = waitFor(
        c,
        [&](const xcb_generic_event_t* event) {
            if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) {
                return false;
            }
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
            // Owners echo the request's time; a few send CurrentTime, and then the property tells.
            const bool ours =
                notify->requestor == window_ && notify->target == targetAtom &&
                (notify->time == *time || (notify->time == XCB_CURRENT_TIME && notify->property == name));
            // A refusal names no property, so None is let through here and told apart below.
            if (!ours || (notify->property != name && notify->property != XCB_ATOM_NONE)) {
                return false;
            }
            refused = notify->property == XCB_ATOM_NONE;
            return true;
        },
        std::max<qint64>(1, timeouts.answerMs - waited.elapsed()));
    if (!answered) {
        return {Result::timedOut, 0};
    }
    // Reading zero units tells the type and the size but leaves the property in place. An INCR
    // property must not be deleted yet, as that starts the pieces.
    const PropertyReply head = refused ? nullptr : property(c, window_, name, false, 0);
    if (!head) {
        return {Result::refused, 0};
    }
    const auto over = [maxBytes](qint64 bytes) { return maxBytes > 0 && bytes > maxBytes; };

    if (head->type != incrAtom_) {
        const qint64 size = head->bytes_after;
        // The size is known before any data is fetched, so the sink is not called at all. Deleting
        // the property tells the owner that we are done with it.
        if (over(size)) {
            xcb_delete_property(c, window_, name);
            xcb_flush(c);
            return {Result::tooLarge, size};
        }
        // Rounded up to whole units: 10 bytes ask for 3 units. Rounding down would leave a rest
        // behind, and the property would not be deleted.
        const PropertyReply whole =
            property(c, window_, name, true, static_cast<std::uint32_t>((size + 3) / 4));
        if (!whole) {
            return {Result::refused, 0};
        }
        sink.begin(size);
        sink.append(valueOf(whole.get()));
        return {Result::complete, size};
    }

    // Pieces: deleting the announcement asks for the first one, deleting each piece for the next, and
    // an empty piece ends the transfer.
    const PropertyReply announcement = property(c, window_, name, true, 1);
    const QByteArrayView value = announcement ? valueOf(announcement.get()) : QByteArrayView();
    // The announced size is a 32-bit number; a shorter value counts as 0. It is only the owner's
    // estimate, so the bytes received are checked against the bound too.
    const qint64 announced =
        value.size() >= 4 ? static_cast<qint64>(*reinterpret_cast<const std::uint32_t*>(value.data())) : 0;
    xcb_flush(c);
    // When the announcement is already over the bound, the sink gets no begin(), and the loop
    // below only drains the pieces.
    bool keeping = !over(announced);
    if (keeping) {
        sink.begin(announced);
    }
    qint64 received = 0;
    for (;;) {
        const bool arrived = waitFor(
            c,
            [&](const xcb_generic_event_t* event) {
                if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
                    return false;
                }
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                // Our own deletions raise the same event with the state "deleted"; only a new
                // value means a piece has arrived.
                return notify->window == window_ && notify->atom == name &&
                       notify->state == XCB_PROPERTY_NEW_VALUE;
            },
            timeouts.pieceMs);
        // pieceMs applies to each piece separately. The sink may already hold some pieces by now,
        // so its content counts only when the result is complete.
        if (!arrived) {
            return {Result::timedOut, received};
        }
        const PropertyReply piece = property(c, window_, name, true, UINT32_MAX / 4);
        xcb_flush(c);
        const QByteArrayView bytes = piece ? valueOf(piece.get()) : QByteArrayView();
        if (bytes.isEmpty()) {
            break;
        }
        received += bytes.size();
        // Once false, it stays false. With a bound of 100 and pieces of 60, 60 and 10, only the
        // first reaches the sink, while received goes on to 130.
        keeping = keeping && !over(received);
        if (keeping) {
            sink.append(bytes);
        }
    }
    return keeping ? Outcome{Result::complete, received}
                   : Outcome{Result::tooLarge, std::max(announced, received)};
}

// timeoutMs bounds the answer and then each piece, so a read in pieces can last longer in total.
// Bytes of an unfinished transfer are dropped.
std::optional<QByteArray> X11SelectionReader::read(const char* target, int timeoutMs) {
    QByteArray bytes;
    const Sink sink{[&bytes](qint64 announced) { bytes.reserve(announced); },
                    [&bytes](QByteArrayView piece) { bytes.append(piece); }};
    const Outcome outcome = transfer(target, sink, 0, {timeoutMs, timeoutMs});
    return outcome.result == Result::complete ? std::optional(bytes) : std::nullopt;
}

QList<QByteArray> X11SelectionReader::atomNames(const QList<std::uint32_t>& atoms) const {
    xcb_connection_t* const c = x11_.get();
    QList<QByteArray> names;
    if (c == nullptr) {
        return names;
    }
    // All requests go out before the first reply is awaited. The result keeps the order of atoms,
    // with an empty name for one that failed.
    QList<xcb_get_atom_name_cookie_t> cookies;
    for (const std::uint32_t atom : atoms) {
        cookies.append(xcb_get_atom_name(c, atom));
    }
    for (const xcb_get_atom_name_cookie_t& cookie : cookies) {
        xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(c, cookie, nullptr);
        names.append(reply ? QByteArray(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply))
                           : QByteArray());
        std::free(reply);
    }
    return names;
}

}  // namespace pastiq
