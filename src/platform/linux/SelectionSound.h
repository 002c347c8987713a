// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

struct ca_context;

namespace pastiq {

// The freedesktop sound theme's "message-new-instant" through libcanberra, or the X bell when no
// sound can be played.
class SelectionSound {
    Q_DECLARE_TR_FUNCTIONS(SelectionSound)

public:
    SelectionSound();
    ~SelectionSound();
    SelectionSound(const SelectionSound&) = delete;
    SelectionSound& operator=(const SelectionSound&) = delete;

    void play();

private:
    ca_context* context_ = nullptr;
};

}  // namespace pastiq
