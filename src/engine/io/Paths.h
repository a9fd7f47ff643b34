#pragma once

#include <QString>
#include <optional>

// Where the application's files are: the install directory (found from the
// executable's folder, never the working folder), the user's documents folder and the
// folder of the persisted record. Tests point them at folders of their own.
class Paths {
public:
    static QString installDir();
    static void setInstallDir(const QString& dir);
    // The folder holding data/ for an executable in `executableDir`: that folder itself
    // (a build, a copied folder), else ../share/qel (an installed bin/qel), else, when
    // neither holds data/, the executable's folder still.
    static QString installDirOf(const QString& executableDir);

    static QString documentsDir();
    static void setDocumentsDir(const QString& dir);

    static QString settingsDir();
    static void setSettingsDir(const QString& dir);

    // An http(s) or file URL unchanged; an absolute path unchanged; a relative path
    // against the install directory.
    static QString resolve(const QString& pathOrUrl);
    static bool isWebAddress(const QString& pathOrUrl);

    // The file URL of `name` in the documents folder when such a file exists.
    static std::optional<QString> documentsFile(const QString& name);

    // True when `relative` stays inside its base folder: not absolute, no "..".
    static bool staysInside(const QString& relative);
};
