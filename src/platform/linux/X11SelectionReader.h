#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <optional>

#include "platform/linux/X11Connection.h"

namespace pastiq {

// Reads one target of the CLIPBOARD selection on a connection of its own. Needed where Qt's clipboard
// hides a target: it presents text/x-moz-url (URL and page title) as a bare text/uri-list. Only for
// small targets owned by another client: it never answers selection requests itself.
//
// Each request carries a server timestamp of its own and names a property of its own, so an answer
// that comes after its request timed out is never taken for the answer to a later one.
class X11SelectionReader {
public:
    X11SelectionReader();

    std::optional<QByteArray> read(const char* target, int timeoutMs = 250);

private:
    std::optional<std::uint32_t> serverTime(int timeoutMs);

    X11Connection x11_;
    std::uint32_t window_ = 0;
    std::uint32_t clipboardAtom_ = 0;
    std::uint32_t stampAtom_ = 0;
    std::array<std::uint32_t, 4> propertyAtoms_{};
    std::size_t requests_ = 0;
};

}  // namespace pastiq
