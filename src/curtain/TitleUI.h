#pragma once

#include "content/TitleVO.h"
#include "curtain/AssetOf.h"

class DINTextField;
class PhotoLoader;

// A chapter title card: the halo texture over the whole stage, opaque from the
// start so that the card hides what lies below it at once, and a very large title
// centred on it. Once shown, the card fades out by itself on the record's schedule
// (textFadeDelay after show, over textFadeDuration) unless hide() comes first.
class TitleUI : public AssetOf<TitleVO> {
public:
    static constexpr double SIZE = 275;
    static constexpr double LEADING = -57;

    using AssetOf::AssetOf;

    // Null before a record was handed.
    DINTextField* titleField() const { return m_title; }
    PhotoLoader* halo() const { return m_halo; }

protected:
    void build(const TitleVO& title) override;
    void layout() override;
    void appear(double duration, double delay, Easing easing) override;
    // At once, whatever the delay; the scheduled fade-out is cancelled.
    void disappear(double duration, double delay, Easing easing) override;

private:
    void fadeOutOnSchedule();

    PhotoLoader* m_halo = nullptr;
    DINTextField* m_title = nullptr;
    // Clock time of the last show().
    double m_shownAt = 0;
};
