// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace pastiq::PrivateFiles {

// Files and folders only this user can read: what other computers sent, and copies of it.

// Creates the folder and any missing parents with mode 0700; folders that exist are left as they are
// (a base folder the user chose keeps its mode). False, with the reason (and errno), when one cannot
// be made.
bool makeFolders(const QString& path, QString* error);

// A folder of ours alone, made if missing: a real folder (not a link) owned by this user, mode 0700,
// in a parent that nobody else can rename it in (ours, or the system's such as /tmp).
bool makeOwnFolder(const QString& path, QString* error);

// A folder of ours alone at path, or beside it: under a folder others share (/tmp) someone else may
// have made path first, or put a link there. path is used when it is missing (then made, 0700) or is
// already a real folder owned by this user that nobody else may write in; otherwise it is left alone
// and a new folder with a name of its own ("path-XXXXXX") is made instead. Nothing when neither can
// be made.
std::optional<QString> claimOwnFolder(const QString& path);

// Files: writePrivateFileAtomically (platform/PrivateFile.h).

}  // namespace pastiq::PrivateFiles
