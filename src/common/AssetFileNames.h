#pragma once

#include <QString>
#include <QStringList>

// The files of the assets folder that the screens open by a fixed name ("l10n" standing
// for the language), kept in one place so that the makers' check looks for the very files
// the player opens. The animated assets have their names apart (AnimatedAssetNames).
struct AssetFileNames {
    // The footer: its background and buttons, and the close button of its panels.
    static inline const QString FOOTER_BACKGROUND = QStringLiteral("assets/footer-background.png");
    static inline const QString ABOUT_BUTTON = QStringLiteral("assets/l10n/APROPOS.png");
    static inline const QString HELP_BUTTON = QStringLiteral("assets/l10n/AIDE.png");
    static inline const QString PAUSE_BUTTON = QStringLiteral("assets/PAUSE.png");
    static inline const QString PLAY_BUTTON = QStringLiteral("assets/PLAY.png");
    static inline const QString FACEBOOK_BUTTON = QStringLiteral("assets/FACEBOOK.png");
    static inline const QString TWITTER_BUTTON = QStringLiteral("assets/TWITTER.png");
    static inline const QString SOUND_BUTTON = QStringLiteral("assets/SOUND.png");
    static inline const QString MUTE_BUTTON = QStringLiteral("assets/MUTE.png");
    static inline const QString EXPAND_BUTTON = QStringLiteral("assets/EXPAND.png");
    static inline const QString REDUCE_BUTTON = QStringLiteral("assets/REDUCE.png");
    static inline const QString CLOSE_BUTTON = QStringLiteral("assets/close.png");
    // The about panel's two pages and the notice of a lost connection.
    static inline const QString ABOUT_LEFT = QStringLiteral("assets/l10n/about_left.png");
    static inline const QString ABOUT_RIGHT = QStringLiteral("assets/l10n/about_right.png");
    static inline const QString CONNECTION = QStringLiteral("assets/l10n/connection.png");
    // Where a desktop shows an animated asset, phones and tablets show these.
    static inline const QString MOBILE_POSTER = QStringLiteral("assets/l10n/poster.png");
    static inline const QString MOBILE_HELP = QStringLiteral("assets/l10n/help.png");
    static inline const QString MOBILE_MINI_TIMELINE = QStringLiteral("assets/l10n/mini-timeline.png");
    // The textures of the photos' halo and of the pan view.
    static inline const QString HALO_TEXTURE = QStringLiteral("assets/halo_texture.jpg");
    static inline const QString PAN_TEXTURE = QStringLiteral("assets/texture-drag.jpg");
    // The faces travel with the player, so the documentary looks the same everywhere.
    static inline const QString DIN_FACE = QStringLiteral("assets/fonts/OSP-DIN.ttf");
    static inline const QString MEDIUM_FACE = QStringLiteral("assets/fonts/Inter-Medium.otf");
    // The copy of the paused loop, played while its server cannot be reached.
    static inline const QString BACKGROUND_AUDIO_COPY = QStringLiteral("assets/audio/timeline.mp3");

    static QStringList pictures() {
        return {FOOTER_BACKGROUND, ABOUT_BUTTON,   HELP_BUTTON,          PAUSE_BUTTON, PLAY_BUTTON,
                FACEBOOK_BUTTON,   TWITTER_BUTTON, SOUND_BUTTON,         MUTE_BUTTON,  EXPAND_BUTTON,
                REDUCE_BUTTON,     CLOSE_BUTTON,   ABOUT_LEFT,           ABOUT_RIGHT,  CONNECTION,
                MOBILE_POSTER,     MOBILE_HELP,    MOBILE_MINI_TIMELINE, HALO_TEXTURE, PAN_TEXTURE};
    }
    static QStringList otherFiles() { return {DIN_FACE, MEDIUM_FACE, BACKGROUND_AUDIO_COPY}; }
};
