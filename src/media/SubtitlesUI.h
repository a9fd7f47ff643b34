#pragma once

#include "engine/display/Sprite.h"

#include <QString>
#include <memory>
#include <vector>

class IDocScreen;
class SubtitleRenderer;
class SubtitlesListVO;
struct SubtitleVO;

// The subtitles of the active media: the subtitle covering the media time, centred,
// just above the footer's progress bar for the lower (or only) stream, near the top
// of the window for the upper one; and the skip button of the introduction, at the
// bottom right, half over the footer's band. The layer lets the pointer through
// except to the skip button while it shows.
//
// Renderers are pooled for the view's life: one is drawn per subtitle shown and
// reused for a later one. Fades run on the project clock. Main thread only.
class SubtitlesUI : public Sprite {
    Q_OBJECT
public:
    static constexpr double UPPER_TOP = 20;
    static constexpr double SKIP_FADE_IN = 1;
    static constexpr double SKIP_FADE_OUT = 0.5;
    static constexpr double SKIP_FONT_SIZE = 15;
    // The skip text's inset from the button's left edge.
    static constexpr double SKIP_TEXT_INSET = 4;
    static constexpr double SKIP_BACKGROUND_ALPHA = 0.2;
    // The button's dark band reaches past the text on the right and stops short of
    // the text's box at the bottom, where the box is only margin.
    static constexpr double SKIP_BACKGROUND_WIDER = 8;
    static constexpr double SKIP_BACKGROUND_SHORTER = 5;

    // `screen` must outlive the view; `skipText` labels the skip button.
    SubtitlesUI(int width, int height, IDocScreen& screen, QString skipText, QGraphicsItem* parent = nullptr);
    ~SubtitlesUI() override;

    // Each display frame: shows the subtitle of `list` at `time`, placed for the lower
    // or the upper stream. While the shown subtitle still covers the time, the list is
    // not asked again, whichever list is given.
    void update(SubtitlesListVO& list, double time, bool lowerStream);
    // Takes the subtitle off the screen and forgets it.
    void clear();
    void onResize(int width, int height);

    void showSkipButton();
    void hideSkipButton();

    const std::shared_ptr<SubtitleVO>& currentSubtitle() const { return m_current; }
    SubtitleRenderer* currentRenderer() const { return m_renderer; }
    Sprite* skipButton() const { return m_skipButton; }

private:
    SubtitleRenderer* takeRenderer(std::shared_ptr<SubtitleVO> subtitle);
    void removeRenderer();
    void placeRenderer();
    Sprite* makeSkipButton();
    void placeSkipButton();
    void onSkipClick(Sprite& button, const DisplayEvent& event);

    int m_width;
    int m_height;
    IDocScreen& m_screen;
    QString m_skipText;
    std::shared_ptr<SubtitleVO> m_current;
    SubtitleRenderer* m_renderer = nullptr;
    bool m_lower = true;
    Sprite* m_skipButton = nullptr;
    Signal<DisplayEvent&>::ListenerId m_skipListener{};
    std::vector<std::unique_ptr<SubtitleRenderer>> m_pool;
};
