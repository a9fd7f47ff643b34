#pragma once

#include "content/TextVO.h"
#include "curtain/AssetOf.h"

class DINTextField;

// A line of text (or a few, at its line breaks) in the DIN face, centred on the
// stage; the last of a series is drawn larger. Fades the text only.
class TextUI : public AssetOf<TextVO> {
public:
    static constexpr double SIZE = 30;
    static constexpr double LETTER_SPACING = 1;
    static constexpr double LAST_SIZE = 56;

    using AssetOf::AssetOf;

    // Null before a record was handed.
    DINTextField* field() const { return m_field; }

protected:
    void build(const TextVO& text) override;
    void layout() override;
    void appear(double duration, double delay, Easing easing) override;
    void disappear(double duration, double delay, Easing easing) override;

private:
    DINTextField* m_field = nullptr;
};
