#pragma once

#include <QString>
#include <QStringList>

// The logical names of the animated assets the screens show (assets/anim/<name>.svg, with
// "l10n" standing for the language), kept in one place so that the makers' check reads
// the very assets the player asks for.
struct AnimatedAssetNames {
    // The desktop start screen.
    static inline const QString POSTER = QStringLiteral("poster_l10n");
    // The desktop panels of the documentary screen.
    static inline const QString HELP = QStringLiteral("help_l10n");
    static inline const QString ABOUT = QStringLiteral("about_l10n");
    static inline const QString GENERAL_VIEW = QStringLiteral("general_view_l10n");
    // The chapters under the desktop footer's progress bar.
    static inline const QString MINI_TIMELINE = QStringLiteral("mini-timeline_l10n");
    // The buffering indicator, on desktops and on phones and tablets.
    static inline const QString LOADER = QStringLiteral("loader");
    static inline const QString MOBILE_LOADER = QStringLiteral("loader2");

    static QStringList all() {
        return {POSTER, HELP, ABOUT, GENERAL_VIEW, MINI_TIMELINE, LOADER, MOBILE_LOADER};
    }
};
