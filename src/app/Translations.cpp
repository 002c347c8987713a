// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace pastiq {

void installTranslations() {
    // For the process's life: an application object made after an earlier one finds them still.
    static QTranslator ours;
    static QTranslator qts;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        const QLocale locale;
        (void)ours.load(locale, QStringLiteral("pastiq"), QStringLiteral("_"),
                        QStringLiteral(":/pastiq/translations"));
        (void)qts.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    if (!ours.isEmpty()) {
        QCoreApplication::installTranslator(&ours);
    }
    if (!qts.isEmpty()) {
        QCoreApplication::installTranslator(&qts);
    }
}

}  // namespace pastiq
