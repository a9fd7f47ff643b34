#include "engine/display/FontRegistry.h"

#include "engine/Log.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>

namespace {
QHash<QString, QString>& registered() {
    static QHash<QString, QString> names;
    return names;
}
} // namespace

bool FontRegistry::registerFace(const QString& file, const QString& name) {
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        Log::problem("Error: " + file);
        return false;
    }
    // Files with several weights in one typographic family also carry a family
    // name of their own weight ("Inter Medium"); that one selects this very face.
    QString family = families.front();
    for (const QString& candidate : families)
        if (candidate.size() > family.size())
            family = candidate;
    QFont::removeSubstitutions(name);
    QFont::insertSubstitution(name, family);
    registered().insert(name, family);
    return true;
}

QString FontRegistry::familyFor(const QString& name) {
    return registered().value(name);
}
