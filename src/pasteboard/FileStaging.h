// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

namespace pastiq {

// Files recreated from a clip's content so they can go on the clipboard: received files, and local
// ones changed or gone since they were copied. Each write of a clip gets a folder of its own in the
// staging folder, so every file keeps its own name ("report.pdf", never "UUID-report.pdf") and
// writes never overwrite one another. The staging folder is this user's alone (0700, owner checked).
// Main thread only.
class FileStaging {
    Q_DECLARE_TR_FUNCTIONS(FileStaging)

public:
    struct StagedFile {
        std::optional<QString> path;
        QString error;  // why there is no path
    };

    explicit FileStaging(QString folder);

    const QString& folder() const { return folder_; }

    // Starts the files of one write of the clip with this fingerprint; that clip's earlier files go.
    void beginWrite(const QString& fingerprint);
    // Writes the bytes as a file named name, mode 0600, in the current write's folder (or another
    // new one when the name is taken). A name that cannot be one file name is refused.
    StagedFile stage(const QString& name, const QByteArray& bytes);

    // Removes the files of every clip whose fingerprint is not in keep; the latest write's files stay
    // too while keepLatest (they may be on the clipboard).
    void keepOnly(const QSet<QString>& keep, bool keepLatest);
    // Removes whatever the staging folder holds: files of an earlier run are on nobody's clipboard.
    // A staging folder that is not this user's own is left alone, and another one is used.
    void removeAll();

    bool hasFilesOf(const QString& fingerprint) const { return foldersByFingerprint_.contains(fingerprint); }
    bool holdsAny() const { return !foldersByFingerprint_.isEmpty(); }

private:
    std::optional<QString> newWriteFolder(QString* error);

    QString folder_;
    QString latest_;  // fingerprint of the latest write
    QHash<QString, QStringList> foldersByFingerprint_;
};

}  // namespace pastiq
