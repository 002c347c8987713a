#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace pastiq {

// Reads one target of the CLIPBOARD selection on a connection of its own. Needed where Qt's clipboard
// hides a target: it presents text/x-moz-url (URL and page title) as a bare text/uri-list. Only for
// small targets owned by another client: it never answers selection requests itself.
class X11SelectionReader {
public:
    X11SelectionReader();
    ~X11SelectionReader();
    X11SelectionReader(const X11SelectionReader&) = delete;
    X11SelectionReader& operator=(const X11SelectionReader&) = delete;

    std::optional<QByteArray> read(const char* target, int timeoutMs = 250);

private:
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t window_ = 0;
    std::uint32_t clipboardAtom_ = 0;
    std::uint32_t propertyAtom_ = 0;
};

}  // namespace pastiq
