// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pastiq {

// The person's language for every text of ours and of Qt's, by their locale (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG): installed once the application object exists. English where no catalogue is.
void installTranslations();

}  // namespace pastiq
