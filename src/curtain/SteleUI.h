#pragma once

#include "content/SteleVO.h"
#include "curtain/AssetOf.h"

class DINTextField;

// A memorial stele: a title with a caption below it, centred on the stage as one
// block, in the DIN face. Each part appears on the record's own schedule, counted
// from show(); a second caption, when the record has one, takes the caption's place:
// the caption leaves, and its successor appears half a second after it has gone.
class SteleUI : public AssetOf<SteleVO> {
public:
    static constexpr double TITLE_SIZE = 33;
    static constexpr double TITLE_LETTER_SPACING = 7;
    static constexpr double CAPTION_SIZE = 18;
    static constexpr double CAPTION_LETTER_SPACING = 4;
    // Pixels between the title's box and the caption's.
    static constexpr double CAPTION_GAP = 20;
    // Seconds between the caption gone and its successor starting to appear.
    static constexpr double SECOND_CAPTION_GAP = 0.5;

    using AssetOf::AssetOf;

    // Null before a record was handed; the second caption also when the record has none.
    DINTextField* titleField() const { return m_title; }
    DINTextField* captionField() const { return m_caption; }
    DINTextField* secondCaptionField() const { return m_secondCaption; }

protected:
    void build(const SteleVO& stele) override;
    void layout() override;
    // The delay is not used: the record's own delays are.
    void appear(double duration, double delay, Easing easing) override;
    // At once, whatever the delay; a caption still to come never comes.
    void disappear(double duration, double delay, Easing easing) override;

private:
    DINTextField* addCaption(const QString& text);
    void replaceCaption(double secondCaptionDelay, double duration, Easing easing);

    DINTextField* m_title = nullptr;
    DINTextField* m_caption = nullptr;
    DINTextField* m_secondCaption = nullptr;
};
