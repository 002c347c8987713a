#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

#include "platform/linux/X11Connection.h"

namespace pastiq {

// Reads one target of the CLIPBOARD selection on a connection of its own. Needed where Qt's clipboard
// hides a target: it presents text/x-moz-url (URL and page title) as a bare text/uri-list. Only for
// small targets owned by another client: it never answers selection requests itself.
class X11SelectionReader {
public:
    X11SelectionReader();

    std::optional<QByteArray> read(const char* target, int timeoutMs = 250);

private:
    X11Connection x11_;
    std::uint32_t window_ = 0;
    std::uint32_t clipboardAtom_ = 0;
    std::uint32_t propertyAtom_ = 0;
};

}  // namespace pastiq
