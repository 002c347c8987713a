// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/DesktopEntries.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>

namespace pastiq {
namespace {

// A miss may mean an application installed since; look again at most this often.
constexpr qint64 kReloadAfterMissMs = 30000;

// What one desktop file yields. Both fields stay empty if the file cannot be opened or lacks the
// keys.
struct Parsed {
    QString name;
    QString windowClass;
};

Parsed parseEntry(const QString& path) {
    QFile file(path);
    Parsed parsed;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return parsed;
    }
    const QString language = QLocale().name();                               // "de_DE"
    const QString shortLanguage = language.section(QLatin1Char('_'), 0, 0);  // "de"
    QString plainName;
    QString fullName;
    QString shortName;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Other groups, such as those for an application's extra actions, have Name keys of
            // their own that would otherwise overwrite the application's name.
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup) {
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Drops lines without "=" and lines with nothing before it.
        if (eq <= 0) {
            continue;
        }
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Name")) {
            plainName = value;
        } else if (key == QStringLiteral("Name[%1]").arg(language)) {
            fullName = value;
        } else if (key == QStringLiteral("Name[%1]").arg(shortLanguage)) {
            shortName = value;
        } else if (key == QLatin1String("StartupWMClass")) {
            parsed.windowClass = value;
        }
    }
    // The closest language wins, wherever it stood in the file: for de_DE that is Name[de_DE],
    // then Name[de], then Name. An empty value counts as missing.
    parsed.name = !fullName.isEmpty() ? fullName : (!shortName.isEmpty() ? shortName : plainName);
    return parsed;
}

}  // namespace

DesktopEntries::DesktopEntries(std::optional<QStringList> folders)
    : folders_(folders ? *folders : defaultFolders()) {}

QStringList DesktopEntries::defaultFolders() {
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset variable and a relative path both fail this test and give way to the default below
    // the home folder.
    if (!QDir::isAbsolutePath(dataHome)) {
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    }
    // The person's own folder comes first because loadIfStale keeps the first entry it meets for
    // an id, which lets a personal copy override the system's.
    QStringList folders{dataHome + QStringLiteral("/applications")};
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty()) {
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    }
    for (const QString& dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        folders.append(dir + QStringLiteral("/applications"));
    }
    return folders;
}

void DesktopEntries::loadIfStale(bool missed) {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Reads the folders on the first call (loadedAtMs_ is still -1), and later only after a miss
    // when the last read is over 30 seconds old. After a read at 100000 ms, a miss at 120000 keeps
    // the tables and one at 131000 reads again.
    if (loadedAtMs_ >= 0 && !(missed && now - loadedAtMs_ > kReloadAfterMissMs)) {
        return;
    }
    loadedAtMs_ = now;
    // Both tables are emptied together, since the window class table holds keys into the other
    // one.
    byLowerID_.clear();
    idByLowerWindowClass_.clear();
    for (const QString& folder : folders_) {
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The desktop-file id: the path below the folder, with "/" turned into "-".
            QString id = QDir(folder).relativeFilePath(path);
            // Cuts the 8 characters of ".desktop", so "kde/org.kde.kate.desktop" ends up as
            // "kde-org.kde.kate".
            id.chop(8);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            const QString lower = id.toLower();
            if (byLowerID_.contains(lower)) {
                continue;  // an earlier folder wins
            }
            const Parsed parsed = parseEntry(path);
            // The key is lower case for lookup, while the entry keeps the id as the file spells
            // it.
            byLowerID_.insert(lower, {id, parsed.name});
            if (!parsed.windowClass.isEmpty()) {
                idByLowerWindowClass_.insert(parsed.windowClass.toLower(), lower);
            }
        }
    }
}

std::optional<DesktopEntries::Entry> DesktopEntries::byID(const QString& id) {
    QString key = id.toLower();
    if (key.endsWith(QLatin1String(".desktop"))) {
        key.chop(8);
    }
    // The first pass takes the tables as they are. The second comes only after a miss and lets
    // loadIfStale read the folders again; if it is too soon for that, the same lookup just misses
    // once more.
    for (const bool missed : {false, true}) {
        loadIfStale(missed);
        const auto it = byLowerID_.constFind(key);
        if (it != byLowerID_.constEnd()) {
            return *it;
        }
    }
    return std::nullopt;
}

std::optional<DesktopEntries::Entry> DesktopEntries::byWindowClass(const QString& windowClass) {
    const QString key = windowClass.toLower();
    for (const bool missed : {false, true}) {
        loadIfStale(missed);
        // A class declared by StartupWMClass goes first. Failing that, the class is tried as a
        // desktop-file id, since many applications use the same name for both.
        if (const auto it = idByLowerWindowClass_.constFind(key); it != idByLowerWindowClass_.constEnd()) {
            // This lookup finds its entry, because loadIfStale adds the id to byLowerID_ before it
            // points a class at it.
            return byLowerID_.value(*it);
        }
        if (const auto it = byLowerID_.constFind(key); it != byLowerID_.constEnd()) {
            return *it;
        }
    }
    return std::nullopt;
}

}  // namespace pastiq
