// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pastiq::XdgPaths {

// $XDG_CONFIG_HOME/pastiq (settings, identity).
QString configFolder();
// $XDG_DATA_HOME, the application-support folder (the history lives in Pastiq/ below it).
QString applicationSupportFolder();
// $XDG_RUNTIME_DIR, else a folder of this user's (pastiq-UID) in the system's temporary folder.
QString temporaryFolder();
QString homeFolder();

}  // namespace pastiq::XdgPaths
