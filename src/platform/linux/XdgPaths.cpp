// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/XdgPaths.h"

#include <unistd.h>

#include <QDir>

#include "platform/PrivateFiles.h"

namespace pastiq::XdgPaths {
namespace {
// An XDG variable counts only when it holds an absolute path.
QString absoluteFromEnvironment(const char* name) {
    const QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? value : QString();
}
}  // namespace

QString homeFolder() {
    return QDir::homePath();
}

QString configFolder() {
    QString base = absoluteFromEnvironment("XDG_CONFIG_HOME");
    if (base.isEmpty()) {
        base = homeFolder() + QStringLiteral("/.config");
    }
    return base + QStringLiteral("/pastiq");
}

QString applicationSupportFolder() {
    QString base = absoluteFromEnvironment("XDG_DATA_HOME");
    if (base.isEmpty()) {
        base = homeFolder() + QStringLiteral("/.local/share");
    }
    return base;
}

QString temporaryFolder() {
    const QString runtime = absoluteFromEnvironment("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        return runtime;
    }
    // Without a runtime folder, one of this user's own below the shared one. Anybody may have made
    // that name first: a folder that is not ours is left alone for one of another name.
    const QString own = QDir::tempPath() + QStringLiteral("/pastiq-%1").arg(::geteuid());
    return PrivateFiles::claimOwnFolder(own).value_or(own);
}

}  // namespace pastiq::XdgPaths
