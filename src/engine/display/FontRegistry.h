#pragma once

#include <QString>
#include <QStringList>

// Makes font files available to the whole application under names of its choosing:
// registerFace(file, name) loads the face from `file` (QFontDatabase application
// font) and makes `name` a family name that resolves to exactly that face, whatever
// family name the file itself carries. A QFont of that name then draws with that face
// and never with a system substitute.
//
// A file that cannot be read as a font writes "Error: " + file to the log and
// registers nothing (labels then get Qt's fallback face). Main thread only, after the
// application object exists.
class FontRegistry {
public:
    static bool registerFace(const QString& file, const QString& name);
    // The face's own family name that `name` stands for, or "" when not registered.
    static QString familyFor(const QString& name);
};
