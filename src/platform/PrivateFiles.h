#pragma once

#include <QByteArray>
#include <QString>

namespace pastiq::PrivateFiles {

// Files and folders only this user can read: what other computers sent, and copies of it.

// Creates the folder and any missing parents with mode 0700; folders that exist are left as they are
// (a base folder the user chose keeps its mode). False, with the reason, when one cannot be made.
bool makeFolders(const QString& path, QString* error);

// A folder of ours alone, made if missing: a real folder (not a link) owned by this user, mode 0700,
// in a parent that nobody else can rename it in (ours, or the system's such as /tmp).
bool makeOwnFolder(const QString& path, QString* error);

// Files: writePrivateFileAtomically (platform/PrivateFile.h).

}  // namespace pastiq::PrivateFiles
