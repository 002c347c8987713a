// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace pastiq {

// The launcher's startup sequence (DESKTOP_STARTUP_ID): it shows busy feedback until the launched
// program says it is done. Qt ends it when our first window shows; a start that only hands over to
// the running Pastiq (a second start, a command from the entry's actions) shows no window of its own
// and ends it here, through libstartup-notification (Qt's own code for it is private to its plugin).
namespace X11StartupNotification {

// The id this process was launched with, read before the application object (Qt takes it out of
// the environment then); empty when none.
QByteArray launchId();

// The X time of the user's action that launched us, from the id's "_TIME" suffix; 0 when none.
quint32 launchTime(const QByteArray& id);

// Ends the sequence id on a connection of its own; false without a display or an id.
bool complete(const QByteArray& id);

}  // namespace X11StartupNotification
}  // namespace pastiq
