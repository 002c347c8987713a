// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/DeviceSymbol.h"

#include <QLocale>

namespace pastiq {
namespace {

// Without accents, lower-cased as the user's language does it.
QString folded(const QString& name) {
    // Decomposing splits "é" into "e" and a combining mark, which the loop then drops. Without
    // this step the accented letter would be a single character that is no mark, and would stay.
    const QString decomposed = name.normalized(QString::NormalizationForm_KD);
    QString bare;
    bare.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing) {
            bare.append(c);
        }
    }
    return QLocale().toLower(bare);
}

bool containsAny(const QString& text, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&text](const char* word) { return text.contains(QLatin1String(word)); });
}

}  // namespace

QString deviceSFSymbolName(const QString& deviceName) {
    // The words below are lower case, so the name must be folded before it is compared. The tests
    // run from top to bottom and the first hit wins: "MacBook mini" is a laptop, because the
    // laptop words come before "mini".
    const QString name = folded(deviceName);
    // Host names of laptops say so, or carry the model line's name.
    if (containsAny(name, {"macbook", "laptop", "notebook", "air", "thinkpad", "ideapad", "latitude",
                           "zenbook", "chromebook"})) {
        return QStringLiteral("laptopcomputer");
    }
    if (name.contains(QLatin1String("mini"))) {
        return QStringLiteral("macmini");
    }
    if (name.contains(QLatin1String("studio"))) {
        return QStringLiteral("macstudio");
    }
    if (containsAny(name, {"mac pro", "macpro"})) {
        return QStringLiteral("macpro.gen3");
    }
    return QStringLiteral("desktopcomputer");
}

}  // namespace pastiq
